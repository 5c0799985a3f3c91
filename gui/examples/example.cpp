#include "gui/examples/example.h"

#include "gui/analysis/run_settings.h"
#include "platform/core/process.h"

#include <filesystem>
#include <string>
#include <system_error>

int CExample::AttachDocument(CFEMDoc* document) {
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
    CFEMDoc& doc = *m_pDocument;
    const CTimeSteps periods = doc.m_FEGeneral.m_TimeSteps;
    doc.DeleteContents();
    doc.OnNewDocument();
    // The model is built in one piece: the views hear of it once, at the end.
    doc.m_nNotify = 0;
    doc.m_ModelBox.Set(Math3d::M3d(), Math3d::M3d());
    doc.m_FEGeneral.m_TimeSteps = periods;
    BuildModel();
    doc.SetTitle(m_strName);
    doc.m_nNotify = 1;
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
    return 0;
}

int CExampleF::SetAnalysis() {
    CExample::SetAnalysis();
    CFEGeneral& general = m_pDocument->m_FEGeneral;
    general.m_nAnalysisType = 1;
    general.m_nProblemType = 1;
    general.m_nPenalty = 1;
    return 0;
}

CString CExampleF::SolverFolder() {
    return GetProgramDirectory() + CString("VYKF/");
}

int CExampleF::ImportResults() {
    const CString path = SolverFolder() + CString("Vyk.unv");
    m_pDocument->ImportUNV(0, 1, path);
    return 0;
}

int CExampleF::WriteAndRun() {
    const std::string folder(static_cast<const char*>(SolverFolder()));
    m_pDocument->ExportFluidInput((folder + "Vyk.dat").c_str());
    std::error_code ec;
    std::filesystem::current_path(folder, ec);
    // The batch file is started directly, without a shell, and waited for; a missing file ends the
    // run at once.
    const std::string batch = folder + "VykF.bat";
    platform::RunAndWait(batch, {batch});
    return 0;
}
