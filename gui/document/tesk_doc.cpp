#include "gui/document/tesk_doc.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTeskDoc, CFEMDoc)

CTeskDoc::CTeskDoc() : COXUndo(10, 0x8000, 1) {}

void CTeskDoc::Serialize(CArchive& ar) {
    CFEMDoc::Serialize(ar);
    if (ar.IsStoring()) {
        ar << GetTitle() << m_bUndoEnabled;
    } else {
        CString title;
        int undoEnabled = 0;
        ar >> title >> undoEnabled;
        SetTitle(title);
        m_bUndoEnabled = undoEnabled;
    }
}

void CTeskDoc::DeleteContents() {
    CFEMDoc::DeleteContents();
}

BOOL CTeskDoc::OnNewDocument() {
    if (!CFEMDoc::OnNewDocument())
        return FALSE;
    m_bUndoEnabled = 1;
    m_Workplane.SetFromPoints(Math3d::M3d(0, 0, 0), Math3d::M3d(1, 0, 0), Math3d::M3d(0, 1, 0));
    for (CDocView* view : m_Views)
        view->ZoomAll();
    return TRUE;
}

BOOL CTeskDoc::OnOpenDocument(const char* pathName) {
    if (!CFEMDoc::OnOpenDocument(pathName))
        return FALSE;
    SaveState("");
    if (!m_Views.empty())
        m_Views.front()->PostMessage(WM_COMMAND, ID_VIEW_ZOOM_ALL, 0);
    return TRUE;
}

int CTeskDoc::DocumentChanged(const char* description) {
    CFEMDoc::DocumentChanged(description);
    if (m_nNotify) {
        for (CDocView* view : m_Views) {
            view->PostMessage(WM_DOCUMENT_CHANGED, 0, 0);
            UpdateAllViews(nullptr, 0);
        }
    }
    if (m_bUndoEnabled)
        SaveState(description);
    return 0;
}

void CTeskDoc::AddView(CDocView* view) {
    if (view && std::find(m_Views.begin(), m_Views.end(), view) == m_Views.end())
        m_Views.push_back(view);
}

void CTeskDoc::RemoveView(CDocView* view) {
    m_Views.erase(std::remove(m_Views.begin(), m_Views.end(), view), m_Views.end());
}

void CTeskDoc::UpdateAllViews(CDocView* sender, LPARAM hint) {
    for (CDocView* view : m_Views)
        if (view != sender)
            view->OnUpdate(sender, hint);
}
