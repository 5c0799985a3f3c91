#include "gui/app/render/model_scene.h"

#include "gui/app/tesk_doc.h"
#include "gui/app/view/tesk_gl_view.h"

#include <cmath>

using Math3d::M3d;

bool CModelScene::IsVisible(const char* entity) const {
    return m_pDocument && m_pDocument->m_ViewOptions.m_Entities.GetEntity(entity).m_bVisible != 0;
}

void CModelScene::AllocateLists() {
    if (m_nListBase == 0 && m_pView->MakeCurrent())
        m_nListBase = m_pView->GetGL()->GenLists(ListCount);
}

void CModelScene::BuildDisplayLists() {
    if (m_nListBase == 0 || !m_pDocument || !m_pView->MakeCurrent())
        return;
    CompileModelBox();
}

// The twelve edges of the document's model box in the contrast colour.
void CModelScene::CompileModelBox() {
    platform::GL& gl = *m_pView->GetGL();
    const Math3d::M3Box& box = m_pDocument->m_ModelBox;
    gl.NewList(m_nListBase + ElementList, GL_COMPILE);
    if (box.GetSize() != M3d(0, 0, 0)) {
        gl.Index(m_pView->GetContrastColour());
        gl.Begin(GL_LINES);
        for (int corner = 0; corner < 8; ++corner)
            for (int axis = 0; axis < 3; ++axis) {
                if (corner & (1 << axis))
                    continue;
                const int other = corner | (1 << axis);
                for (const int c : {corner, other})
                    gl.Vertex3d(c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y,
                                c & 4 ? box.max.z : box.min.z);
            }
        gl.End();
    }
    gl.EndList();
}

void CModelScene::Render() {
    if (!m_pDocument || !m_pView->MakeCurrent())
        return;
    platform::GL& gl = *m_pView->GetGL();
    if (m_bClipPlane) {
        gl.Enable(GL_CLIP_PLANE0);
        gl.ClipPlane(GL_CLIP_PLANE0, m_ClipPlane);
    }
    if (m_nListBase != 0 && IsVisible("Elements"))
        gl.CallList(m_nListBase + ElementList);
    gl.Disable(GL_CLIP_PLANE0);
    if (IsVisible("Workplane"))
        DrawWorkplane();
    if (IsVisible("Coordinate axes"))
        DrawCoordinateAxes();
}

void CModelScene::DrawTitles() {
    if (!m_pDocument || !m_pView->MakeCurrent())
        return;
    platform::GL& gl = *m_pView->GetGL();
    gl.Disable(GL_DEPTH_TEST);
    gl.Index(m_pView->GetContrastColour());
    if (!m_bResultsShown) {
        static const char title[] = "Finite element model";
        gl.RasterPos2d(10, 20);
        gl.ListBase(m_pView->GetFontBase());
        gl.CallLists(reinterpret_cast<const unsigned char*>(title), sizeof title - 1);
    }
}

void CModelScene::DrawLegend(int) {}

void CModelScene::DrawWorkplane() {
    platform::GL& gl = *m_pView->GetGL();
    const CWorkplane& plane = m_pDocument->m_Workplane;
    const M3d o = plane.m_Frame.GetOrigin();
    const M3d u = plane.m_Frame.GetAxisX(), v = plane.m_Frame.GetAxisY(), w = plane.m_Frame.GetAxisZ();
    auto at = [&](double a, double b) { return o + u * a + v * b; };
    auto vertex = [&gl](const M3d& p) { gl.Vertex3d(p.x, p.y, p.z); };
    gl.Index(3);
    gl.LineWidth(1);
    gl.Begin(GL_LINE_LOOP);
    vertex(at(plane.m_dMinX, plane.m_dMinY));
    vertex(at(plane.m_dMaxX, plane.m_dMinY));
    vertex(at(plane.m_dMaxX, plane.m_dMaxY));
    vertex(at(plane.m_dMinX, plane.m_dMaxY));
    gl.End();
    // The interior grid points. A step that is not positive gives none, and so does a grid too fine
    // to see (the grid dialog takes steps down to 1e-6, which would be millions of points a side).
    const auto steps = [](double from, double to, double step) {
        const double n = step > 0.0 ? std::trunc((to - from) / step) : 0.0;
        return n > 0.0 && n <= MaxGridSteps ? static_cast<int>(n) : 0;
    };
    int nu = steps(plane.m_dMinX, plane.m_dMaxX, plane.m_dStepX);
    int nv = steps(plane.m_dMinY, plane.m_dMaxY, plane.m_dStepY);
    if (static_cast<long long>(nu) * nv > static_cast<long long>(MaxGridSteps) * MaxGridSteps / 4)
        nu = nv = 0;
    gl.PointSize(1);
    gl.Begin(GL_POINTS);
    for (int i = 1; i < nu; ++i)
        for (int j = 1; j < nv; ++j)
            vertex(at(plane.m_dMinX + i * plane.m_dStepX, plane.m_dMinY + j * plane.m_dStepY));
    gl.End();
    const M3d axes[3] = {u, v, w};
    const char* const texts[3] = {" U", " V", " W"};
    DrawTriad(o, axes, texts);
}

void CModelScene::DrawCoordinateAxes() {
    platform::GL& gl = *m_pView->GetGL();
    gl.Index(m_pView->GetContrastColour());
    gl.LineWidth(m_pDocument->m_ViewOptions.m_fLineWidth);
    const int width = m_pView->GetWidth(), height = m_pView->GetHeight();
    const int h = static_cast<int>(0.05 * std::sqrt(double(width) * width + double(height) * height));
    M3d origin;
    if (!m_pView->UnProject(h, height - h, 0.5, origin.x, origin.y, origin.z))
        return;
    const M3d axes[3] = {M3d(1, 0, 0), M3d(0, 1, 0), M3d(0, 0, 1)};
    const char* const texts[3] = {" X", " Y", " Z"};
    DrawTriad(origin, axes, texts);
}

void CModelScene::DrawTriad(const M3d& origin, const M3d axes[3], const char* const texts[3]) {
    const int width = m_pView->GetWidth(), height = m_pView->GetHeight();
    const double length = 0.06 * std::sqrt(double(width) * width + double(height) * height) *
                          m_pView->m_Camera.m_camera.m_currentScale;
    for (int k = 0; k < 3; ++k) {
        const M3d end = origin + axes[k] * length;
        DrawArrow3D(*m_pView->GetGL(), origin, end, 0.125, 0.25);
        m_pView->DrawText3D(end.x, end.y, end.z, texts[k]);
    }
}
