// CExample: a parametric example that builds a complete model into the document through the
// document's model-building operations, presets the display options and takes part in the solver run.
// CExampleF is the kind of example for the flow solver, CExampleSF the fluid-structure kind, known
// through the writers of its two analysis models.
#pragma once

#include "gui/document/tesk_doc.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

class CExample : public CObject {
public:
    CExample() = default;
    CExample(const CExample&) = delete;
    CExample& operator=(const CExample&) = delete;
    ~CExample() override = default;

    // Sets the document and all the example's defaults; returns 0.
    int AttachDocument(CTeskDoc* document);
    // Empties the document's time periods, then the default operations in their fixed order.
    void SetDefaults();
    // Replaces everything in the document but its time periods by the example's model, with one undo
    // snapshot "FEM" and the modified flag cleared; returns 0. Parameters that give no model are
    // refused first with a message naming the parameter, the document unchanged; returns -1 then.
    int Generate();
    // Empty when the parameters give a model; otherwise the message that names the bad one.
    virtual CString CheckParameters() const { return CString(); }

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
    // The iteration-method setting (NJRAP of the flow card /4/) to 1 and the workplane's extent to
    // -1 .. 1 along both axes.
    virtual int SetAnalysis();
    virtual int ImportResults() = 0;
    virtual int WriteAndRun() = 0;

    CTeskDoc* GetDocument() const { return m_pDocument; }
    const CString& GetName() const { return m_strName; }
    const CString& GetTutorialName() const { return m_strTutorial; }

    // The folder of the installation (the program's folder, ending with a separator) whose solver
    // folders the example's own runs use.
    CString m_strProgramDirectory = GetProgramDirectory();

protected:
    CTeskDoc* m_pDocument = nullptr;
    CString m_strName;     // the document's title after every generation
    CString m_strTutorial; // empty: no tutorial
};

class CExampleF : public CExample {
public:
    // "Nodes" shown, element labels on, constraints, points, curves and surfaces hidden; the result
    // options reset, the deformed shape scaled automatically and the contour quantity "Velocity".
    void ShowSettings() override;
    // The base settings, then analysis type 1 (the flow solver), INDFL 1 and IPENAL 1.
    int SetAnalysis() override;
    // Reads the flow solver's universal file ("VYKF/Vyk.unv" of the program folder) as results, when
    // it is there; returns 0, or -1 when there is no such file (after a message).
    int ImportResults() override;
    // Writes "Vyk.dat" into the flow solver's folder and runs its "VykF.bat" there, waiting for it to
    // end; the solver is not started when the card file could not be written. Returns 0 after a run
    // that ended normally, -1 otherwise (after a message).
    int WriteAndRun() override;

    // The flow solver's folder under the program folder.
    CString SolverFolder() const;
};

class CExampleSF : public CExample {
public:
    // The fluid model with the flow solver's writer, the second model with the structural and with
    // the porous-medium writer, each with the document's export options. -1 when written; 0 after
    // "Error in opening the file." when the file cannot be opened, or when the writer refuses the
    // model (after its own message). The file replaces an older one only when complete.
    int WriteFlowInput(const char* path);
    int WriteSolidInput(const char* path);
    int WriteThirdSolverInput(const char* path);

    CModelData m_FluidModel;
    CModelData m_SecondModel;

private:
    using CardWriter = int (CModelData::*)(CStdioFile*, CVykExpOption&);
    int Write(const char* path, CModelData& model, CardWriter writer);
};
