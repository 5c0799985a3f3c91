#include "gui/dialogs/layers_dialog.h"

#include "gui/dialogs/palette_dialog.h"

INT_PTR CDlgLayers::EditLayers(CLayers& layers, CDocView* view) {
    m_pView = view;
    m_Layers = layers;
    m_pDocLayers = &layers;
    INT_PTR result = DoModal();
    if (result == IDOK)
        layers = m_Layers;
    return result;
}

void CDlgLayers::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_List);
    DDX_Check(pDX, IDC_VISIBILITY, m_bVisible);
}

void CDlgLayers::OnShowWindow(BOOL show, UINT status) {
    CDialog::OnShowWindow(show, status);
    if (!show)
        return;
    m_List.ResetContent();
    for (INT_PTR k = 0; k < m_Layers.GetSize(); ++k)
        m_List.AddString(m_Layers.GetAt(k).m_strName);
    m_List.SetCurSel(0);
    ShowSelection();
}

CLayers::CLayer* CDlgLayers::SelectedLayer() {
    int row = m_List.GetCurSel();
    if (row == CListBox::LB_ERR || row >= m_Layers.GetSize())
        return nullptr;
    return &m_Layers.GetAt(row);
}

void CDlgLayers::ShowSelection() {
    const CLayers::CLayer* layer = SelectedLayer();
    GetDlgItem(IDC_VISIBILITY)->EnableWindow(layer != nullptr);
    GetDlgItem(IDC_COLOUR)->EnableWindow(layer != nullptr);
    if (layer)
        CheckDlgButton(IDC_VISIBILITY, layer->m_nVisible);
}

void CDlgLayers::OnVisibility() {
    if (CLayers::CLayer* layer = SelectedLayer())
        layer->m_nVisible = IsDlgButtonChecked(IDC_VISIBILITY);
}

void CDlgLayers::OnColour() {
    if (CLayers::CLayer* layer = SelectedLayer())
        PickColourIndex(m_ModelPalette, layer->m_nColor, this);
}

void CDlgLayers::OnApply() {
    if (m_pDocLayers)
        *m_pDocLayers = m_Layers;
    if (m_pView)
        m_pView->PostMessage(WM_REBUILD_SCENE, 0, 0);
}

platform::RgbColor CDlgLayers::GetButtonColour() const {
    const CLayers::CLayer* layer = SelectedLayer();
    return layer ? PaletteEntryColour(m_ModelPalette, layer->m_nColor) : platform::RgbColor{};
}
