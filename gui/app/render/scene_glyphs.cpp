// What the scene draws directly each frame besides its lists, and the glyphs it shares: constraints
// with their support triangles and labels, loads with their arrows and temperature marks, the
// workplane, the coordinate axes, line arrows and axis triads.
#include "gui/app/render/model_scene.h"

#include "gui/app/render/arrow3d.h"
#include "gui/app/render/mesh_lookup.h"
#include "gui/app/render/scene_target.h"
#include "gui/document/tesk_doc.h"
#include "platform/gl/gl.h"

#include <cmath>
#include <numbers>
#include <string>

using Math3d::M3d;

namespace {

bool IsConstrained(const CMeshNode& node) {
    for (int k = 0; k < 6; ++k)
        if (node.m_nDofCodes[k] != 0)
            return true;
    return false;
}

// The numbers 1 to 11 of the codes that are 1, written one after the other.
std::string ConstraintText(const CMeshNode& node) {
    std::string text;
    for (int k = 0; k < CMeshNode::DofCount; ++k)
        if (node.m_nDofCodes[k] == 1)
            text += std::to_string(k + 1);
    return text;
}

} // namespace

// The view's projection read once for many points: window pixels with y downwards, as the view's
// own projection and unprojection give them.
class CScreenProjection {
public:
    explicit CScreenProjection(platform::GL& gl) : m_transform(gl.CurrentTransform()) {}
    bool Project(const M3d& p, double& x, double& y, double& z) const {
        if (!platform::GL::Project(m_transform, p.x, p.y, p.z, x, y, z))
            return false;
        y = m_transform.viewport[3] - y;
        return true;
    }
    // The centre of pixel (x, y) at depth z.
    bool UnProject(double x, double y, double z, M3d& p) const {
        return platform::GL::UnProject(m_transform, x + 0.5, m_transform.viewport[3] - y - 0.5, z, p.x, p.y,
                                       p.z);
    }
    // The three pixels at the offsets from the point's pixel, taken back into the world at the depth
    // given, or at the point's own when it is negative.
    bool Triangle(const M3d& point, const double offsets[3][2], double depth, M3d corners[3]) const {
        double x, y, z;
        if (!Project(point, x, y, z))
            return false;
        for (int k = 0; k < 3; ++k)
            if (!UnProject(x + offsets[k][0], y + offsets[k][1], depth < 0 ? z : depth, corners[k]))
                return false;
        return true;
    }

private:
    platform::GL::Transform m_transform;
};

double CModelScene::GetViewDiagonal() {
    const int width = m_pTarget->PixelWidth(), height = m_pTarget->PixelHeight();
    M3d nearCorner, farCorner;
    if (!m_pTarget->PixelToWorld(0, 0, 0, nearCorner) ||
        !m_pTarget->PixelToWorld(width - 1, height - 1, 1, farCorner))
        return 0.0;
    return Math3d::Distance(nearCorner, farCorner);
}

void CModelScene::DrawConstraints() {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    const CScreenProjection screen(gl);
    gl.Index(2);
    // Filled whatever polygon mode was set last.
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i) {
        const CMeshNode& node = *mesh.GetNode(i);
        if (IsShown(node) && IsConstrained(node))
            DrawSupportTriangle(screen, DeformedPosition(node.m_nID, node.m_Position), 10);
    }
}

void CModelScene::DrawSupportTriangle(const CScreenProjection& screen, const M3d& point, int size) {
    const double s = size;
    const double offsets[3][2] = {{-s, s}, {s, s}, {0, 0}};
    M3d corners[3];
    if (!screen.Triangle(point, offsets, -1, corners))
        return;
    GL().Begin(GL_TRIANGLES);
    for (const M3d& c : corners)
        Vertex(c);
    GL().End();
}

void CModelScene::DrawMarkerTriangle(const CScreenProjection& screen, const M3d& point, int size) {
    const double s = size;
    const double offsets[3][2] = {{0, -s}, {-s, s}, {s, s}};
    M3d corners[3];
    if (screen.Triangle(point, offsets, 0.5, corners))
        for (const M3d& c : corners)
            Vertex(c);
}

