#pragma once
// Geometry checks of the converter tests.

#include <array>

namespace vykf::testing_support {

using Point3 = std::array<double, 3>;

// Signed volume of the tetrahedron abcd: positive when d lies on the side of abc from which a, b, c
// run counter-clockwise.
inline double tet_volume(const Point3& a, const Point3& b, const Point3& c, const Point3& d) {
    const Point3 u{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const Point3 v{c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const Point3 w{d[0] - a[0], d[1] - a[1], d[2] - a[2]};
    return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
            u[2] * (v[0] * w[1] - v[1] * w[0])) /
           6.0;
}

} // namespace vykf::testing_support
