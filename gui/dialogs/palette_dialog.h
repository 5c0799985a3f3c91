// CDialogPalette: the index colour selector. A 256-entry colour ramp computed from the key points of
// a CColorPalette, with a selected entry. As a picker (ChooseIndex) it works on a copy of the caller's
// palette with editing off and returns the entry chosen; run on its own, with editing on, it adds,
// recolours and deletes key points. Either way the ramp can be saved to and loaded from a palette file.
#pragma once

#include "gui/analysis/palette.h"
#include "gui/dialogs/palette_file.h"
#include "gui/document/texture_image.h"
#include "platform/dialog/dialog.h"

#include <utility>
#include <vector>

class CDialogPalette : public CDialog {
public:
    enum : UINT { IDD = 140 };
    enum : int {
        IDC_RED = 61451,
        IDC_GREEN = 61452,
        IDC_BLUE = 61453,
        IDC_ADD_NODE = 61454,
        IDC_DELETE_NODE = 61455,
        IDC_SELECTION = 61456,
        IDC_CHANGE_COLOUR = 61457,
        IDC_DELETE_ALL = 61458,
        IDC_LOAD = 61459,
        IDC_SAVE = 61460,
    };

    // Where the grid sits in the dialog, and the colour of the dialog's face around the cells.
    static constexpr int kOrigin = 10;
    static constexpr BYTE kFace[3] = {240, 240, 240};

    explicit CDialogPalette(CDialog* parent = nullptr);

    // The picker: editing off, the dialog's palette a copy of the given one, run modally; returns
    // IDOK or IDCANCEL. The given palette is never changed.
    INT_PTR ChooseIndex(const CColorPalette& palette);
    // The selected entry, the colour index that the callers store on IDOK.
    int GetSelection() const { return m_nSelected; }

    // Colours of the entries from the palette, trunc(0.5 + 255 x component), and the key flags at the
    // key positions. An empty palette leaves the colours as they are.
    void RebuildRamp();
    void UpdateButtons();

    // What the edit buttons allow for the selected entry (a key entry has its key flag set).
    bool CanAddNode() const;
    bool CanChangeColour() const;
    bool CanDeleteNode() const;
    bool CanDeleteAllNodes() const;

    // The bitmap of the grid and the strip, made at the start: black and white key points first when
    // the palette has none and editing is on.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A cell chosen in the grid: the selected entry with its number and colour in the edits.
    void SelectEntry(int entry);
    // A click at (x, y) of the dialog: the entry of the cell under it is selected.
    void OnLButtonDown(int x, int y);

    // Every cell, then the ramp strip below the grid, into the bitmap.
    void DrawPalette();
    // The cell of entry 16 row + column: outlined red for a key entry, white inside when selected.
    void DrawCell(int column, int row);
    // The bitmap that the dialog shows at (kOrigin, kOrigin): 16 (gap + width) by 16 (gap + height) + 30.
    const CTextureImage& GetBitmap() const { return m_Bitmap; }
    // Red, green and blue of the bitmap's pixel (x, y), y counted from the top (black outside it).
    void GetBitmapPixel(int x, int y, BYTE rgb[3]) const;
    // The controls' tooltip texts.
    static const std::vector<std::pair<int, const char*>>& GetTooltips();
    void OnAddNode();
    void OnDeleteNode();
    void OnChangeColour();
    void OnDeleteAllNodes();
    void OnLoad();
    void OnSave();

    CColorPalette& GetPalette() { return m_Palette; }
    PaletteTable GetTable() const;
    int IsEditing() const { return m_bEditing; }
    void SetEditing(int editing) { m_bEditing = editing; }

    int m_KeyFlags[256];
    int m_nGap = 2;
    int m_nHeight = 20;
    int m_nWidth = 20;
    int m_nPrevCol = 0;
    int m_nPrevRow = 0;
    int m_bEditing = 1;
    BYTE m_Red[256];
    BYTE m_Green[256];
    BYTE m_Blue[256];
    int m_nSelected = 0;
    CButton m_btnDeleteAll;
    CButton m_btnDelete;
    CButton m_btnChangeColour;
    CButton m_btnAdd;
    CString m_strBlue;
    CString m_strGreen;
    CString m_strRed;
    CColorPalette m_Palette;
    CTextureImage m_Bitmap;

private:
    bool IsKeyEntry() const { return m_KeyFlags[m_nSelected] == 1; }
    void ShowEntryColour(int entry);
    // After an edit button that acted: the ramp again, drawn, and the edits of the selected entry.
    void AfterEdit();
    void FillRect(int left, int top, int right, int bottom, const BYTE rgb[3]);
    // A rectangle with its right and bottom edges: the outline, then the inside filled.
    void DrawRectangle(int left, int top, int right, int bottom, const BYTE outline[3], const BYTE fill[3]);
};

// The colour the model table holds for an index of the palette: trunc(0.5 + 255 x component) of the
// palette's colour there; black for an empty palette.
platform::RgbColor PaletteEntryColour(const CColorPalette& palette, int index);

// The picker on the palette: true with the chosen entry in index on OK; index unchanged on Cancel.
bool PickColourIndex(const CColorPalette& palette, int& index, CDialog* parent = nullptr);
