#include "gui/dialogs/examples_bar.h"

#include "gui/dialogs/navigators.h"
#include "gui/document/app_messages.h"
#include "gui/examples/example.h"
#include "platform/core/messages.h"
#include "platform/core/process.h"

#include <fstream>
#include <sstream>

BOOL CDlgExamplesMain::Create(CMessageTarget* owner, UINT) {
    return CModelessDialog::Create(owner) && OnInitDialogBar();
}

BOOL CDlgExamplesMain::OnInitDialogBar() {
    return TRUE;
}

const char* CDlgExamplesMain::ToolText(int id) {
    switch (id) {
    case IDC_GENERATE:
        return "Click to generate model according to specified parameters.";
    case IDC_CALCULATE:
        return "Click to run calculation according to specified parameters.";
    default:
        return nullptr;
    }
}

void CDlgExamplesMain::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    CTeskDoc* doc = m_pExample ? m_pExample->GetDocument() : nullptr;
    if (!pDX->m_bSaveAndValidate && doc)
        m_nStep = static_cast<int>(doc->m_ResultOptions.m_nCurrentStep);
    ExchangeInt(pDX, IDC_STEP, m_nStep, 1, 1000000);
    if (pDX->m_bSaveAndValidate && doc)
        doc->m_ResultOptions.m_nCurrentStep = static_cast<unsigned>(m_nStep);
}

void CDlgExamplesMain::OnUpdateCmdUI(CCmdTarget& owner) {
    for (int id : {IDC_SHOW, IDC_OPTIONS}) {
        CCmdUI ui(static_cast<UINT>(id));
        const bool handled = owner.OnCmdMsg(static_cast<UINT>(id), &ui);
        GetDlgItem(id)->EnableWindow(!handled || ui.m_bEnabled);
    }
    GetDlgItem(IDC_TUTORIAL)->EnableWindow(m_pExample && !m_pExample->GetTutorialName().IsEmpty());
}

void CDlgExamplesMain::OnGenerate() {
    if (UpdateData(TRUE))
        PostMessage(m_pOwner, WM_EXAMPLE_GENERATE, 0, 0);
}

void CDlgExamplesMain::OnCalculate() {
    if (UpdateData(TRUE))
        PostMessage(m_pOwner, WM_EXAMPLE_CALCULATE, 0, 0);
}

void CDlgExamplesMain::OnStepEntered() {
    if (UpdateData(TRUE))
        SendMessage(m_pOwner, WM_STEPCHANGED_STRING, 0, 0);
}

void CDlgExamplesMain::OnDeltaPosSpin(int delta) {
    UpdateData(TRUE);
    if (CTeskDoc* doc = m_pExample ? m_pExample->GetDocument() : nullptr) {
        const int count = static_cast<int>(doc->m_ModelData.m_OutSets.GetSize());
        m_nStep = SpinStep(m_nStep, delta, count);
        doc->m_ResultOptions.m_nCurrentStep = static_cast<unsigned>(m_nStep);
    }
    UpdateData(FALSE);
    SendMessage(m_pOwner, WM_STEPCHANGED_STRING, 0, 0);
}

void CDlgExamplesMain::OnPlay() {
    PostMessage(m_pOwner, WM_PLAYCLICKED_STRING, 0, 0);
}

void CDlgExamplesMain::OnExportScreenShot() {
    PostMessage(m_pOwner, WM_EXPORT_SCREEN_SHOT, 0, 0);
}

void CDlgExamplesMain::OnCommandButton(int id) {
    PostMessage(m_pOwner, WM_COMMAND, static_cast<WPARAM>(id), 0);
}

CString CDlgExamplesMain::ListingPath(int analysisType, const CString& programDirectory) {
    const char* folder = nullptr;
    switch (analysisType) {
    case 0:
        folder = "VYKS/";
        break;
    case 1:
        folder = "VYKF/";
        break;
    case 2:
        folder = "VYKSF/";
        break;
    case 3:
        folder = "VYKP/";
        break;
    case 4:
        folder = "VYKC/";
        break;
    default:
        return CString();
    }
    return programDirectory + folder + "Vyk.lst";
}

namespace {

// The desktop's opener with the file as its one argument, never through a shell.
void OpenOnDesktop(const CString& path) {
    if (!path.IsEmpty())
        platform::StartDetached("xdg-open", {"xdg-open", path.GetString()});
}

} // namespace

void CDlgExamplesMain::OnTutorial() {
    if (m_pExample && !m_pExample->GetTutorialName().IsEmpty())
        OpenOnDesktop(m_pExample->m_strProgramDirectory + "Tutorials/" + m_pExample->GetTutorialName());
}

void CDlgExamplesMain::OnNumericalValues() {
    CTeskDoc* doc = m_pExample ? m_pExample->GetDocument() : nullptr;
    if (!doc)
        return;
    const CString path = ListingPath(doc->m_FEGeneral.m_nAnalysisType, m_pExample->m_strProgramDirectory);
    if (path.IsEmpty())
        return;
    // Without a desktop opener the listing is shown in a window of the program's own.
    if (platform::StartDetached("xdg-open", {"xdg-open", path.GetString()}))
        return;
    std::ifstream in(path.GetString(), std::ios::binary);
    if (!in) {
        AfxMessageBox("There is no listing of a calculation: " + path, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    platform::ShowTextWindow(text.str().c_str(), path);
}
