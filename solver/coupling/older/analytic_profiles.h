#pragma once
// Closed-form solutions and initial profiles of particular test cases; no run calls them.
//
// GNODE, ID and coordinates X (3 a node) in the layouts of solver/base/layouts.h. Only the current level of
// GNODE is written.

#include <span>

namespace vykf {

// sin(2 (x - t)) exp(-4 t): the travelling decaying wave of u_t + u_x = u_xx.
double EXWAVE(double x, double t);

// The Cole-Hopf solution of Burgers' equation u_t + u u_x = u_xx,
// 2 pi [0.25 exp(-pi^2 t) sin(pi x) + exp(-4 pi^2 t) sin(2 pi x)] /
//      [1 + 0.25 exp(-pi^2 t) cos(pi x) + 0.5 exp(-4 pi^2 t) cos(2 pi x)].
double EXBURG(double x, double t);

// Initial vx of the N nodes whose vx has an equation (ID(1, node) not 0), into F at that equation
// and into the current level of GNODE: BURGIN EXBURG(x, 0), STPINI the step 1.0 for x <= 0.28, else
// 0.0. An equation beyond F stops the run.
void BURGIN(std::span<double> F, std::span<const int> ID, int N, std::span<const double> X,
            std::span<double> GNODE);
void STPINI(std::span<double> F, std::span<const int> ID, int N, std::span<const double> X,
            std::span<double> GNODE);

// The solitary wave of amplitude 2 over a depth of 10 at time t: xi = (x - 10.387973815908472 t)
// 0.03872983346207417, s = 1/cosh(xi)^2, surface eta = 2 s + 10. Nodes numbered by a multiple of 6
// get Xs(2, node) = eta; a node whose first flag (FLAGS, 3 a node) is not 0 gets vx =
// 1.9809088823063015 s, whose second flag is not 0 vy = (y/10) 1.5344054223053305 s tanh(xi); every
// node gets the pressure 9810 (eta - y).
void SOLWAV(std::span<double> GNODE, std::span<const int> FLAGS, std::span<const double> X,
            std::span<double> Xs, double t, int N);

} // namespace vykf