void CModelScene::DrawConstraintLabels() {
    platform::GL& gl = GL();
    const CMeshData& mesh = m_pDocument->m_MeshData;
    const CScreenProjection screen(gl);
    gl.Index(3);
    gl.BeginText();
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i) {
        const CMeshNode& node = *mesh.GetNode(i);
        if (!IsShown(node) || !IsConstrained(node))
            continue;
        double x, y, z;
        M3d at;
        // Only where it can be read: clear of the labels drawn before it in this frame.
        const std::string text = ConstraintText(node);
        if (screen.Project(DeformedPosition(node.m_nID, node.m_Position), x, y, z) &&
            PlaceLabel(x - 10, y + 20, text.c_str()) && screen.UnProject(x - 10, y + 20, z, at))
            Label(at, text.c_str());
    }
    gl.EndText();
}

void CModelScene::DrawLoads() {
    const CMeshData& mesh = m_pDocument->m_MeshData;
    CLoadData& loads = m_pDocument->m_LoadData;
    if (!loads.HasLoadSet(loads.GetCurrentSetId()))
        return;
    const HLoads& set = loads.GetCurrentLoadSet();
    const double unit = GetViewDiagonal() / 50;
    const CViewOptions::CEntities& entities = m_pDocument->m_ViewOptions.m_Entities;
    for (INT_PTR i = 0; i < set.m_Loads.GetSize(); ++i) {
        const StructLoad& load = set.m_Loads[i];
        if (CLoadData::IsNodalLoadType(load.m_nType)) {
            if (!mesh.HasNode(load.m_nEntity))
                continue;
            const CMeshNode& node = *mesh.GetNodeById(load.m_nEntity);
            const M3d start = DeformedPosition(node.m_nID, node.m_Position);
            // The components whose flags are set, as an arrow of the unit length.
            const auto arrow = [&](const double v[3], const int flags[3], const char* name, int heads,
                                   bool large) {
                const CViewOptions::CEntity& kind = entities.GetEntity(name);
                if (!kind.m_bVisible)
                    return;
                const M3d masked(flags[0] ? v[0] : 0, flags[1] ? v[1] : 0, flags[2] ? v[2] : 0);
                M3d direction = masked;
                direction.Normalize();
                CString label = load.m_strLabel;
                if (label.IsEmpty())
                    label.Format("%.3g", masked.Length());
                DrawLoadArrow(start, direction * unit, 2.0f, heads, large, label, kind.m_bLabel != 0);
            };
            if (load.m_nType == 1 && CLoadData::HasForce(load))
                arrow(load.m_dForce, load.m_nFlags, "Load -> Force", 1, false);
            if (load.m_nType == 1 && CLoadData::HasMoment(load))
                arrow(load.m_dMoment, load.m_nFlags + 3, "Load -> Moment", 2, false);
            if (load.m_nType == 2 && CLoadData::HasForce(load))
                arrow(load.m_dForce, load.m_nFlags, "Load -> Displacement", 1, true);
            if (load.m_nType == 2 && CLoadData::HasMoment(load))
                arrow(load.m_dMoment, load.m_nFlags + 3, "Load -> Rotation", 3, true);
        } else if (load.m_nType == StructLoad::TypeElementFace) {
            const CViewOptions::CEntity& kind = entities.GetEntity("Load -> Pressure");
            if (!kind.m_bVisible || !mesh.HasElement(load.m_nEntity))
                continue;
            M3d base, force;
            if (!PressureArrow(load, unit, base, force))
                continue;
            CString label = load.m_strLabel;
            if (label.IsEmpty())
                label.Format("%.3g", std::fabs(load.m_dForce[0]));
            DrawLoadArrow(base - force, force, 2.0f, 1, false, label, kind.m_bLabel != 0);
        }
    }
    // Temperatures: a triangle on each node, in front of the faces.
    if (set.m_NodalTemps.GetSize() == 0)
        return;
    platform::GL& gl = GL();
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    gl.PolygonOffset(0.17f, 1.0f);
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.Index(7);
    const CScreenProjection screen(gl);
    gl.Begin(GL_TRIANGLES);
    for (INT_PTR i = 0; i < set.m_NodalTemps.GetSize(); ++i) {
        const int id = set.m_NodalTemps[i].m_nID;
        if (mesh.HasNode(id))
            DrawMarkerTriangle(screen, DeformedPosition(id, mesh.GetNodeById(id)->m_Position), 10);
    }
    gl.End();
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}

