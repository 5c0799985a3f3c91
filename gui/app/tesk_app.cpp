#include "gui/app/tesk_app.h"

#include "gui/analysis/data_block.h"
#include "gui/analysis/functions.h"
#include "gui/analysis/material.h"
#include "gui/analysis/model_records.h"
#include "gui/analysis/out_set.h"
#include "gui/app/about_dialog.h"
#include "gui/document/app_messages.h"
#include "gui/model/const_data.h"
#include "gui/model/doc_properties.h"
#include "gui/model/func_data.h"
#include "gui/model/geo_data.h"
#include "gui/model/geo_entities.h"
#include "gui/model/load_data.h"
#include "gui/model/mat_data.h"
#include "gui/model/mesh_data.h"
#include "gui/model/mesh_entities.h"
#include "gui/model/prop_data.h"
#include "platform/core/messages.h"

#include <cstring>

// The registered messages, in the order the program registers them.
const UINT WM_DLGCAMERAINTERACTION_STEPCHANGED = RegisterWindowMessage("WM_DLGCAMERAINTERACTION_STEPCHANGED");
const UINT WM_DLGCAMERAINTERACTION_PLAYCLICKED = RegisterWindowMessage("WM_DLGCAMERAINTERACTION_PLAYCLICKED");
const UINT WM_DLGTIMENAVIGATOR_STEPCHANGED = RegisterWindowMessage("WM_DLGTIMENAVIGATOR_STEPCHANGED");
const UINT WM_DLGTIMENAVIGATOR_PLAYCLICKED = RegisterWindowMessage("WM_DLGTIMENAVIGATOR_PLAYCLICKED");
const UINT WM_EXAMPLE_GENERATE = RegisterWindowMessage("CDlgExamplesMain::WM_EXAMPLE_GENERATE");
const UINT WM_EXAMPLE_CALCULATE = RegisterWindowMessage("CDlgExamplesMain::WM_EXAMPLE_CALCULATE");
const UINT WM_STEPCHANGED_STRING = RegisterWindowMessage("CDlgExamplesMain::WM_STEPCHANGED_STRING");
const UINT WM_PLAYCLICKED_STRING = RegisterWindowMessage("CDlgExamplesMain::WM_PLAYCLICKED_STRING");
const UINT WM_EXPORT_SCREEN_SHOT = RegisterWindowMessage("CDlgExamplesMain::WM_EXPORT_SCREEN_SHOT");

void RegisterModelClasses() {
    for (const CRuntimeClass* cls : {
             RUNTIME_CLASS(CMeshNode),  RUNTIME_CLASS(CPropData),        RUNTIME_CLASS(CMatData),
             RUNTIME_CLASS(CFuncData),  RUNTIME_CLASS(CGeoSplineBezier), RUNTIME_CLASS(CGeoArc),
             RUNTIME_CLASS(CGeoData),   RUNTIME_CLASS(CGeoLine),         RUNTIME_CLASS(CMeshElem2D),
             RUNTIME_CLASS(CMeshData),  RUNTIME_CLASS(CMeshElem1D),      RUNTIME_CLASS(CGeoPoint),
             RUNTIME_CLASS(CGeoSurf),   RUNTIME_CLASS(CMeshElem3D),      RUNTIME_CLASS(CLoadData),
             RUNTIME_CLASS(CConstData), RUNTIME_CLASS(CDocProperties),   RUNTIME_CLASS(CMeshEdge),
             RUNTIME_CLASS(CMeshFace),  RUNTIME_CLASS(CMeshRigidBody),   RUNTIME_CLASS(COutSet),
             RUNTIME_CLASS(COutVector), RUNTIME_CLASS(HFunctions),       RUNTIME_CLASS(HMaterial),
             RUNTIME_CLASS(HDataBlock), RUNTIME_CLASS(HProperties),      RUNTIME_CLASS(HConstraints),
             RUNTIME_CLASS(HNodes),     RUNTIME_CLASS(HElement),
         })
        AfxRegisterClass(cls);
}

void CTeskCommandLineInfo::ParseParam(const char* param, BOOL, BOOL) {
    if (!param)
        return;
    if (std::strcmp(param, "BF") == 0)
        m_bBF = 1;
    else if (std::strcmp(param, "FSI") == 0)
        m_bFSI = 1;
    else if (std::strcmp(param, "BBF") == 0)
        m_bBBF = 1;
    else if (std::strcmp(param, "BFSI") == 0)
        m_bBFSI = 1;
}

