#include "gui/dialogs/palette_dialog.h"

#include <vector>

namespace {

BYTE to_byte(double component) {
    double v = 0.5 + 255.0 * component;
    // Components outside 0 to 1 are clipped to the byte range rather than wrapped.
    if (v < 0.0)
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<BYTE>(v);
}

platform::FileRequest palette_request(bool open) {
    platform::FileRequest request;
    request.open = open;
    request.defaultExt = "PAL";
    request.fileName = "*.PAL";
    request.filter = "Palette files (*.PAL)|*.PAL|";
    return request;
}

} // namespace

CDialogPalette::CDialogPalette(CDialog* parent) : CDialog(IDD, parent) {
    for (int i = 0; i < 256; ++i) {
        m_KeyFlags[i] = 0;
        m_Red[i] = m_Green[i] = m_Blue[i] = 0;
    }
}

INT_PTR CDialogPalette::ChooseIndex(const CColorPalette& palette) {
    m_bEditing = 0;
    m_Palette = palette;
    RebuildRamp();
    return DoModal();
}

void CDialogPalette::RebuildRamp() {
    if (m_Palette.GetKeyPointCount() > 0) {
        for (int i = 0; i < 256; ++i) {
            double r = 0.0, g = 0.0, b = 0.0;
            m_Palette.GetColor(static_cast<double>(i), r, g, b);
            m_Red[i] = to_byte(r);
            m_Green[i] = to_byte(g);
            m_Blue[i] = to_byte(b);
        }
    }
    for (int& flag : m_KeyFlags)
        flag = 0;
    for (int k = 0; k < m_Palette.GetKeyPointCount(); ++k) {
        unsigned int position = m_Palette.GetKeyPoint(k).position;
        if (position < 256)
            m_KeyFlags[position] = 1;
    }
}

bool CDialogPalette::CanAddNode() const {
    return m_bEditing && !IsKeyEntry();
}

bool CDialogPalette::CanChangeColour() const {
    return m_bEditing && IsKeyEntry();
}

bool CDialogPalette::CanDeleteNode() const {
    return m_bEditing && IsKeyEntry() && m_nSelected != 0 && m_nSelected != 255;
}

bool CDialogPalette::CanDeleteAllNodes() const {
    return m_bEditing && m_Palette.GetKeyPointCount() > 2;
}

void CDialogPalette::UpdateButtons() {
    GetDlgItem(IDC_ADD_NODE)->EnableWindow(CanAddNode());
    GetDlgItem(IDC_CHANGE_COLOUR)->EnableWindow(CanChangeColour());
    GetDlgItem(IDC_DELETE_NODE)->EnableWindow(CanDeleteNode());
    GetDlgItem(IDC_DELETE_ALL)->EnableWindow(CanDeleteAllNodes());
}

void CDialogPalette::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DELETE_ALL, m_btnDeleteAll);
    DDX_Control(pDX, IDC_DELETE_NODE, m_btnDelete);
    DDX_Control(pDX, IDC_CHANGE_COLOUR, m_btnChangeColour);
    DDX_Control(pDX, IDC_ADD_NODE, m_btnAdd);
    DDX_Text(pDX, IDC_BLUE, m_strBlue);
    DDX_Text(pDX, IDC_GREEN, m_strGreen);
    DDX_Text(pDX, IDC_RED, m_strRed);
}

BOOL CDialogPalette::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nPrevCol = 0;
    m_nPrevRow = 0;
    ShowEntryColour(0);
    UpdateButtons();
    return TRUE;
}

void CDialogPalette::ShowEntryColour(int entry) {
    SetDlgItemInt(IDC_RED, m_Red[entry]);
    SetDlgItemInt(IDC_GREEN, m_Green[entry]);
    SetDlgItemInt(IDC_BLUE, m_Blue[entry]);
}

