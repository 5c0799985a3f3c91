// CDlgViewOptions: how the model view shows the entity categories (visibility, labels, colour), the
// background, the line width and the label font. It edits a copy of the document's view options;
// OK and Apply write the copy back (Apply posts the options-changed message to the view and keeps
// the dialog open, so a later Cancel keeps what was applied).
#pragma once

#include "gui/analysis/palette.h"
#include "gui/document/display_options.h"
#include "gui/document/doc_view.h"
#include "platform/dialog/dialog.h"

class CDlgViewOptions : public CDialog {
public:
    enum : UINT { IDD = 185 };
    enum : int {
        IDC_APPLY = 3,
        IDC_LIST = 1129,
        IDC_VISIBILITY = 1130,
        IDC_LABEL = 1131,
        IDC_LINE_THICKNESS = 1155,
        IDC_COLOUR = 1371,
        IDC_BACKGROUND = 1372,
        IDC_FONT = 1377,
    };

    // Colours are indices of the view's model palette, chosen with the index colour selector.
    explicit CDlgViewOptions(const CColorPalette& modelPalette, CDialog* parent = nullptr)
        : CDialog(IDD, parent), m_ModelPalette(modelPalette) {}

    // Runs the dialog on a copy of the options; copies it back on IDOK. Returns the result.
    INT_PTR EditOptions(CViewOptions& options, CDocView* view);

    void DoDataExchange(CDataExchange* pDX) override;
    // Lists the entity names and shows the first.
    void OnShowWindow(BOOL show, UINT status) override;
    void ShowSelection();
    void OnSelchangeList() { ShowSelection(); }
    void OnVisibility();
    void OnLabel();
    void OnColour();
    void OnBackground();
    void OnFont();
    void OnApply();
    // The fill of the owner-drawn colour buttons: the model-table colour of the selected entity's
    // index (IDC_COLOUR) or of the background index (IDC_BACKGROUND).
    platform::RgbColor GetButtonColour(int id) const;

    CDocView* m_pView = nullptr;
    int m_bLabel = 0;
    int m_bVisibility = 0;
    CString m_strSelected;
    float m_fLineThickness = 0.0f;
    CViewOptions m_Options;
    CViewOptions* m_pDocOptions = nullptr;
    CListBox m_List;

private:
    // The entity of the selected row; none without a selection.
    CViewOptions::CEntity* SelectedEntity();
    const CViewOptions::CEntity* SelectedEntity() const {
        return const_cast<CDlgViewOptions*>(this)->SelectedEntity();
    }
    const CColorPalette& m_ModelPalette;
};
