// Camera travel along a central line: the reader of central-line files (three numbers x, y, z a
// line) and the sampled camera path with the direction the camera looks along at each sample.
#pragma once

#include "gui/math/math3d.h"
#include "gui/math/polyline.h"

#include <istream>
#include <string>
#include <vector>

// Reads the points of a central-line file, one point of three numbers x, y, z (blanks or tabs
// between them) a line; blank lines are passed over. A line that holds anything else, or a number
// that is not finite or larger than 1e100 in size, ends the reading: false, with the points before
// that line kept and the message naming the line in error.
bool ReadCentralLine(std::istream& in, std::vector<Math3d::M3d>& points, std::string& error);

// The camera path of the curve: count + 1 points at the parameters i / count (fractions of the
// curve's length), and at each point the unit direction towards the point lookAhead samples ahead.
// count is taken as at least 1 and lookAhead as 1 to count; where two samples coincide the
// direction before them is kept ((0, 0, 1) before the first).
void BuildCameraPath(const C3DPolyLine& curve, unsigned count, unsigned lookAhead,
                     std::vector<Math3d::M3d>& points, std::vector<Math3d::M3d>& directions);
