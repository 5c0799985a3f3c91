#pragma once
// Prescribed moves of particular meshes; no run calls them. Node arrays hold 3 values a node; X and
// GNODE in the layouts of solver/base/layouts.h. Velocities are the change over the step DT unless said
// otherwise.

#include <span>

namespace vykf {

// The oscillation of volume ratio 1.25 and period 3: r = (c - 1)/(c + 1) with c the cube root of
// 1.25, omega = 2 pi / 3, f = 1 + r sin(omega t); X(1) = X0(1) f and X(2) = X0(2) f for the NP nodes.
// The N prescribed-value records (node, dof, time function; NZAD) get into OUT the rate of that
// motion, r omega cos(omega t) times X0(1) for dof 1 and X0(2) for dof 2; dof 3 copies IN; any
// other dof takes the coordinate of the record before (0 for the first). A record node outside
// 1..NP stops the run.
void OSCPR3(std::span<double> X, std::span<const double> X0, double t, int NP, std::span<const double> IN,
            std::span<double> OUT, int N, std::span<const int> NZAD);

// The wall step: c = 0.75 A / 50; the nodes m + 1 .. N - m move in x by +c at step K <= 50, by -c
// after, with V(1) = +c/DT or -c/DT. Nothing moves when 2m >= N.
void WALSTP(int N, std::span<double> X, double DT, int K, std::span<double> V, double A, int m);

// The Lagrangian move: X(1) += DT (vx previous + vx current)/2, X(2) likewise with vy, every node.
void MOVLAG(std::span<const double> GNODE, int N, std::span<double> X, double DT);

// Lines of six nodes: in every full group of 6 consecutive nodes, with x6 = X1(1) and d = X(2)/5 of
// the group's sixth node, the sixth node goes to x6 (V(1) from its change, V(2) = 0) and nodes 1 to
// 5 to (x6, 0), (x6, d), ..., (x6, 4 d) with V from their changes. Nodes after the last full group
// are left.
void LINE6(std::span<double> X, std::span<double> V, int N, double DT, std::span<const double> X1);

} // namespace vykf