void CTeskCommandLineInfo::ParseCommandLine(int argc, const char* const argv[]) {
    for (int i = 1; i < argc; ++i) {
        const char* param = argv[i];
        const bool isSwitch = param[0] == '-' || param[0] == '/';
        ParseParam(isSwitch ? param + 1 : param, isSwitch, i == argc - 1);
    }
}

CTeskApp::CTeskApp() {
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

CTeskApp::~CTeskApp() = default;

BOOL CTeskApp::InitInstance(int argc, const char* const argv[], CAppWindows& windows) {
    RegisterModelClasses();
    m_RecentFiles.ReadList();

    m_pDocument = std::make_unique<CTeskDoc>();
    m_pView = std::make_unique<CTeskView>();
    m_pFrame = std::make_unique<CMainFrame>();
    m_pView->SetDocument(m_pDocument.get());
    m_pDocument->AddView(m_pView.get());
    m_pFrame->Attach(this, m_pDocument.get(), m_pView.get());
    if (!windows.CreateFrame(*m_pFrame, *m_pView))
        return FALSE;

    CTeskCommandLineInfo info;
    info.ParseCommandLine(argc, argv);
    m_bBF = info.m_bBF;
    m_bFSI = info.m_bFSI;
    m_bBBF = info.m_bBBF;
    m_bBFSI = info.m_bBFSI;

    // The command line never names a file: the program always starts with a new document.
    if (!NewDocument())
        return FALSE;
    windows.ShowFrame();
    return TRUE;
}

void CTeskApp::ExitInstance() {
    m_RecentFiles.WriteList();
}

BOOL CTeskApp::NewDocument() {
    m_pDocument->SetTitle("Untitled");
    m_pDocument->SetPathName("");
    if (!m_pDocument->OnNewDocument())
        return FALSE;
    DocumentShown();
    return TRUE;
}

void CTeskApp::DocumentShown() {
    m_pView->OnInitialUpdate();
    m_pFrame->UpdateFrameTitle();
}

void CTeskApp::OnFileNew() {
    if (SaveModified())
        NewDocument();
}

void CTeskApp::OnFileOpen() {
    if (!SaveModified())
        return;
    platform::FileRequest request;
    request.open = true;
    request.filter = "All Files (*.*)|*.*||";
    std::vector<CString> paths;
    if (!platform::ChooseFile(request, paths) || paths.empty())
        return;
    const CString path = paths.front();
    // The file is read into a document of its own first: a file that cannot be read leaves the open
    // document, its title, its modified flag and its view untouched.
    {
        CTeskDoc trial;
        const CString refused = trial.ReadDocumentFile(path);
        trial.DeleteContents();
        if (!refused.IsEmpty()) {
            AfxMessageBox(refused, MB_OK | MB_ICONERROR);
            return;
        }
    }
    if (m_pDocument->OnOpenDocument(path)) {
        m_RecentFiles.Add(path);
        m_pFrame->OnDocumentOpened();
        DocumentShown();
    } else if (m_pDocument->m_LoadData.GetSize() == 0) {
        // The file changed between the trial and the reading: the emptied document becomes a new one.
        NewDocument();
    }
}

void CTeskApp::OnFileSave() {
    SaveDocument(m_pDocument->GetPathName().IsEmpty());
}

bool CTeskApp::SaveDocument(bool askForName) {
    CString path = m_pDocument->GetPathName();
    if (askForName) {
        platform::FileRequest request;
        request.open = false;
        request.fileName = m_pDocument->GetTitle();
        request.filter = "All Files (*.*)|*.*||";
        std::vector<CString> paths;
        if (!platform::ChooseFile(request, paths) || paths.empty())
            return false;
        path = paths.front();
    }
    if (!m_pDocument->OnSaveDocument(path))
        return false;
    m_RecentFiles.Add(path);
    m_pFrame->UpdateFrameTitle();
    return true;
}

bool CTeskApp::SaveModified() {
    if (!m_pDocument || !m_pDocument->IsModified())
        return true;
    CString question;
    question.Format("Save changes to %s?", m_pDocument->GetTitle().GetString());
    switch (AfxMessageBox(question, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        return SaveDocument(m_pDocument->GetPathName().IsEmpty());
    case IDNO:
        return true;
    default:
        return false;
    }
}

void CTeskApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}
