// The line arrow the scene draws its triads with.
#pragma once

#include "gui/math/math3d.h"

namespace platform {
class GL;
}

// Draws an arrow from from to to as lines: the shaft and a head of two crossed strokes. headLength
// and headWidth are fractions of the arrow's length.
void DrawArrow3D(platform::GL& gl, const Math3d::M3d& from, const Math3d::M3d& to, double headLength,
                 double headWidth);
