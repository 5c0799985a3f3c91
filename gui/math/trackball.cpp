#include "gui/math/trackball.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using Math3d::M3d;
using Math3d::MQuat;

namespace {

// Trackball radius 0.7 in single precision and the values derived from it: r^2, r / sqrt(2), r^2 / 2
// and 2 r.
constexpr double kRadiusSquared = 0.4899999833106996;
constexpr double kSheetStart = 0.49497472993008174;
constexpr double kSheetConstant = 0.24500000004134256;
constexpr double kDiameter = 1.399999976158142;

// Height of a point over the trackball: on the sphere near the centre, on the hyperbolic sheet
// further out, so a drag outside the sphere still turns smoothly.
double ProjectToSphere(double x, double y) {
    const double d = std::sqrt(x * x + y * y);
    if (d < kSheetStart)
        return std::sqrt(kRadiusSquared - d * d);
    return kSheetConstant / d;
}

// sqrt(2) in single precision, halved.
constexpr double kHalfSqrt2Float = static_cast<double>(static_cast<float>(std::numbers::sqrt2)) / 2.0;

} // namespace

IMPLEMENT_DYNAMIC(HTrackball, CObject)

HTrackball::HTrackball() {
    UpdateMatrix();
}

void HTrackball::SetQuat(const MQuat& q) {
    m_quat = q;
    UpdateMatrix();
}

void HTrackball::UpdateMatrix() {
    BuildMatrix(m_quat, m_matrix.m.data());
}

void HTrackball::Drag(HPixel current, HPixel previous, int width, int height) {
    if (current == previous || width <= 0 || height <= 0)
        return;
    const double w = static_cast<float>(width);
    const double h = static_cast<float>(height);
    const double p1x = 2.0 * previous.x / w - 1.0;
    const double p1y = 1.0 - 2.0 * previous.y / h;
    const double p2x = 2.0 * current.x / w - 1.0;
    const double p2y = 1.0 - 2.0 * current.y / h;
    const MQuat spin = Spin(p1x, p1y, p2x, p2y);

    // The stored quaternion is divided by its squared norm before it is composed with the spin.
    double n = m_quat.x * m_quat.x + m_quat.y * m_quat.y + m_quat.z * m_quat.z + m_quat.w * m_quat.w;
    if (n == 0.0) {
        m_quat = MQuat();
        n = 1.0;
    }
    MQuat q(m_quat.x / n, m_quat.y / n, m_quat.z / n, m_quat.w / n);
    m_quat = AddQuats(spin, q);
    UpdateMatrix();
}

void HTrackball::SetViewXY() {
    m_quat = MQuat(0, 0, 0, 1);
    UpdateMatrix();
}

void HTrackball::SetViewXZ() {
    m_quat = MQuat(kHalfSqrt2Float, 0, 0, kHalfSqrt2Float);
    UpdateMatrix();
}

void HTrackball::SetViewYZ() {
    m_quat = MQuat(-0.5, -0.5, -0.5, -0.5);
    UpdateMatrix();
}

void HTrackball::AlignTo(const M3d& direction) {
    const M3d zAxis(0, 0, 1);
    M3d p = direction;
    p.Normalize();
    const M3d c = Math3d::Cross(p, zAxis);
    if (c.Length() < 0.00001) {
        // Looking along the Z axis: the XY view, turned over when looking along +Z.
        SetViewXY();
        if (p.Dot(zAxis) > 0) {
            M3d xAxis(1, 0, 0);
            m_quat = MultQuat(m_quat, AxisToQuat(xAxis, std::numbers::pi));
            UpdateMatrix();
        }
        return;
    }
    M3d n = c;
    n.Normalize();
    const double sign = n.x > 0 ? -1.0 : 1.0;
    SetViewYZ();
    // The cosines are clamped so that rounding cannot take acos or asin outside its domain.
    M3d yAxis(0, 1, 0);
    M3d xAxis(1, 0, 0);
    const double turn = sign * std::acos(std::clamp(n.Dot(M3d(0, 1, 0)), -1.0, 1.0));
    const double tilt = std::asin(std::clamp(p.Dot(zAxis), -1.0, 1.0));
    const MQuat ry = AxisToQuat(yAxis, turn);
    const MQuat rx = AxisToQuat(xAxis, tilt);
    m_quat = MultQuat(MultQuat(m_quat, ry), rx);
    UpdateMatrix();
}

MQuat HTrackball::AxisToQuat(M3d& axis, double angle) {
    const double len = axis.Length();
    if (len == 0.0)
        return MQuat(0, 0, 0, 1);
    axis.x /= len;
    axis.y /= len;
    axis.z /= len;
    const double s = std::sin(angle / 2.0);
    return MQuat(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2.0));
}

MQuat HTrackball::MultQuat(const MQuat& a, const MQuat& b) {
    MQuat r;
    r.w = a.w * b.w - (a.x * b.x + a.y * b.y + a.z * b.z);
    r.x = a.x * b.w + b.x * a.w + (a.y * b.z - a.z * b.y);
    r.y = a.y * b.w + b.y * a.w + (a.z * b.x - a.x * b.z);
    r.z = a.z * b.w + b.z * a.w + (a.x * b.y - a.y * b.x);
    return r;
}

MQuat HTrackball::AddQuats(const MQuat& q1, const MQuat& q2) {
    MQuat r = MultQuat(q2, q1);
    const double n = r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w;
    if (n == 0.0)
        return MQuat(0, 0, 0, 1);
    const double s = 1.0 / n;
    return MQuat(r.x * s, r.y * s, r.z * s, r.w * s);
}

MQuat HTrackball::Spin(double p1x, double p1y, double p2x, double p2y) {
    if (p1x == p2x && p1y == p2y)
        return MQuat(0, 0, 0, 1);
    const M3d p1(p1x, p1y, ProjectToSphere(p1x, p1y));
    const M3d p2(p2x, p2y, ProjectToSphere(p2x, p2y));
    M3d axis = Math3d::Cross(p2, p1);
    const double t = std::clamp((p1 - p2).Length() / kDiameter, -1.0, 1.0);
    return AxisToQuat(axis, 2.0 * std::asin(t));
}

void HTrackball::BuildMatrix(const MQuat& q, double m[16]) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    m[0] = 1.0 - 2.0 * (y * y + z * z);
    m[1] = 2.0 * (x * y - z * w);
    m[2] = 2.0 * (z * x + y * w);
    m[3] = 0.0;
    m[4] = 2.0 * (x * y + z * w);
    m[5] = 1.0 - 2.0 * (z * z + x * x);
    m[6] = 2.0 * (y * z - x * w);
    m[7] = 0.0;
    m[8] = 2.0 * (z * x - y * w);
    m[9] = 2.0 * (y * z + x * w);
    m[10] = 1.0 - 2.0 * (y * y + x * x);
    m[11] = 0.0;
    m[12] = 0.0;
    m[13] = 0.0;
    m[14] = 0.0;
    m[15] = 1.0;
}