bool CModelScene::PressureArrow(const StructLoad& load, double unit, M3d& base, M3d& force) const {
    const CMeshData& mesh = m_pDocument->m_MeshData;
    const CMeshElem& element = *mesh.GetElementById(load.m_nEntity);
    const int side = load.m_nFlags[0];
    if (side < 1 || side > 6)
        return false;
    const double p = load.m_dForce[0];
    const double sign = p > 0 ? 1.0 : p < 0 ? -1.0 : 0.0;
    int nodes[CMeshData::MaxElementNodes];
    int count = 0;
    if (element.m_nType == SEL_ELEM2D) {
        if (!ElementNodeIds(mesh, element, nodes, count))
            return false;
    } else if (element.m_nType == SEL_ELEM3D) {
        const auto& solid = static_cast<const CMeshElem3D&>(element);
        if (side > solid.m_nFaceCount || !mesh.HasFace(solid.m_nFaces[side - 1]) ||
            !FaceNodeIds(mesh, *mesh.GetFaceById(solid.m_nFaces[side - 1]), nodes, count))
            return false;
    } else {
        return false;
    }
    if (count < 4)
        return false;
    M3d c[4];
    for (int k = 0; k < 4; ++k) {
        if (!NodePosition(mesh, nodes[k], c[k]))
            return false;
        c[k] = DeformedPosition(nodes[k], c[k]);
    }
    const auto at = [&](int k) { return c[((k % 4) + 4) % 4]; };
    if (element.m_nType == SEL_ELEM2D && side >= 3) {
        // Edge side - 3 from corner k to corner k + 1, pushed along the element's own direction.
        const int k = side - 3;
        base = (at(k) + at(k + 1)) * 0.5;
        M3d direction = (at(k + 1) - at(k + 2)) + (at(k) - at(k + 3));
        direction.Normalize();
        force = direction * (unit * -0.5 * sign);
        return true;
    }
    M3d normal;
    for (int k = 0; k < 4; ++k)
        normal += Math3d::Cross(at(k + 1) - at(k), at(k - 1) - at(k));
    normal.Normalize();
    base = (c[0] + c[1] + c[2] + c[3]) * 0.25;
    const double towards = element.m_nType == SEL_ELEM2D && side == 1 ? 0.5 : -0.5;
    force = normal * (unit * towards * sign);
    return true;
}

void CModelScene::DrawLoadArrow(const M3d& start, const M3d& vector, float lineWidth, int heads, bool large,
                                const char* label, bool showLabel) {
    platform::GL& gl = GL();
    const double length = vector.Length();
    const int facets = large ? 8 : 4;
    const double headFraction = large ? 0.05 : 0.2;
    const double radius = (large ? 0.1 : 0.0625) * length;
    const M3d tip = start + vector;
    gl.Index(9);
    gl.LineWidth(lineWidth);
    gl.Begin(GL_LINES);
    Vertex(start);
    Vertex(tip);
    gl.End();
    M3d r = Math3d::Cross(M3d(1, 0, 0), vector);
    if (r.Length() < 1e-7)
        r = Math3d::Cross(M3d(0, 1, 0), vector);
    r.Normalize();
    r *= radius;
    M3d axis = vector;
    axis.Normalize();
    M3d headTip = tip;
    for (int i = 1; i <= heads; ++i) {
        const M3d centre = start + vector * (1 - i * headFraction);
        // The cone twice: filled, then its facets outlined.
        for (const bool filled : {true, false}) {
            gl.Index(filled ? 9 : 0);
            gl.PolygonMode(GL_FRONT_AND_BACK, filled ? GL_FILL : GL_LINE);
            gl.Begin(GL_TRIANGLE_FAN);
            Vertex(headTip);
            for (int k = 0; k <= facets; ++k) {
                // r turned about the arrow's axis (r is perpendicular to it).
                const double angle = 2 * std::numbers::pi * k / facets;
                Vertex(centre + r * std::cos(angle) + Math3d::Cross(axis, r) * std::sin(angle));
            }
            gl.End();
        }
        headTip = centre;
        r *= 0.7;
    }
    gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (showLabel) {
        gl.Index(4);
        gl.BeginText();
        Label(start + vector * 0.7 + r * 2, label);
        gl.EndText();
    }
}

