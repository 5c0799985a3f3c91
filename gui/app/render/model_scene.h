// CModelScene: what a model view draws of its document. The geometry, the mesh, their labels and the
// current result step (contours, deformed shape, vectors) are compiled into display lists whenever
// something changes and replayed every frame, mirrored for a planar symmetry and cut by the clip
// plane; constraints, loads, the clip plane's section, the workplane, the axes, the titles and the
// legend are drawn directly each frame from the document's current settings. Colours are indices of
// the view's palette: 0 to 24 fixed colours, 25 to 255 the entity colours, 256 to 511 the result
// scale from low to high.
#pragma once

#include "gui/app/render/scene_results.h"
#include "gui/app/render/scene_sections.h"
#include "gui/math/math3d.h"

#include <string>
#include <vector>

class CGeoCurve;
class CMeshElem;
class CMeshEntity;
class CScreenProjection;
class StructLoad;
class CTeskDoc;
class CSceneTarget;
namespace platform {
class GL;
}

class CModelScene {
public:
    // Consecutive display lists reserved for the scene, and the offsets it compiles.
    static constexpr int ListCount = 400;
    // The most grid steps a side of the workplane, and a quarter of its square in all.
    static constexpr int MaxGridSteps = 2000;
    enum ListOffset {
        PointList = 0,
        CurveList = 1,
        SurfaceList = 2,
        PointLabelList = 3,
        CurveLabelList = 4,
        NodeList = 6,
        MeshEdgeList = 7,
        ElementList = 8,
        SurfaceLabelList = 9,
        NodeLabelList = 10,
        ElementLabelList = 11,
        BeamOrientationList = 14,
        VectorList = 18,
        SectionList = 19,
    };

    // The scene draws on the target (not owned).
    explicit CModelScene(CSceneTarget* target) : m_pTarget(target) {}
    CModelScene(const CModelScene&) = delete;
    CModelScene& operator=(const CModelScene&) = delete;

    void SetDocument(CTeskDoc* document) { m_pDocument = document; }
    CTeskDoc* GetDocument() const { return m_pDocument; }

    // Reserves the scene's lists in the target's rendering context (once the context exists).
    void AllocateLists();
    unsigned GetListBase() const { return m_nListBase; }
    unsigned GetList(int offset) const { return m_nListBase + static_cast<unsigned>(offset); }

    // Recompiles every list from the document; nothing without lists.
    void BuildDisplayLists();
    // The frame's drawing with the model projection set up: the result state, then DrawFrame.
    void Render();
    int DrawFrame();
    // Overlay drawing in pixel coordinates (origin top left, y down).
    void DrawTitles();
    void DrawLegend(int colourCount);

    // The result state of the current step (also before every frame).
    void PrepareResults();
    const CSceneResults& GetResults() const { return m_Results; }
    // The node's position moved by its displacement while the deformed shape is shown.
    Math3d::M3d DeformedPosition(int nodeId, const Math3d::M3d& position) const;

    // Directly drawn each frame.
    void DrawConstraints();
    void DrawConstraintLabels();
    void DrawLoads();
    void DrawWorkplane();
    void DrawCoordinateAxes();
    // The clip plane's section (and its mirrored copies) with its contour.
    void DrawSections();
    void DrawSectionMesh(const CMesh3D& mesh);

    // Glyphs.
    void DrawCurve(const CGeoCurve& curve, float lineWidth, int colour);
    // Lines from start to tip with a head of four strokes, headFraction of the length long.
    void DrawLineArrow(const Math3d::M3d& start, const Math3d::M3d& tip, double headFraction);
    // A shaft with one to three cones at its tip, and its label.
    void DrawLoadArrow(const Math3d::M3d& start, const Math3d::M3d& vector, float lineWidth, int heads,
                       bool large, const char* label, bool showLabel);
    // Arrows from the origin along the three axes, scaled to keep their size on the screen, with the
    // three texts at their ends.
    void DrawTriad(const Math3d::M3d& origin, const Math3d::M3d axes[3], const char* const texts[3]);
    // The world distance from the near top-left to the far bottom-right pixel of the view.
    double GetViewDiagonal();

    // A label's box on the screen in pixels (origin top left, y down), right and bottom excluded.
    struct SLabelBox {
        int left, top, right, bottom;
    };
    // The boxes of the labels the last frame drew.
    const std::vector<SLabelBox>& GetDrawnLabels() const { return m_DrawnLabels; }
    // The side in pixels of a cell of the labels' occupancy grid.
    static constexpr int LabelCell = 4;

