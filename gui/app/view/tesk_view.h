// CTeskView: the view of the application's document: the model view with its commands (zoom,
// mouse modes, viewpoints, shading, results display, copy, image export) and its answers to the
// document (change notices, posted commands, fitting).
#pragma once

#include "gui/app/view/tesk_gl_view.h"
#include "gui/document/doc_view.h"

class CTeskView : public CTeskGLView, public CDocView {
public:
    explicit CTeskView(HTickSource clock = HSystemTickCount);
    ~CTeskView() override = default;

    // The framework's initial update (at start, after File/New and File/Open): the display lists
    // again, then WM_OPEN_DEFAULT_EXAMPLE posted to the frame.
    void OnInitialUpdate();
    void SetFrame(CMessageTarget* frame) { m_pFrame = frame; }

    // CDocView.
    void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnUpdate(CDocView* sender, LPARAM hint) override;
    void ZoomAll() override { CTeskGLView::ZoomAll(); }

    // Toggles the results display and rebuilds the lists (Results/Show, the examples bar's Show).
    void OnResultsShow();
    // View/Options...: the view options dialog on the document's options, with this view the target
    // of its Apply; on OK the options-changed message to this view.
    void OnViewOptions();
    // View/Layers: the layers prepared, then the layers dialog; on OK the scene is rebuilt.
    void OnViewLayers();
    // View/Clip Plane...: the clip plane dialog on the scene's plane, its answer applied on OK.
    void OnViewClipPlane();
    // Asks for a BMP file and saves the view's image in it.
    void OnFileExportBmp();
    // Asks for an AVI file and records one frame a result set into it; the current step comes back.
    // "Not enough steps to generate AVI." with fewer than two result sets.
    void OnFileExportAvi();
    // What the clip-plane command does with the dialog's answer: when enabled, the plane through
    // the point with the unit normal, the lists again and the view turned to look along the normal;
    // the enabled switch is stored either way.
    void SetClipPlane(const Math3d::M3d& point, const Math3d::M3d& normal, int enabled);

private:
    void ToggleMouseMode(int mode);
    void RebuildAndRepaint();

    CMessageTarget* m_pFrame = nullptr;
};
