#include "gui/app/view/tesk_gl_view.h"

#include "gui/document/app_messages.h"
#include "gui/document/resource.h"
#include "gui/document/tesk_doc.h"
#include "gui/math/camera2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

using Math3d::M3d;

namespace {

struct Rgb {
    int r, g, b;
};

// The fixed model colours of indices 0 to 24.
constexpr Rgb kFixedColours[25] = {
    {0, 0, 0},       {42, 42, 42},    {84, 84, 84},  {128, 128, 128}, {170, 170, 170},
    {212, 212, 212}, {255, 255, 255}, {0, 255, 255}, {255, 0, 255},   {255, 128, 0},
    {255, 128, 128}, {255, 0, 128},   {128, 255, 0}, {128, 255, 128}, {0, 255, 128},
    {128, 128, 255}, {0, 128, 255},   {128, 0, 255}, {64, 64, 64},    {32, 32, 32},
    {64, 128, 255},  {64, 128, 255},  {128, 0, 64},  {64, 255, 64},   {255, 32, 32},
};

// The ten key colours of the model and the result scales.
constexpr Rgb kKeyColours[10] = {
    {84, 84, 84}, {84, 252, 252}, {84, 84, 252}, {0, 0, 168},   {84, 253, 84},
    {5, 120, 5},  {252, 252, 84}, {168, 0, 168}, {252, 84, 84}, {168, 0, 0},
};

void AddKey(CColorPalette& palette, unsigned position, const Rgb& c) {
    palette.AddKeyPoint(position, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

unsigned char ToByte(double component) {
    return static_cast<unsigned char>(std::clamp(std::trunc(0.5 + 255.0 * component), 0.0, 255.0));
}

int SquaredDistance(const platform::PaletteEntry& a, const platform::PaletteEntry& b) {
    const int dr = a.red - b.red, dg = a.green - b.green, db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

} // namespace

CTeskGLView::CTeskGLView(HTickSource clock) : COpenGLView(true, std::move(clock)), m_Scene(this) {
    for (unsigned i = 0; i < 25; ++i)
        AddKey(m_ModelPalette, i, kFixedColours[i]);
    for (int k = 0; k < 10; ++k) {
        AddKey(m_ModelPalette, 25u + static_cast<unsigned>(std::trunc(k / 9.0 * 230 + 0.5)), kKeyColours[k]);
        AddKey(m_ResultPalette, static_cast<unsigned>(std::trunc(k / 9.0 * 255 + 0.5)), kKeyColours[k]);
    }
    m_GreyPalette.AddKeyPoint(0, 0, 0, 0);
    m_GreyPalette.AddKeyPoint(255, 1, 1, 1);
    // The tables hold colours from the start, so the contrast colour and the dialogs' colour buttons
    // have them before the view has a rendering context.
    m_ModelTable = FillTable(m_ModelPalette);

    OnMessage(WM_VIEW_OPTIONS_CHANGED, [this](WPARAM, LPARAM) {
        RebuildFonts();
        UpdateContrastColour();
        m_Scene.BuildDisplayLists();
        Invalidate();
        return LRESULT(0);
    });
    OnMessage(WM_REBUILD_SCENE, [this](WPARAM, LPARAM) {
        m_Scene.BuildDisplayLists();
        Invalidate();
        return LRESULT(0);
    });
    OnCommand(ID_CANCEL_MOUSE_MODE, [this] {
        SetMouseMode(MouseNone);
        UpdateCursor();
        Invalidate();
    });
}

void CTeskGLView::SetDocument(CTeskDoc* document) {
    m_pDocument = document;
    m_Scene.SetDocument(document);
}

CTeskGLView::ColourTable CTeskGLView::FillTable(const CColorPalette& palette) {
    ColourTable table;
    const INT_PTR count = palette.m_Keys.GetSize();
    if (count == 0)
        return table;
    const unsigned first = palette.m_Keys[0].position;
    const unsigned last = palette.m_Keys[count - 1].position;
    for (unsigned p = first; p <= last && p - first < 256; ++p) {
        double r = 0, g = 0, b = 0;
        palette.GetColor(p, r, g, b);
        table[static_cast<int>(p - first)] = {ToByte(r), ToByte(g), ToByte(b)};
    }
    return table;
}

CTeskGLView::ColourTable CTeskGLView::BandTable(const ColourTable& source, int colours) {
    const unsigned n = static_cast<unsigned>(std::clamp(colours, 2, 256));
    ColourTable banded;
    for (unsigned i = 0; i < 256; ++i) {
        const unsigned k = i * n / 256;
        banded[static_cast<int>(i)] = source[static_cast<int>(k * 255 / (n - 1))];
    }
    return banded;
}

void CTeskGLView::InitGL() {
    m_ModelTable = FillTable(m_ModelPalette);
    m_ResultTable = FillTable(m_ResultPalette);
    m_GreyTable = FillTable(m_GreyPalette);
    const CResultOptions::CMisc defaults;
    const CResultOptions::CMisc& misc = m_pDocument ? m_pDocument->m_ResultOptions.m_Misc : defaults;
    const int colours = misc.m_nColors;
    m_BandedResultTable = BandTable(m_ResultTable, colours);
    m_BandedGreyTable = BandTable(m_GreyTable, colours);

    const bool grey = misc.m_nPalette == 1;
    const bool banded = colours != 256;
    const ColourTable& result =
        grey ? (banded ? m_BandedGreyTable : m_GreyTable) : (banded ? m_BandedResultTable : m_ResultTable);
    for (int i = 0; i < 256; ++i) {
        m_Staging[static_cast<std::size_t>(i)] = m_ModelTable[i];
        m_Staging[static_cast<std::size_t>(256 + i)] = result[misc.m_bInversePalette ? 255 - i : i];
    }
    if (MakeCurrent())
        m_pGL->SetPalette(m_Staging);
}

int CTeskGLView::OnCreate() {
    if (COpenGLView::OnCreate() == -1)
        return -1;
    m_Scene.AllocateLists();
    m_Scene.SetDocument(m_pDocument);
    RebuildFonts();
    UpdateContrastColour();
    // The window comes into being after the document's first update here, so the lists are built
    // now rather than at the next change.
    m_Scene.BuildDisplayLists();
    return 0;
}

void CTeskGLView::OnDraw() {
    if (m_pDocument) {
        const Math3d::M3Box box = m_pDocument->m_ModelBox;
        const double size = box.GetSize().Length();
        m_Camera.m_camera.m_depth = size == 0.0 ? 5.0 : 4.0 * size;
        m_Camera.m_modelCentre = box.GetCenter();
    }
    if (!MakeCurrent())
        return;
    m_pGL->ClearIndex(m_pDocument ? m_pDocument->m_ViewOptions.m_nBackground : 0);
    COpenGLView::OnDraw();
}

void CTeskGLView::DrawScene() {
    if (m_pDocument && m_pDocument->m_LoadData.GetSize() == 1)
        m_Scene.Render();
}

void CTeskGLView::DrawOverlay() {
    m_Scene.DrawTitles();
    if (m_Scene.m_bResultsShown && m_pDocument)
        m_Scene.DrawLegend(m_pDocument->m_ResultOptions.m_Misc.m_nColors);
}

void CTeskGLView::UpdateCursor() {
    if (!m_pWindow)
        return;
    UINT cursor = IDC_ARROW;
    switch (m_nMouseMode) {
    case MouseRotate:
        cursor = IDC_ROTATE;
        break;
    case MouseZoomBox:
        cursor = IDC_ZOOM_WINDOW;
        break;
    case MousePan:
        cursor = m_bButtonDown ? IDC_HAND_CLOSED : IDC_HAND_OPEN;
        break;
    default:
        break;
    }
    m_pWindow->SetCursor(cursor);
}

void CTeskGLView::FitModel() {
    if (!m_pDocument)
        return;
    const Math3d::M3Box& modelBox = m_pDocument->m_ModelBox;
    m_Camera.m_modelCentre = modelBox.GetCenter();
    Math3d::M3Box box = modelBox;
    if (box.GetSize() == M3d(0, 0, 0))
        box = Math3d::M3Box(M3d(-1, -1, -1), M3d(1, 1, 1));
    HCamera2D& camera = m_Camera.m_camera;
    camera.Animate(0.0);
    // The corners through the matrices that the orthographic set-up loads.
    Math3d::M4x4 modelView, projection;
    m_Camera.GetModelViewMatrix(modelView);
    if (!camera.GetProjectionMatrix(projection))
        return;
    double minX = std::numeric_limits<double>::max(), minY = minX;
    double maxX = std::numeric_limits<double>::lowest(), maxY = maxX;
    for (int corner = 0; corner < 8; ++corner) {
        const M3d p(corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                    corner & 4 ? box.max.z : box.min.z);
        M3d window;
        if (!HProjectPoint(modelView, projection, m_nWidth, m_nHeight, p, window))
            return;
        minX = std::min(minX, window.x);
        maxX = std::max(maxX, window.x);
        minY = std::min(minY, window.y);
        maxY = std::max(maxY, window.y);
    }
    const double marginX = 0.03 * (maxX - minX), marginY = 0.03 * (maxY - minY);
    minX -= marginX;
    maxX += marginX;
    minY -= marginY;
    maxY += marginY;
    // Window y runs upwards here and downwards in the zoom rectangle.
    camera.ZoomToRect(minX, m_nHeight - minY, maxX, m_nHeight - maxY);
    camera.Animate(0.0);
    Invalidate();
}

int CTeskGLView::TextWidth(const char* text) const {
    int width = 0;
    for (const char* p = text; p && *p; ++p)
        width += m_CharWidths[static_cast<unsigned char>(*p)];
    return width;
}

void CTeskGLView::RebuildFonts() {
    if (!m_pDocument)
        return;
    platform::GlyphFont font;
    // A second try when the first fails, as the font engine may not be ready at once.
    if (!platform::RasterizeFont(m_pDocument->m_ViewOptions.m_LabelFont, font) &&
        !platform::RasterizeFont(m_pDocument->m_ViewOptions.m_LabelFont, font))
        return;
    BuildFontLists(font);
    m_nTextAscent = font.ascent;
    m_nTextDescent = font.descent;
    m_CharWidths[0] = 0;
    for (int code = 1; code < 256; ++code)
        m_CharWidths[static_cast<std::size_t>(code)] =
            static_cast<int>(std::lround(font.glyphs[static_cast<std::size_t>(code)].advance));
}

void CTeskGLView::UpdateContrastColour() {
    const int background = m_pDocument ? std::clamp(m_pDocument->m_ViewOptions.m_nBackground, 0, 255) : 0;
    const platform::PaletteEntry& bg = m_ModelTable[background];
    int best = -1;
    for (int i = 0; i < 256; ++i) {
        const int d = SquaredDistance(m_ModelTable[i], bg);
        if (d > best) {
            best = d;
            m_nContrastColour = i;
        }
    }
}

void CTeskGLView::PrepareLayers() {
    if (!m_pDocument)
        return;
    CLayers& layers = m_pDocument->m_Layers;
    // Only the layer that is missing is added, so an existing layer's id is never entered twice.
    if (!layers.HasLayer(2))
        layers.AddLayer(CLayers::CLayer(2, "Solid"));
    if (!layers.HasLayer(3))
        layers.AddLayer(CLayers::CLayer(3, "Fluid"));
    CMeshData& mesh = m_pDocument->m_MeshData;
    for (INT_PTR i = 0; i < mesh.GetElementCount(); ++i) {
        CMeshElem* element = mesh.GetElement(i);
        element->m_nLayer = element->m_nProperty == 1 ? 2 : 3;
    }
}
