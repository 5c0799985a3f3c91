#pragma once
// The integration data of the brick passes: the Gauss-Legendre table (1 to 5 points a direction) and
// the face coordinates of the surface loads.
#include "solver/elements/library/gauss_legendre.h"

namespace vykf {

// The Gauss-Legendre rule of n points a direction, as the brick passes take it (n = 0: none).
struct GaussRule {
    int n;
    const double* x;
    const double* w;
    explicit GaussRule(int points)
        : n(points), x(points > 0 ? kGaussX + kGaussStart[points - 1] : nullptr),
          w(points > 0 ? kGaussW + kGaussStart[points - 1] : nullptr) {}
};

// The faces of the 8-node brick as the surface loads number them (FACEH8): the fixed coordinate
// code KFIX (1 r, 2 s, 3 t) and its value.
struct BrickFaceCoordinate {
    int kfix;
    double value;
};
inline constexpr BrickFaceCoordinate kBrickFaceCoordinate[6] = {{1, 1.0},  {1, -1.0}, {2, 1.0},
                                                                {2, -1.0}, {3, 1.0},  {3, -1.0}};

// The natural coordinates of a face point: the fixed one from the face, the two free ones in the
// order r, s, t, the first (a) taken in the outer loop.
inline void brick_face_point(int face, double a, double b, double x[3]) {
    const BrickFaceCoordinate& f = kBrickFaceCoordinate[face - 1];
    x[f.kfix - 1] = f.value;
    x[f.kfix == 1 ? 1 : 0] = a;
    x[f.kfix == 3 ? 1 : 2] = b;
}

} // namespace vykf
