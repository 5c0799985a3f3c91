// CDlgLayers: visibility and colour of the layers. It edits a copy of the document's layer table;
// OK and Apply write the copy back (Apply posts the rebuild message to the view and keeps the dialog
// open).
#pragma once

#include "gui/analysis/palette.h"
#include "gui/document/doc_view.h"
#include "gui/model/layers.h"
#include "platform/dialog/dialog.h"

class CDlgLayers : public CDialog {
public:
    enum : UINT { IDD = 304 };
    enum : int { IDC_APPLY = 3, IDC_COLOUR = 1371, IDC_LIST = 1468, IDC_VISIBILITY = 1469 };

    explicit CDlgLayers(const CColorPalette& modelPalette, CDialog* parent = nullptr)
        : CDialog(IDD, parent), m_ModelPalette(modelPalette) {}

    // Runs the dialog on a copy of the table; copies it back on IDOK. Returns the result.
    INT_PTR EditLayers(CLayers& layers, CDocView* view);

    void DoDataExchange(CDataExchange* pDX) override;
    // Lists the layer names and shows the first.
    void OnShowWindow(BOOL show, UINT status) override;
    void ShowSelection();
    void OnSelchangeList() { ShowSelection(); }
    void OnVisibility();
    void OnColour();
    void OnApply();
    // The fill of the owner-drawn colour button (black without a selection).
    platform::RgbColor GetButtonColour() const;

    CDocView* m_pView = nullptr;
    CListBox m_List;
    int m_bVisible = 0;
    CLayers m_Layers;
    CLayers* m_pDocLayers = nullptr;

private:
    CLayers::CLayer* SelectedLayer();
    const CLayers::CLayer* SelectedLayer() const { return const_cast<CDlgLayers*>(this)->SelectedLayer(); }
    const CColorPalette& m_ModelPalette;
};
