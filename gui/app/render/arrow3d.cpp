#include "gui/app/render/arrow3d.h"

#include "platform/gl/gl.h"

using Math3d::M3d;

void DrawArrow3D(platform::GL& gl, const M3d& from, const M3d& to, double headLength, double headWidth) {
    const M3d d = to - from;
    const double length = d.Length();
    if (length == 0.0)
        return;
    const M3d u = d * (1.0 / length);
    const double h = length * headLength;
    const double w = length * headLength * headWidth;
    // The coordinate axis least aligned with the arrow: X on a tie with Y or Z, Y on a tie with Z.
    const double sx = d.x * d.x, sy = d.y * d.y, sz = d.z * d.z;
    const M3d r = (sx <= sy && sx <= sz) ? M3d(1, 0, 0) : (sy <= sz ? M3d(0, 1, 0) : M3d(0, 0, 1));
    const M3d a = Math3d::Cross(u, r);
    const M3d b = Math3d::Cross(a, u);
    const M3d base = to - u * h;
    auto vertex = [&gl](const M3d& p) { gl.Vertex3d(p.x, p.y, p.z); };
    gl.Begin(GL_LINES);
    vertex(from);
    vertex(to);
    gl.End();
    gl.Begin(GL_LINE_STRIP);
    vertex(base + b * w);
    vertex(to);
    vertex(base - b * w);
    gl.End();
    gl.Begin(GL_LINE_STRIP);
    vertex(base + a * w);
    vertex(to);
    vertex(base - a * w);
    gl.End();
}
