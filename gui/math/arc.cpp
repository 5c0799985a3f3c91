#include "gui/math/arc.h"

#include "platform/core/archive.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Math3d::M3d;
using Math3d::M4x4;

IMPLEMENT_DYNAMIC(C3DArc, C3DCurve)

C3DArc::~C3DArc() = default;

void C3DArc::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_a0 << m_a1;
    else
        ar >> m_a0 >> m_a1;
    m_centre.Serialize(ar);
    m_u.Serialize(ar);
    m_v.Serialize(ar);
}

bool C3DArc::SetFromThreePoints(const M3d& start, const M3d& end, const M3d& through) {
    const M3d q = through - start;
    const M3d er = end - through;
    // The plane normal; its sense makes the arc run from the start through the third point.
    const M3d n = Math3d::Cross(q, er);
    // Collinear or coincident points: the sine of the angle between the two chords is (nearly) 0.
    if (!(n.Length() > 1e-12 * q.Length() * er.Length()))
        return false;
    const M3d s = Math3d::Cross(n, q);
    // The centre is equidistant from the three points, on the bisector of the first chord.
    const double t = (start - end).Dot(through - end) / (2.0 * s.Dot(end - start));
    const M3d c = (start + through) * 0.5 + s * t;
    const M3d u = start - c;
    const double radius = u.Length();
    M3d v = Math3d::Cross(n, u);
    v.Normalize();
    v *= radius;
    M3d g = start - c;
    g.Normalize();
    M3d h = end - c;
    h.Normalize();
    const double turn = std::acos(std::clamp(h.Dot(g), -1.0, 1.0));
    const double sweep = h.Dot(v) >= 0 ? turn : 2.0 * std::numbers::pi - turn;
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(radius) ||
        !std::isfinite(sweep))
        return false;
    m_centre = c;
    m_u = u;
    m_v = v;
    m_a0 = 0.0;
    m_a1 = sweep;
    return true;
}

void C3DArc::SetFromCentre(const M3d& centre, const M3d& start, double sweep, const M3d& normal) {
    m_centre = centre;
    m_u = start - centre;
    M3d v = Math3d::Cross(normal, m_u);
    v.Normalize();
    m_v = v * m_u.Length();
    m_a0 = 0.0;
    m_a1 = sweep;
}

void C3DArc::Transform(const M4x4& matrix) {
    m_centre = matrix.TransformPoint(m_centre);
    const auto u = matrix.Transform4({m_u.x, m_u.y, m_u.z, 0.0});
    const auto v = matrix.Transform4({m_v.x, m_v.y, m_v.z, 0.0});
    m_u.Set(u[0], u[1], u[2]);
    m_v.Set(v[0], v[1], v[2]);
}

void C3DArc::GetPointAt(double t, M3d& result) const {
    const double angle = m_a0 + (m_a1 - m_a0) * t;
    // The matrix turns clockwise about its axis, so the negated angle turns right-handed.
    M4x4 r;
    r.SetAxisRotation(Math3d::Cross(m_u, m_v), -angle);
    result = m_centre + r.TransformPoint(m_u);
}
