#include "gui/dialogs/view_options_dialog.h"

#include "gui/dialogs/palette_dialog.h"

INT_PTR CDlgViewOptions::EditOptions(CViewOptions& options, CDocView* view) {
    m_pView = view;
    m_Options = options;
    m_pDocOptions = &options;
    INT_PTR result = DoModal();
    if (result == IDOK)
        options = m_Options;
    return result;
}

void CDlgViewOptions::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    if (!pDX->m_bSaveAndValidate)
        m_fLineThickness = m_Options.m_fLineWidth;
    DDX_Check(pDX, IDC_LABEL, m_bLabel);
    DDX_Check(pDX, IDC_VISIBILITY, m_bVisibility);
    DDX_LBString(pDX, IDC_LIST, m_strSelected);
    DDX_Text(pDX, IDC_LINE_THICKNESS, m_fLineThickness);
    DDV_MinMaxFloat(pDX, m_fLineThickness, 0.1f, 100.0f);
    if (pDX->m_bSaveAndValidate)
        m_Options.m_fLineWidth = m_fLineThickness;
}

void CDlgViewOptions::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!show)
        return;
    m_List.ResetContent();
    for (INT_PTR k = 0; k < m_Options.m_Entities.GetSize(); ++k)
        m_List.AddString(m_Options.m_Entities[k].m_strName);
    m_List.SetCurSel(0);
    ShowSelection();
}

CViewOptions::CEntity* CDlgViewOptions::SelectedEntity() {
    int row = m_List.GetCurSel();
    if (row == CListBox::LB_ERR || row >= m_Options.m_Entities.GetSize())
        return nullptr;
    return &m_Options.m_Entities[row];
}

void CDlgViewOptions::ShowSelection() {
    // An empty entity list leaves nothing to show.
    const CViewOptions::CEntity* entity = SelectedEntity();
    if (!entity)
        return;
    CheckDlgButton(IDC_VISIBILITY, entity->m_bVisible);
    CheckDlgButton(IDC_LABEL, entity->m_bLabel);
}

void CDlgViewOptions::OnVisibility() {
    if (CViewOptions::CEntity* entity = SelectedEntity())
        entity->m_bVisible = IsDlgButtonChecked(IDC_VISIBILITY);
}

void CDlgViewOptions::OnLabel() {
    if (CViewOptions::CEntity* entity = SelectedEntity())
        entity->m_bLabel = IsDlgButtonChecked(IDC_LABEL);
}

void CDlgViewOptions::OnColour() {
    if (CViewOptions::CEntity* entity = SelectedEntity())
        PickColourIndex(m_ModelPalette, entity->m_nColor, this);
}

void CDlgViewOptions::OnBackground() {
    PickColourIndex(m_ModelPalette, m_Options.m_nBackground, this);
}

void CDlgViewOptions::OnFont() {
    LOGFONT font = m_Options.m_LabelFont;
    if (platform::ChooseFont(font, platform::CF_SCREENFONTS | platform::CF_EFFECTS))
        m_Options.m_LabelFont = font;
}

void CDlgViewOptions::OnApply() {
    if (!UpdateData(TRUE))
        return;
    if (m_pDocOptions)
        *m_pDocOptions = m_Options;
    if (m_pView)
        m_pView->PostMessage(WM_VIEW_OPTIONS_CHANGED, 0, 0);
}

platform::RgbColor CDlgViewOptions::GetButtonColour(int id) const {
    if (id == IDC_BACKGROUND)
        return PaletteEntryColour(m_ModelPalette, m_Options.m_nBackground);
    const CViewOptions::CEntity* entity = SelectedEntity();
    return entity ? PaletteEntryColour(m_ModelPalette, entity->m_nColor) : platform::RgbColor{};
}
