#pragma once
// The Gauss-Legendre table of the brick passes: 1 to 5 points a direction, the n-point rule at
// entries n(n-1)/2 .. n(n+1)/2 - 1 (0-based; kGaussStart[n - 1] = n(n-1)/2). Every value is the
// single-precision value of the rule held as a double.

namespace vykf {

inline constexpr double kGaussX[15] = {0.0,
                                       -0.5773502588272095,
                                       0.5773502588272095,
                                       -0.7745966911315918,
                                       0.0,
                                       0.7745966911315918,
                                       -0.8611363172531128,
                                       -0.3399810492992401,
                                       0.3399810492992401,
                                       0.8611363172531128,
                                       -0.9061798453330994,
                                       -0.5384693145751953,
                                       0.0,
                                       0.5384693145751953,
                                       0.9061798453330994};
inline constexpr double kGaussW[15] = {2.0,
                                       1.0,
                                       1.0,
                                       0.5555555820465088,
                                       0.8888888955116272,
                                       0.5555555820465088,
                                       0.3478548526763916,
                                       0.6521451473236084,
                                       0.6521451473236084,
                                       0.3478548526763916,
                                       0.2369268834590912,
                                       0.47862866520881653,
                                       0.5688889026641846,
                                       0.47862866520881653,
                                       0.2369268834590912};
inline constexpr int kGaussStart[5] = {0, 1, 3, 6, 10};
inline constexpr int kGaussMaxPoints = 5;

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
