// CTeskDoc: the application's document. The model and its operations are CFEMDoc's; this class adds
// the display settings that travel with the document, whole-document undo snapshots, the title and
// the undo flag at the end of the document file, and the change hook that tells the views to rebuild
// after every model edit.
#pragma once

#include "gui/document/custom_view.h"
#include "gui/document/display_options.h"
#include "gui/document/doc_view.h"
#include "gui/document/undo.h"
#include "gui/model/fem_doc.h"

#include <vector>

class CTeskDoc : public CFEMDoc, public COXUndo {
    DECLARE_DYNCREATE(CTeskDoc)
public:
    CTeskDoc();
    ~CTeskDoc() override = default;

    // The model document's stream, then the title (archived string) and the undo-enabled flag
    // (int32). Loading sets the title and the flag only when both were read.
    void Serialize(CArchive& ar) override;
    void DeleteContents() override;
    // A new model document, undo enabled, the workplane the world's XY plane, every view fitted.
    BOOL OnNewDocument() override;
    // Reads the file, takes one snapshot without description (whatever the undo flag) and posts
    // View/Zoom/All to the first view.
    BOOL OnOpenDocument(const char* pathName) override;
    // Marks the document modified; with the notify flag set posts WM_DOCUMENT_CHANGED to each view
    // and updates the views; with undo enabled takes a snapshot labelled with the description.
    // Returns 0.
    int DocumentChanged(const char* description) override;

    // The views of the document, in the order they were attached (not owned).
    void AddView(CDocView* view);
    void RemoveView(CDocView* view);
    const std::vector<CDocView*>& GetViews() const { return m_Views; }
    // The framework's update of every view but the sender.
    void UpdateAllViews(CDocView* sender, LPARAM hint = 0);

    CWorkplane m_Workplane;
    CViewOptions m_ViewOptions;
    CResultOptions m_ResultOptions;
    CCustomViewCollection m_CustomViews;
    int m_bUndoEnabled = 0;

private:
    std::vector<CDocView*> m_Views;
};
