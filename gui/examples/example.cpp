#include "gui/examples/example.h"

#include "gui/analysis/result_quantities.h"
#include "gui/document/show_notices.h"
#include "gui/document/solver_run.h"
#include "platform/core/messages.h"

int CExample::AttachDocument(CTeskDoc* document) {
    m_pDocument = document;
    SetDefaults();
    return 0;
}

void CExample::SetDefaults() {
    m_pDocument->m_FEGeneral.m_TimeSteps.RemoveAll();
    ShowSettings();
    SetGeometryDefaults();
    SetTimeDefaults();
    SetMaterialDefaults();
    SetDivisionDefaults();
    SetOtherDefaults();
    FinishDefaults();
}

int CExample::Generate() {
    const CString problem = CheckParameters();
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem, MB_OK | MB_ICONERROR);
        return -1;
    }
    CTeskDoc& doc = *m_pDocument;
    const CTimeSteps periods = doc.m_FEGeneral.m_TimeSteps;
    doc.DeleteContents();
    doc.OnNewDocument();
    // The model is built in one piece: one snapshot and one notice to the views, at the end.
    doc.m_bUndoEnabled = 0;
    doc.m_nNotify = 0;
    doc.m_ModelBox.Set(Math3d::M3d(), Math3d::M3d());
    doc.m_FEGeneral.m_TimeSteps = periods;
    BuildModel();
    doc.SetTitle(m_strName);
    doc.m_nNotify = 1;
    doc.m_bUndoEnabled = 1;
    doc.DocumentChanged("FEM");
    doc.SetModifiedFlag(FALSE);
    return 0;
}

int CExample::BuildModel() {
    BuildGeometry();
    BuildFunctions();
    BuildMaterials();
    BuildProperties();
    BuildMesh();
    BuildConstraints();
    BuildLoads();
    SetAnalysis();
    return 0;
}

int CExample::SetAnalysis() {
    m_pDocument->m_FEGeneral.m_IterParams.nMethod = 1;
    CWorkplane& plane = m_pDocument->m_Workplane;
    plane.m_dMinX = plane.m_dMinY = -1.0;
    plane.m_dMaxX = plane.m_dMaxY = 1.0;
    return 0;
}

void CExampleF::ShowSettings() {
    CViewOptions::CEntities& entities = m_pDocument->m_ViewOptions.m_Entities;
    entities.GetEntity("Nodes").m_bVisible = 1;
    entities.GetEntity("Elements").m_bLabel = 1;
    for (const char* hidden : {"Constraints", "Points", "Curves", "Surfaces"})
        entities.GetEntity(hidden).m_bVisible = 0;
    CResultOptions& results = m_pDocument->m_ResultOptions;
    results.Reset();
    results.m_Deformed.m_bAutoScale = 1;
    results.m_ContourPlot.m_nQuantity = QuantityCode(ResultQuantity::Velocity);
}

int CExampleF::SetAnalysis() {
    CExample::SetAnalysis();
    CFEGeneral& general = m_pDocument->m_FEGeneral;
    general.m_nAnalysisType = 1;
    general.m_nProblemType = 1;
    general.m_nPenalty = 1;
    return 0;
}

CString CExampleF::SolverFolder() const {
    CSolverFiles files;
    GetSolverFiles(1, m_strProgramDirectory, files);
    return files.folder;
}

int CExampleF::ImportResults() {
    CSolverFiles files;
    GetSolverFiles(1, m_strProgramDirectory, files);
    if (!LastWriteTime(files.results)) {
        AfxMessageBox("Error in opening the file.", MB_OK);
        return -1;
    }
    m_pDocument->ImportUNV(false, true, files.results);
    ShowNotices(m_pDocument->m_ModelData.m_Notices);
    return 0;
}

int CExampleF::WriteAndRun() {
    CSolverFiles files;
    GetSolverFiles(1, m_strProgramDirectory, files);
    // The solver is not started on an older card file when this one could not be written.
    const int written = m_pDocument->ExportFluidInput(files.cards.front().path);
    ShowNotices(m_pDocument->m_ModelData.m_Notices);
    if (written != CARDS_WRITTEN)
        return -1;
    const CSolverRun run = RunSolverBatch(files, nullptr, nullptr);
    const CString failure = DescribeFailedRun(files, run);
    if (!failure.IsEmpty()) {
        AfxMessageBox(failure, MB_OK | MB_ICONERROR);
        return -1;
    }
    return 0;
}

int CExampleSF::Write(const char* path, CModelData& model, CardWriter writer) {
    const int written = WriteCardFile(path, [&](CStdioFile* file) {
        const int result = (model.*writer)(file, m_pDocument->m_VykExpOption);
        ShowNotices(model.m_Notices);
        return result;
    });
    return written == CARDS_WRITTEN ? -1 : 0;
}

int CExampleSF::WriteFlowInput(const char* path) {
    return Write(path, m_FluidModel, &CModelData::WriteFluidInput);
}

int CExampleSF::WriteSolidInput(const char* path) {
    return Write(path, m_SecondModel, &CModelData::WriteStructuralInput);
}

int CExampleSF::WriteThirdSolverInput(const char* path) {
    return Write(path, m_SecondModel, &CModelData::WritePorousInput);
}
