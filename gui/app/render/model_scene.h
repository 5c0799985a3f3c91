// CModelScene: what the model view draws of the document. The model is compiled into display lists
// when something changes and replayed every frame; the workplane, the coordinate axes and the titles
// are drawn directly each frame from the document's current settings.
//
// This scene shows the model's extent as the edges of the document's model box in the element list;
// the workplane, the axes and the titles are drawn as the finished scene draws them.
#pragma once

#include "gui/math/math3d.h"

class CTeskDoc;
class CTeskGLView;

class CModelScene {
public:
    // Consecutive display lists reserved for the scene, and the offsets it compiles.
    static constexpr int ListCount = 400;
    static constexpr int ElementList = 8;
    // The most grid steps a side of the workplane, and a quarter of its square in all.
    static constexpr int MaxGridSteps = 2000;

    explicit CModelScene(CTeskGLView* view) : m_pView(view) {}
    CModelScene(const CModelScene&) = delete;
    CModelScene& operator=(const CModelScene&) = delete;

    void SetDocument(CTeskDoc* document) { m_pDocument = document; }
    CTeskDoc* GetDocument() const { return m_pDocument; }

    // Reserves the scene's lists in the view's rendering context (once the context exists).
    void AllocateLists();
    unsigned GetListBase() const { return m_nListBase; }
    // Recompiles the lists from the document; nothing without lists.
    void BuildDisplayLists();
    // The frame's drawing with the model projection set up.
    void Render();
    // Overlay drawing in pixel coordinates (origin top left, y down).
    void DrawTitles();
    void DrawLegend(int colourCount);

    void DrawWorkplane();
    void DrawCoordinateAxes();
    // Arrows from the origin along the three axes, scaled to keep their size on the screen, with the
    // three texts at their ends.
    void DrawTriad(const Math3d::M3d& origin, const Math3d::M3d axes[3], const char* const texts[3]);

    int m_bShading = 0;
    int m_bBoundaryFacesOnly = 1;
    int m_bResultsShown = 0;
    int m_bClipPlane = 0;
    // The clip plane a x + b y + c z + d = 0 as a, b, c, d; points with a positive left side stay.
    double m_ClipPlane[4] = {0, 0, -1, 0};

private:
    bool IsVisible(const char* entity) const;
    void CompileModelBox();

    CTeskGLView* m_pView;
    CTeskDoc* m_pDocument = nullptr;
    unsigned m_nListBase = 0;
};
