#pragma once
// Element pressures of a 2D penalty group from the converged velocities.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

// What PENUP2 reads: the nodal values, the connectivity, the current coordinates and the scalars
// of the group that the point routine needs.
struct Penup2Args {
    std::span<const double> GNODE;
    std::span<const std::int32_t> NEL;
    std::span<const double> CCORD;
    std::span<double> PRESE; // NET records of IDPRIT values (out)
    std::int32_t INDAX = 0;
    std::int32_t NDIM = 4;
    std::int32_t IDPRIT = 1;
    double PENALT = 0.0;
    std::int32_t NP = 0;
    std::int32_t NET = 0;
    double AMI = 0.0;
    std::int32_t IIZLAZ = 56;
    std::int32_t ISUPG = 0;
    double GUSM = 0.0;
    double AKT = 0.0;
};

// p = -PENALT div v (with vx / R in an axisymmetric group) at the reduced points of every element
// into PRESE: one value at the centre for 4-node elements, four at the 2 x 2 points (a, a), (a, -a),
// (-a, a), (-a, -a) otherwise. A record shorter than its points keeps the points that fit.
void PENUP2(Run& run, const Penup2Args& P);

} // namespace vykf
