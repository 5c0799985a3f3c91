// CFEGeneral: the general analysis settings of the document: the analysis type, the switches the
// exports copy into the analysis model, the time periods and the iteration parameters. Only part of it
// is stored in the document file.
#pragma once

#include "gui/analysis/time_steps.h"

class CFEGeneral : public CObject {
public:
    // Iteration parameters, archived in this order: five ints, four doubles, three ints, three doubles.
    struct IterParams {
        int nMethod = 1; // iteration method: METOD of the exports (NJRAP of the flow card /4/)
        int nInt2 = 100;
        int nInt3 = 1; // KONVE of the porous-medium export
        int nInt4 = 0; // KONVS of the porous-medium export
        int nInt5 = 0;
        double dTol[3] = {1e-6, 1e-6, 1e-6}; // TOLE, TOLS, TOLM of the porous-medium export
        double dTol4 = 1e-10;                // TOLA of the porous-medium export
        int nInt10 = 6;
        int nInt11 = 0; // nothing gives the last five a value of their own: they are kept at 0
        int nInt12 = 0;
        double dDouble13 = 0.0;
        double dDouble14 = 0.0;
        double dDouble15 = 0.0;

        void SetDefaults() { *this = IterParams(); }
        void Serialize(CArchive& ar);
    };

    // No periods, analysis type 0; the stored fields take their reset values.
    CFEGeneral() = default;
    CFEGeneral(const CFEGeneral& other) = default;
    CFEGeneral& operator=(const CFEGeneral& other) = default;
    ~CFEGeneral() override = default;

    // Frequency 1.0, the stored ints to 0, 0, 3, 1, 0, 0, 0 and the iteration parameters to their
    // defaults; the analysis type, the problem-type and penalty switches, the spare flow setting and
    // the periods stay.
    void Reset();
    // The seven stored ints, the periods, the iteration parameters.
    void Serialize(CArchive& ar) override;

    int m_nAnalysisType = 0;   // not stored: chooses the solver and its folder
    int m_nProblemType = 0;    // not stored: INDF of the flow export
    int m_nPenalty = 0;        // not stored: IPENAL of the flow export
    CTimeSteps m_TimeSteps;    // stored after the ints
    IterParams m_IterParams;   // stored last
    int m_nDynamics = 0;       // stored 1st: NDIN of the porous-medium export
    int m_nSpareFlow = 0;      // not stored: the further int of the flow export
    int m_nInitialValues = 0;  // stored 5th: INIT of the flow export
    int m_nMovingMesh = 0;     // stored 6th: IALE of the flow export
    int m_nBoundary = 0;       // stored 7th: IBOUND of the flow export
    int m_nSetting2 = 0;       // stored 2nd
    int m_nSetting3 = 3;       // stored 3rd
    int m_nSetting4 = 1;       // stored 4th
    double m_dFrequency = 1.0; // not stored: FREQUENCY of the porous-medium export
};
