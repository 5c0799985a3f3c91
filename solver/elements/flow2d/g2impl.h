#pragma once
// The implicit pass of a plane or axisymmetric velocity-pressure-temperature group, and its element
// routine, which the older builds of the pass and the row-by-row assembly share.
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/flow2d/flow2d_list.h"
#include "solver/elements/flow2d/flux_records.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vykf {

struct Run;

// For every element of the group forms the Newton tangent of the coupled momentum, continuity and
// energy equations and the residual at the current iterate, and assembles both into the global
// system on the list's assembly path. Accumulates the wall shear stresses through OPNED2.
// NBREL ends at NET + 1.
void G2IMPL(Run& run, Flow2DList& L, const G2ImplTail& T);

namespace flow2d {

// Where a build of the implicit element routine differs from the live pass.
struct ImplicitBuild {
    bool second_build = false;       // SFQUAD2, with the fourth nodal field (ID 6) at 3n+5..4n+4
    bool main_rule_coupling = false; // the mixed coupling blocks on the main rule, not the reduced one
    bool tractions = false;          // boundary records act on the momentum rows; no heat flux
    bool wall_shear = true;          // OPNED2 into V3AUX
    bool casson = false;             // INDAMI 1: the viscous blocks take the law's viscosity at each point
};

constexpr int kMaxOrder = 4 * kMaxNodes + 4; // element order with the fourth nodal field

// One element: its equation numbers, tangent (column by column, of order `order`) and residual. The
// first nd = 3n + 4 entries are the assembled ones; a second build adds the n entries of the fourth
// field behind them.
struct ImplicitElement {
    int n = 4, nd = 16, order = 16;
    std::int32_t LM[kMaxOrder] = {};
    double S[kMaxOrder * kMaxOrder] = {};
    double R[kMaxOrder] = {};
    double packed[kMaxDof * (kMaxDof + 1) / 2] = {}; // the assembled part packed for the symmetric skyline
};

// The element routine of a group, set up once a pass (it sorts the group's boundary records); it
// keeps a reference to the tail it is given.
class ImplicitElements {
public:
    ImplicitElements(Run& run, const Flow2DList& L, const G2ImplTail& T, ImplicitBuild build = {});

    // Forms element e (from 1) from the list as it stands, the material constants included. With
    // `fourth` above 0 (a second build) the fourth field phi gets the diffusion block fourth x grad N
    // . grad N (with the axisymmetric term of the conduction) in its own rows, and the energy rows
    // the source fourth x |grad phi|^2: the block -fourth N (grad N . grad phi) enters the residual
    // once and the tangent with the factor 2, its derivative.
    void form(Run& run, Flow2DList& L, int e, ImplicitElement& out, double fourth = 0.0);

private:
    const G2ImplTail& T_;
    ImplicitBuild build_;
    std::optional<FluxRecords> flux_; // the heat-flux records (not with tractions)
    Element2D el_;
    WallSides wall_sides_; // wall sides at each node, the divisor of the wall shear
};

} // namespace flow2d
} // namespace vykf
