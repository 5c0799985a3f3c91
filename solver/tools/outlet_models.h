#pragma once
// Lumped outlet models: a compliant reservoir (the ball) coupled explicitly, once a step, to the
// outlet of a tube model. BALLPR is the single-outlet model (outflow changes the ball's volume, its
// pressure follows elastically, a box pressure varies with period 5, the outlet pressure results);
// BALL2P drives two outlets the other way (box pressure -> ball pressure -> volume -> mean outlet
// velocity) and advances a coordinate array and six tracked points with the nodal velocities.
// VSRAVG and VSRCEN estimate the mean outlet velocity, DISTND measures a node distance. Nothing in
// the solver calls them.
//
// Layouts (nodes from 1): GNODE(level, dof, node) = GNODE[(node-1)*12 + (dof-1)*2 + level-1], level
// 1 previous, 2 current; CORD 3 a node. The outlet state is kept by the caller for the whole run in
// one OutletState (all 0 at start) and handed to every call.
//
// Node numbers outside the arrays, a zero step size and a zero outlet radius (BALL2P divides by
// them), and a tracked point with no node to follow stop the run with a message naming the routine.
#include <array>
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

// The outlet state shared by the five routines.
struct OutletState {
    double VSR = 0, VOLT = 0, PBALL = 0, PBOX = 0, PTUBE = 0; // outlet 1 and the box
    double VSR2 = 0, VOLT2 = 0, PBALL2 = 0, PTUBE2 = 0;       // outlet 2
    std::array<std::array<double, 3>, 6> point{};             // tracked points of BALL2P
    std::array<std::int32_t, 6> NEAR{};                       // nearest node of each point
    std::array<double, 6> nearest{};                          // scratch: the nearest distances
};

// VSR = mean of the mid-step vy over nodes N1 .. N2, divided by the number of nodes whose current vy
// is not within 1e-10 of 0 (the undivided sum when there is none; 0 for an empty range).
void VSRAVG(OutletState& st, std::span<const double> GNODE, std::int32_t N1, std::int32_t N2);
// VSR = 0.25 (current vy + previous vy) of node N.
void VSRCEN(OutletState& st, std::span<const double> GNODE, std::int32_t N);
// Distance of nodes a and b.
double DISTND(std::int32_t a, std::int32_t b, std::span<const double> CORD);
// Single-outlet ball at time t, step `step` (1 the first), iteration `iter`: advances the ball once
// a step (at iteration 0), writes its two lines to `unit` and sets `outlet_pressure` to PTUBE; at a
// later iteration only returns PTUBE.
void BALLPR(Run& run, OutletState& st, std::span<const double> CORD, double& outlet_pressure, double DT,
            double t, std::int32_t step, std::int32_t iter, int unit);
// Two-outlet balls: at iteration 0 advances `moved` (3 a node) by the current velocities times DT,
// the outlet state and the six tracked points, and writes its lines to `unit`.
void BALL2P(Run& run, OutletState& st, std::span<const double> GNODE, std::span<double> moved, double DT,
            double t, std::int32_t step, std::int32_t iter, std::int32_t NP, int unit,
            std::span<const double> CORD);

} // namespace vykf
