#pragma once
// Gauss-Legendre rules of 1 to 5 points on [-1, 1], the n-point rule at entries
// kGaussStart[n - 1] = n(n-1)/2 .. n(n+1)/2 - 1, abscissae in ascending order. Every value is the
// single-precision value of the rule held as a double, as the element routines use them.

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

} // namespace vykf
