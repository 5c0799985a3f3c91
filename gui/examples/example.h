// CExample: a parametric example that builds a complete model into the document through the
// document's model-building operations. CExampleF is the kind of example for the flow solver.
#pragma once

#include "gui/model/fem_doc.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

class CExample : public CObject {
public:
    CExample() = default;
    CExample(const CExample&) = delete;
    CExample& operator=(const CExample&) = delete;
    ~CExample() override = default;

    // Sets the document and all the example's defaults; returns 0.
    int AttachDocument(CFEMDoc* document);
    // Empties the document's time periods, then the default operations in their fixed order.
    void SetDefaults();
    // Replaces everything in the document but its time periods by the example's model; returns 0.
    int Generate();

    virtual int CanRun() { return 1; }
    virtual void OnAfterRun() {}
    virtual void OnAfterImport() {}
    virtual void ShowSettings() = 0;
    virtual void SetGeometryDefaults() = 0;
    virtual void SetDivisionDefaults() = 0;
    virtual void SetMaterialDefaults() = 0;
    virtual void SetOtherDefaults() = 0;
    virtual void SetTimeDefaults() = 0;
    virtual void FinishDefaults() = 0;
    // The build operations in their fixed order, their results ignored; returns 0.
    virtual int BuildModel();
    virtual int BuildGeometry() = 0;
    virtual int BuildFunctions() = 0;
    virtual int BuildMaterials() = 0;
    virtual int BuildProperties() = 0;
    virtual int BuildMesh() = 0;
    virtual int BuildConstraints() = 0;
    virtual int BuildLoads() = 0;
    // The iteration-method setting (NJRAP of the flow card /4/) to 1.
    virtual int SetAnalysis();
    virtual int ImportResults() = 0;
    virtual int WriteAndRun() = 0;

    CFEMDoc* GetDocument() const { return m_pDocument; }
    const CString& GetName() const { return m_strName; }
    const CString& GetTutorialName() const { return m_strTutorial; }

protected:
    CFEMDoc* m_pDocument = nullptr;
    CString m_strName;     // the document's title after every generation
    CString m_strTutorial; // empty: no tutorial
};

class CExampleF : public CExample {
public:
    // The flow display preset belongs to the application document's display options; the model
    // document has none, so nothing is set here.
    void ShowSettings() override {}
    // The base settings, then analysis type 1 (the flow solver), INDFL 1 and IPENAL 1.
    int SetAnalysis() override;
    // Reads the flow solver's universal file (program folder + "VYKF/Vyk.unv") as results; returns 0.
    int ImportResults() override;
    // Writes "Vyk.dat" into the flow solver's folder and runs its "VykF.bat" there, waiting for it to
    // end; returns 0.
    int WriteAndRun() override;

    // The flow solver's folder under the program folder.
    static CString SolverFolder();
};
