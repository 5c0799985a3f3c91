// The central-line reader of camera travel on any text, and the camera path it leads to: the reader
// stops at the first line that is not three numbers, and every path built from what it read has
// unit directions at finite points.
#include "fuzz/fuzz_target.h"
#include "gui/app/camera_path.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

VYKF_FUZZ_TARGET(central_line) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<Math3d::M3d> points;
    std::string error;
    ReadCentralLine(in, points, error);
    if (points.size() < 2)
        return 0;
    C3DPolyLine curve;
    for (Math3d::M3d& p : points)
        curve.m_points.Add(p);
    curve.UpdateLengths();
    std::vector<Math3d::M3d> path, directions;
    BuildCameraPath(curve, static_cast<unsigned>(1 + size % 64), static_cast<unsigned>(size % 7), path,
                    directions);
    for (std::size_t i = 0; i < path.size(); ++i)
        if (!std::isfinite(path[i].x + path[i].y + path[i].z) ||
            std::fabs(directions[i].Length() - 1.0) > 1e-9)
            std::abort();
    return 0;
}