void CModelScene::DrawLineArrow(const M3d& start, const M3d& tip, double headFraction) {
    GL().Begin(GL_LINES);
    LineArrowSegments(start, tip, headFraction);
    GL().End();
}

void CModelScene::LineArrowSegments(const M3d& start, const M3d& tip, double headFraction) {
    const M3d d = tip - start;
    const double a = d.Length();
    // An arrow of no length (a node at rest) draws nothing rather than a head of no direction.
    if (a == 0)
        return;
    const M3d u = d * (1.0 / a);
    const double h = a * headFraction, w = a * headFraction / 4;
    const double sx = d.x * d.x, sy = d.y * d.y, sz = d.z * d.z;
    const M3d e = sx <= sy && sx <= sz ? M3d(1, 0, 0) : sy <= sz ? M3d(0, 1, 0) : M3d(0, 0, 1);
    const M3d p = Math3d::Cross(u, e);
    const M3d q = Math3d::Cross(p, u);
    const M3d c = tip - u * h;
    Vertex(start);
    Vertex(tip);
    for (const M3d& side : {c + q * w, c - q * w, c + p * w, c - p * w}) {
        Vertex(tip);
        Vertex(side);
    }
}

void CModelScene::DrawWorkplane() {
    platform::GL& gl = GL();
    const CWorkplane& plane = m_pDocument->m_Workplane;
    const M3d o = plane.m_Frame.GetOrigin();
    const M3d u = plane.m_Frame.GetAxisX(), v = plane.m_Frame.GetAxisY(), w = plane.m_Frame.GetAxisZ();
    auto at = [&](double a, double b) { return o + u * a + v * b; };
    gl.Index(3);
    gl.LineWidth(1);
    gl.Begin(GL_LINE_LOOP);
    Vertex(at(plane.m_dMinX, plane.m_dMinY));
    Vertex(at(plane.m_dMaxX, plane.m_dMinY));
    Vertex(at(plane.m_dMaxX, plane.m_dMaxY));
    Vertex(at(plane.m_dMinX, plane.m_dMaxY));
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
            Vertex(at(plane.m_dMinX + i * plane.m_dStepX, plane.m_dMinY + j * plane.m_dStepY));
    gl.End();
    const M3d axes[3] = {u, v, w};
    const char* const texts[3] = {" U", " V", " W"};
    DrawTriad(o, axes, texts);
}

void CModelScene::DrawCoordinateAxes() {
    platform::GL& gl = GL();
    gl.Index(m_pTarget->ContrastColour());
    gl.LineWidth(m_pDocument->m_ViewOptions.m_fLineWidth);
    const int width = m_pTarget->PixelWidth(), height = m_pTarget->PixelHeight();
    const int h = static_cast<int>(0.05 * std::sqrt(double(width) * width + double(height) * height));
    M3d origin;
    if (!m_pTarget->PixelToWorld(h, height - h, 0.5, origin))
        return;
    const M3d axes[3] = {M3d(1, 0, 0), M3d(0, 1, 0), M3d(0, 0, 1)};
    const char* const texts[3] = {" X", " Y", " Z"};
    DrawTriad(origin, axes, texts);
}

void CModelScene::DrawTriad(const M3d& origin, const M3d axes[3], const char* const texts[3]) {
    const int width = m_pTarget->PixelWidth(), height = m_pTarget->PixelHeight();
    const double length =
        0.06 * std::sqrt(double(width) * width + double(height) * height) * m_pTarget->CameraScale();
    for (int k = 0; k < 3; ++k) {
        const M3d end = origin + axes[k] * length;
        DrawArrow3D(GL(), origin, end, 0.125, 0.25);
        m_pTarget->DrawWorldText(end, texts[k]);
    }
}