    int m_bOrientationTicks = 1;
    int m_bShading = 0;
    int m_bBoundaryFacesOnly = 1;
    int m_bResultsShown = 0;
    int m_bClipPlane = 0;
    // The clip plane a x + b y + c z + d = 0 as a, b, c, d; points with a positive left side stay.
    double m_ClipPlane[4] = {0, 0, -1, 0};

private:
    platform::GL& GL() const;
    bool IsVisible(const char* entity) const;
    bool IsLabelled(const char* entity) const;
    // An entity's layer is visible (a layer the table does not hold hides nothing).
    bool IsLayerVisible(int layer) const;
    bool IsShown(const CMeshEntity& entity) const;
    // Contours are drawn: results shown, contour plot on and a contour quantity found.
    bool HasContour() const;
    CPlane3D ClipPlane() const;
    void Vertex(const Math3d::M3d& p);
    // The text at the raster position, in the target's font.
    void Text(const char* text);
    void Label(const Math3d::M3d& at, const char* text);
    void Compile(int offset, void (CModelScene::*compile)());
    // The labels of the categories that are labelled, drawn where they can be read: a label whose
    // box would overlap one drawn before it in this frame is left out (a screen-space occupancy grid
    // of the boxes), so zooming in shows more of them.
    void DrawLabels();
    // The frame's occupancy grid emptied, of the viewport's size.
    void ResetLabelGrid();
    // Whether a label of the text with its raster position at pixel (x, y) (from the top left) can
    // be read: its box inside the view and clear of every box placed before in this frame; a label
    // that can is placed (its cells taken).
    bool PlaceLabel(double x, double y, const char* text);

    // Calls draw for each geometry entity of class T in a visible layer, in the geometry's order.
    template <class T, class F> void ForEachGeometry(F draw) const;
    // The lists.
    void CompileElements();
    void CompileVectors();
    void CompilePoints();
    void CompileCurves();
    void CompileSurfaces();
    void CompilePointLabels();
    void CompileCurveLabels();
    void CompileSurfaceLabels();
    void CompileNodes();
    void CompileNodeLabels();
    void CompileMeshEdges();
    void CompileElementLabels();
    void CompileBeamOrientations();
    void CompileSectionList();
    // The element passes.
    void DrawBeamElements(bool mainPass);
    void DrawBeamElement(const CMeshElem& element, bool contour, bool deformed);
    // One pass over the elements of the selection type in visible layers: the pass's state, then
    // draw(element, contour) for each.
    template <class F> void DrawFacePass(int type, bool outline, bool deformed, int fillColour, F draw);
    void DrawPlaneElements(bool outline, bool deformed);
    void DrawSolidElements(bool outline, bool deformed);
    void DrawElementFace(int faceId, bool outline, bool contour, bool deformed);
    void DrawFace(const int nodes[], int count, bool outline, bool contour, bool deformed);
    // Where a pressure load's arrow ends on its element side, and the arrow; false when the side
    // does not exist.
    bool PressureArrow(const StructLoad& load, double unit, Math3d::M3d& base, Math3d::M3d& force) const;
    // The segments of a line arrow inside the caller's GL_LINES block.
    void LineArrowSegments(const Math3d::M3d& start, const Math3d::M3d& tip, double headFraction);
    // A triangle of size pixels with its apex at the point, whatever the zoom; the three vertices
    // of one centred on the point, apex up, inside the caller's block. Through a projection read
    // once for all the points of the frame.
    void DrawSupportTriangle(const CScreenProjection& screen, const Math3d::M3d& point, int size);
    void DrawMarkerTriangle(const CScreenProjection& screen, const Math3d::M3d& point, int size);
    // Replays the elements and vectors, and their mirrored copies.
    void DrawResultLists();
    // Calls the function for each mirror switched on under a planar symmetry, its signs applied.
    template <class F> void ForEachMirror(F draw);

    CSceneTarget* m_pTarget;
    CTeskDoc* m_pDocument = nullptr;
    unsigned m_nListBase = 0;
    CSceneResults m_Results;
    CSceneSections m_Sections;
    bool m_bFaceArrows = false; // "Elements -> Orientation" while the element list is compiled
    // The labels of each label list as compiled (position and text), for the frame's own drawing.
    struct SLabel {
        Math3d::M3d at;
        std::string text;
    };
    std::vector<SLabel> m_Labels[ListCount];
    std::vector<SLabel>* m_pCollecting = nullptr;
    std::vector<SLabelBox> m_DrawnLabels;
    std::vector<unsigned char> m_LabelGrid;
    int m_nGridWidth = 0, m_nGridHeight = 0, m_nGridColumns = 0, m_nGridRows = 0;
};
