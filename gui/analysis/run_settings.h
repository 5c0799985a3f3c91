// The settings a run carries into the card writers: the general block of the analysis model with its
// iteration method, and the export option of the document.
#pragma once

#include "gui/analysis/time_steps.h"
#include "platform/core/file.h"
#include "platform/core/string.h"

class CVykIterMethod {
public:
    CVykIterMethod() = default;
    virtual ~CVykIterMethod() = default;

    int METOD = 1; // flow card /4/ (NJRAP), structural card /9/
    int MAXIT = 0;
    double TOLE = 1.0e-8;
    double TOLS = 1.0e-8;
    double TOLM = 1.0e-8;
    double TOLA = 0.0;
    int ITEOPT = 0;
    int KPNNOD = 0;
    int KPDIR = 0;
    double DTUK = 0.0;
    double ALFG = 0.0;
    double DELS = 0.0;
    CString m_strName;
};

class CVykGeneral {
public:
    CVykGeneral() = default;
    virtual ~CVykGeneral() = default;

    CString GetHeading() const { return NASLOV; }
    INT_PTR GetPeriodCount() const { return m_TimeSteps.GetCount(); }
    // Step count and step length of period i; an index outside the list raises CInvalidArgException.
    int GetPeriodSteps(INT_PTR i) const { return m_TimeSteps.GetSteps(i); }
    double GetPeriodStep(INT_PTR i) const { return m_TimeSteps.GetStep(i); }
    int GetNDIN() const { return NDIN; }
    int GetISOPS() const { return ISOPS; }
    int GetIREST() const { return IREST; }
    int GetMETOD() const { return m_IterMethod.METOD; }
    int GetKPNNOD() const { return m_IterMethod.KPNNOD; }
    int GetKPDIR() const { return m_IterMethod.KPDIR; }
    double GetDTUK() const { return m_IterMethod.DTUK; }
    double GetALFG() const { return m_IterMethod.ALFG; }
    double GetDELS() const { return m_IterMethod.DELS; }

    CString NASLOV;          // heading, card /1/
    int NDIN = 0;            // 1: time-dependent analysis (flow NSTAC 0)
    int m_nSparseSolver = 0; // 1: the sparse solver switch of flow card /4/
    int ISOPS = 0;
    double FREQUENCY = 1.0;
    int ICVEL = 1;
    int INIT = 0; // initial-values flag, flow card /5/
    int IALE = 0;
    int IBOUND = 0;
    int ISOPS2 = 0;
    int IREST = 0;
    int IPENAL = 0; // 1: penalty formulation (PENALT 1.0e9)
    int INDF = 0;   // 0 flow with heat transfer, 1 flow only, 2 heat transfer only
    int m_nFurther = 0;
    int NPRINT = 0;
    double EPSTR = 0.05;
    CTimeSteps m_TimeSteps;
    CVykIterMethod m_IterMethod;
    int KONVE = 1;
    int KONVS = 0;
    int KONVM = 0;
};

class CVykExpOption {
public:
    CVykExpOption() = default;
    virtual ~CVykExpOption() = default;
    // A new document's options: both flags 0, INDFOR 1.
    void Reset() {
        m_nFirst = 0;
        m_nSecond = 0;
        INDFOR = 1;
    }

    int m_nFirst = 0;
    int m_nSecond = 0;
    int INDFOR = 1; // 2: the narrow integer fields of the free-layout cards
};

class CVykPExpOptions {
public:
    virtual ~CVykPExpOptions() = default;
};

// The folder of the running program, ending with a path separator.
CString GetProgramDirectory();
// Reads and drops n lines of the open text file; returns 0.
int SkipLines(CStdioFile* file, int n);
