#include "gui/math/camera2d.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numbers>

using Math3d::M3d;
using Math3d::M4x4;

std::uint32_t HSystemTickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

HCamera2D::HCamera2D(HTickSource clock) : m_clock(std::move(clock)) {
    if (!m_clock)
        m_clock = HSystemTickCount;
    // 100 s in the past, so that the first step reaches its target almost at once.
    m_tick = m_clock() - 100000u;
}

void HCamera2D::Animate(double rate) {
    const std::uint32_t now = m_clock();
    const double elapsed = static_cast<double>(static_cast<std::uint32_t>(now - m_tick));
    const double f = 1.0 - std::exp2(-rate * elapsed);
    m_tick = now;

    if (m_currentScale != m_targetScale) {
        if (std::fabs(m_targetScale - m_currentScale) > 0.001 && rate != 0.0)
            m_currentScale += f * (m_targetScale - m_currentScale);
        else
            m_currentScale = m_targetScale;
    }
    const double snap = 1.0 / m_targetScale;
    auto glide = [&](double& current, double target) {
        if (current == target)
            return;
        if (std::fabs(target - current) > snap && rate != 0.0)
            current += f * (target - current);
        else
            current = target;
    };
    glide(m_currentCentreX, m_targetCentreX);
    glide(m_currentCentreY, m_targetCentreY);
}

bool HCamera2D::IsAnimating() const {
    return m_currentCentreY != m_targetCentreY || m_currentScale != m_targetScale ||
           m_currentCentreX != m_targetCentreX;
}

void HCamera2D::ZoomIn() {
    m_targetScale /= std::numbers::sqrt2;
}

void HCamera2D::ZoomOut() {
    m_targetScale *= std::numbers::sqrt2;
}

void HCamera2D::ZoomToRect(double x1, double y1, double x2, double y2) {
    Animate(0.0);
    const double ex = std::fabs(x2 - x1);
    const double ey = std::fabs(y2 - y1);
    // A client area without size has no pixels to fit the rectangle into.
    if (ex == 0 || ey == 0 || m_width <= 0 || m_height <= 0)
        return;
    const double s = m_targetScale;
    const double w = m_width;
    const double h = m_height;
    m_targetCentreX += s * (x1 + x2 - w) / 2.0;
    m_targetCentreY += s * (h - y1 - y2) / 2.0;
    const double fx = ex / w;
    const double fy = ey / h;
    m_targetScale = s * (fy > fx ? fy : fx);
}

void HCamera2D::Pan(HPixel from, HPixel to) {
    m_targetCentreX -= (to.x - from.x) * m_targetScale;
    m_targetCentreY += (to.y - from.y) * m_targetScale;
    Animate(0.0);
}

bool HCamera2D::GetProjectionMatrix(M4x4& m) const {
    if (m_width <= 0 || m_height <= 0)
        return false;
    // glOrtho(-w s/2, w s/2, -h s/2, h s/2, -depth, depth), then a shift by -centre.
    const double s = m_currentScale;
    const double right = m_width * s / 2.0;
    const double top = m_height * s / 2.0;
    M4x4 ortho;
    ortho.m.fill(0.0);
    ortho[0] = 2.0 / (2.0 * right);
    ortho[5] = 2.0 / (2.0 * top);
    ortho[10] = -2.0 / (2.0 * m_depth);
    ortho[15] = 1.0;
    M4x4 shift;
    shift.SetTranslation(-m_currentCentreX, -m_currentCentreY, 0.0);
    ortho.Multiply(m, shift);
    return true;
}

bool HCamera2D::GetPerspectiveMatrix(M4x4& m) const {
    if (m_width <= 0 || m_height <= 0)
        return false;
    // gluPerspective(35, width / height, 0.1, 500).
    const double fovy = 35.0 * std::numbers::pi / 180.0;
    const double aspect = static_cast<double>(m_width) / m_height;
    const double zNear = 0.1;
    const double zFar = 500.0;
    const double f = 1.0 / std::tan(fovy / 2.0);
    m.m.fill(0.0);
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
    return true;
}

bool HProjectPoint(const M4x4& modelView, const M4x4& projection, int width, int height, const M3d& point,
                   M3d& window) {
    const auto eye = modelView.Transform4({point.x, point.y, point.z, 1.0});
    const auto clip = projection.Transform4(eye);
    if (clip[3] == 0.0)
        return false;
    const double nx = clip[0] / clip[3];
    const double ny = clip[1] / clip[3];
    const double nz = clip[2] / clip[3];
    window.x = (nx + 1.0) * width / 2.0;
    window.y = (ny + 1.0) * height / 2.0;
    window.z = (nz + 1.0) / 2.0;
    return true;
}
