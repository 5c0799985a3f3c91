#include "gui/dialogs/palette_dialog.h"

#include <algorithm>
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

platform::RgbColor PaletteEntryColour(const CColorPalette& palette, int index) {
    platform::RgbColor colour;
    if (palette.GetKeyPointCount() == 0)
        return colour;
    double r = 0.0, g = 0.0, b = 0.0;
    palette.GetColor(static_cast<double>(index), r, g, b);
    colour.red = to_byte(r);
    colour.green = to_byte(g);
    colour.blue = to_byte(b);
    return colour;
}

bool PickColourIndex(const CColorPalette& palette, int& index, CDialog* parent) {
    CDialogPalette picker(parent);
    if (picker.ChooseIndex(palette) != IDOK)
        return false;
    index = picker.GetSelection();
    return true;
}

void CDialogPalette::RebuildRamp() {
    if (m_Palette.GetKeyPointCount() > 0) {
        for (int i = 0; i < 256; ++i) {
            platform::RgbColor colour = PaletteEntryColour(m_Palette, i);
            m_Red[i] = static_cast<BYTE>(colour.red);
            m_Green[i] = static_cast<BYTE>(colour.green);
            m_Blue[i] = static_cast<BYTE>(colour.blue);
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
    // Run on its own before any key point exists, the editor starts from a black-to-white ramp.
    if (m_bEditing && m_Palette.GetKeyPointCount() == 0) {
        m_Palette.AddKeyPoint(0, 0.0, 0.0, 0.0);
        m_Palette.AddKeyPoint(255, 1.0, 1.0, 1.0);
        RebuildRamp();
    }
    const int width = 16 * (m_nGap + m_nWidth), height = 16 * (m_nGap + m_nHeight) + 30;
    if (m_Bitmap.Alloc(static_cast<unsigned>(width), height, 24))
        FillRect(0, 0, width - 1, height - 1, kFace);
    DrawPalette();
    m_nPrevCol = 0;
    m_nPrevRow = 0;
    ShowEntryColour(0);
    UpdateButtons();
    return TRUE;
}

const std::vector<std::pair<int, const char*>>& CDialogPalette::GetTooltips() {
    static const std::vector<std::pair<int, const char*>> tips = {
        {IDC_ADD_NODE, "Ramps are calculated from node to node"},
        {IDC_DELETE_NODE, "Delete selected node"},
        {IDC_DELETE_ALL, "Delete every node between first and last"},
        {IDC_SELECTION, "Entry selected in the ramp"},
        {IDC_RED, "Red"},
        {IDC_GREEN, "Green"},
        {IDC_BLUE, "Blue"},
    };
    return tips;
}

void CDialogPalette::FillRect(int left, int top, int right, int bottom, const BYTE rgb[3]) {
    if (!m_Bitmap.GetPixels())
        return;
    const int w = static_cast<int>(m_Bitmap.m_nWidth), h = m_Bitmap.m_nHeight;
    for (int y = std::max(top, 0); y <= std::min(bottom, h - 1); ++y)
        for (int x = std::max(left, 0); x <= std::min(right, w - 1); ++x) {
            BYTE* p = m_Bitmap.PixelAt(static_cast<unsigned>(x), h - 1 - y);
            p[0] = rgb[2];
            p[1] = rgb[1];
            p[2] = rgb[0];
        }
}

void CDialogPalette::DrawRectangle(int left, int top, int right, int bottom, const BYTE outline[3],
                                   const BYTE fill[3]) {
    FillRect(left, top, right, bottom, outline);
    FillRect(left + 1, top + 1, right - 1, bottom - 1, fill);
}

void CDialogPalette::GetBitmapPixel(int x, int y, BYTE rgb[3]) const {
    rgb[0] = rgb[1] = rgb[2] = 0;
    if (!m_Bitmap.GetPixels() || x < 0 || y < 0 || x >= static_cast<int>(m_Bitmap.m_nWidth) ||
        y >= m_Bitmap.m_nHeight)
        return;
    const BYTE* p =
        m_Bitmap.GetPixels() +
        static_cast<std::size_t>(m_Bitmap.m_nHeight - 1 - y) * static_cast<std::size_t>(m_Bitmap.m_nStride) +
        3u * static_cast<std::size_t>(x);
    rgb[0] = p[2];
    rgb[1] = p[1];
    rgb[2] = p[0];
}

void CDialogPalette::DrawCell(int column, int row) {
    static constexpr BYTE kRed[3] = {255, 0, 0}, kBlack[3] = {0, 0, 0}, kWhite[3] = {255, 255, 255};
    const int entry = row * 16 + column;
    if (entry < 0 || entry > 255)
        return;
    const int left = column * (m_nWidth + m_nGap), top = row * (m_nWidth + m_nGap);
    const int right = left + m_nWidth, bottom = top + m_nHeight;
    DrawRectangle(left, top, right, bottom, m_KeyFlags[entry] ? kRed : kFace, kBlack);
    const BYTE colour[3] = {m_Red[entry], m_Green[entry], m_Blue[entry]};
    DrawRectangle(left + 1, top + 1, right - 1, bottom - 1, entry == m_nSelected ? kWhite : kFace, colour);
}

void CDialogPalette::DrawPalette() {
    for (int row = 0; row < 16; ++row)
        for (int column = 0; column < 16; ++column)
            DrawCell(column, row);
    const int top = 16 * (m_nGap + m_nHeight) + 10;
    for (int i = 0; i < 256; ++i) {
        const BYTE colour[3] = {m_Red[i], m_Green[i], m_Blue[i]};
        FillRect(i, top, i, top + 19, colour);
    }
}

void CDialogPalette::OnLButtonDown(int x, int y) {
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const int left = c * (m_nGap + m_nWidth) + kOrigin, top = r * (m_nGap + m_nWidth) + kOrigin;
            const int right = left + m_nWidth, bottom = m_nHeight + r * (m_nGap + m_nHeight) + kOrigin;
            if (x >= left && x < right && y >= top && y < bottom) {
                const int prevCol = m_nPrevCol, prevRow = m_nPrevRow;
                SelectEntry(16 * r + c);
                DrawCell(prevCol, prevRow);
                DrawCell(c, r);
                return;
            }
        }
    UpdateButtons();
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
    DrawPalette();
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
    // their colours, so the loaded ramp is the one the dialog edits and hands on. The ends are always
    // key points, as every edit keeps them.
    table.keyFlags[0] = table.keyFlags[255] = 1;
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
    DrawPalette();
    ShowEntryColour(m_nSelected);
    UpdateButtons();
}