void CDialogPalette::SelectEntry(int entry) {
    if (entry >= 0 && entry < 256) {
        m_nSelected = entry;
        SetDlgItemInt(IDC_SELECTION, static_cast<UINT>(entry));
        ShowEntryColour(entry);
        m_nPrevCol = entry % 16;
        m_nPrevRow = entry / 16;
    }
    UpdateButtons();
}

void CDialogPalette::AfterEdit() {
    RebuildRamp();
    ShowEntryColour(m_nSelected);
}

void CDialogPalette::OnAddNode() {
    if (CanAddNode()) {
        double r = 0.0, g = 0.0, b = 0.0;
        // The ramp's colour at the entry, so the ramp looks the same until the point is recoloured;
        // the first point of an empty palette takes the colour the table shows.
        if (m_Palette.GetKeyPointCount() > 0)
            m_Palette.GetColor(static_cast<double>(m_nSelected), r, g, b);
        else
            r = m_Red[m_nSelected] / 255.0, g = m_Green[m_nSelected] / 255.0, b = m_Blue[m_nSelected] / 255.0;
        m_Palette.AddKeyPoint(static_cast<unsigned int>(m_nSelected), r, g, b);
        AfterEdit();
    }
    UpdateButtons();
}

void CDialogPalette::OnDeleteNode() {
    if (CanDeleteNode()) {
        m_Palette.RemoveKeyPoint(static_cast<unsigned int>(m_nSelected));
        AfterEdit();
    }
    UpdateButtons();
}

void CDialogPalette::OnChangeColour() {
    platform::RgbColor colour; // black to start with
    if (CanChangeColour() && platform::ChooseColor(colour)) {
        SetDlgItemInt(IDC_RED, static_cast<UINT>(colour.red));
        SetDlgItemInt(IDC_GREEN, static_cast<UINT>(colour.green));
        SetDlgItemInt(IDC_BLUE, static_cast<UINT>(colour.blue));
        m_Palette.SetKeyPointColor(static_cast<unsigned int>(m_nSelected), colour.red / 255.0,
                                   colour.green / 255.0, colour.blue / 255.0);
        AfterEdit();
    }
    UpdateButtons();
}

void CDialogPalette::OnDeleteAllNodes() {
    if (CanDeleteAllNodes()) {
        m_Palette.Reset(true);
        AfterEdit();
    }
    UpdateButtons();
}

PaletteTable CDialogPalette::GetTable() const {
    PaletteTable table;
    for (int i = 0; i < 256; ++i) {
        table.red[i] = m_Red[i];
        table.green[i] = m_Green[i];
        table.blue[i] = m_Blue[i];
        table.keyFlags[i] = m_KeyFlags[i];
    }
    return table;
}

void CDialogPalette::OnSave() {
    std::vector<CString> paths;
    if (!platform::ChooseFile(palette_request(false), paths) || paths.empty())
        return;
    CString error;
    if (!WritePaletteFile(paths.front(), GetTable(), error))
        AfxMessageBox(error, MB_ICONEXCLAMATION);
}

void CDialogPalette::OnLoad() {
    std::vector<CString> paths;
    if (!platform::ChooseFile(palette_request(true), paths) || paths.empty())
        return;
    PaletteTable table;
    CString error;
    if (!ReadPaletteFile(paths.front(), table, error)) {
        AfxMessageBox(error, MB_ICONEXCLAMATION);
        return;
    }
    // The file's colours are shown as stored, and its flagged entries become the key points with
    // their colours, so the next edit ramps between what the file holds.
    m_Palette.Reset(false);
    for (int i = 0; i < 256; ++i) {
        m_Red[i] = table.red[i];
        m_Green[i] = table.green[i];
        m_Blue[i] = table.blue[i];
        m_KeyFlags[i] = table.keyFlags[i];
        if (table.keyFlags[i])
            m_Palette.AddKeyPoint(static_cast<unsigned int>(i), table.red[i] / 255.0, table.green[i] / 255.0,
                                  table.blue[i] / 255.0);
    }
    ShowEntryColour(m_nSelected);
    UpdateButtons();
}
