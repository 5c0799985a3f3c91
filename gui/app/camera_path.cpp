#include "gui/app/camera_path.h"

#include <algorithm>
#include <charconv>
#include <cmath>

using Math3d::M3d;

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// Coordinates beyond this size would overflow the differences and lengths of the camera path (the
// path dialog's scale factors reach 1e6).
constexpr double kLargestCoordinate = 1e100;

// The next number of the line from p on, in the C notation whatever the locale; false when there is
// none, it is not finite or it is larger than a coordinate may be.
bool NextNumber(const char*& p, const char* end, double& value) {
    while (p < end && IsBlank(*p))
        ++p;
    if (p < end && *p == '+')
        ++p;
    const auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || next == p || !(std::fabs(value) <= kLargestCoordinate))
        return false;
    p = next;
    return true;
}

} // namespace

bool ReadCentralLine(std::istream& in, std::vector<M3d>& points, std::string& error) {
    std::string line;
    for (long number = 1; std::getline(in, line); ++number) {
        const char* p = line.data();
        const char* end = p + line.size();
        while (p < end && IsBlank(*p))
            ++p;
        if (p == end)
            continue;
        double xyz[3];
        bool good = true;
        for (double& v : xyz)
            good = good && NextNumber(p, end, v);
        while (good && p < end && IsBlank(*p))
            ++p;
        if (!good || p != end) {
            const std::string shown = line.size() > 60 ? line.substr(0, 60) + "..." : line;
            error = "Line " + std::to_string(number) +
                    " of the central line does not hold three numbers x y z: \"" + shown + "\"";
            return false;
        }
        points.emplace_back(xyz[0], xyz[1], xyz[2]);
    }
    return true;
}

void BuildCameraPath(const C3DPolyLine& curve, unsigned count, unsigned lookAhead, std::vector<M3d>& points,
                     std::vector<M3d>& directions) {
    const std::size_t n = std::max(count, 1u);
    const std::size_t d = std::clamp<std::size_t>(lookAhead, 1, n);
    points.assign(n + 1, M3d());
    directions.assign(n + 1, M3d());
    for (std::size_t i = 0; i <= n; ++i)
        curve.GetPointAt(static_cast<double>(i) / static_cast<double>(n), points[i]);
    M3d previous(0, 0, 1);
    for (std::size_t i = 0; i <= n; ++i) {
        const M3d& a = i == 0 ? points[0] : points[i - 1];
        const M3d& b = i == 0 ? points[d] : (i < n - d ? points[i - 1 + d] : points[i]);
        // Samples that coincide, or lie closer than the normalisation resolves (it gives the zero
        // vector then), keep the direction before them.
        M3d direction = b - a;
        if (direction.Normalize().Length() > 0.0)
            previous = direction;
        directions[i] = previous;
    }
}
