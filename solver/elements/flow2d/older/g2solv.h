#pragma once
// The older self-solving 2D element group of the segregated method, which only the older step
// driver calls: a pressure-correction scheme that builds its own skyline systems, solves the
// pressure systems itself and corrects the nodal values in phases selected by a phase code.
//
// Its fixed point satisfies the discrete equations of the implicit pass (mixed formulation, the
// coupling blocks on the reduced rule): the momentum rows (Kv + C) v + M (v - v0) / DT + B p = f and
// the continuity rows (B + Br)^T v = 0, so a converged step gives the solution of G2IMPL.
#include "solver/elements/flow2d/flow2d_list.h"

#include <span>
#include <vector>

namespace vykf {

struct Run;

// The work of the group during one step (its "work arrays"). The phase code P runs
//   0  initial pressure: the pressure system L s = D v + L p (D the divergence of the current
//      velocities, L the pressure matrix of G2ASM), then p := (p + s) / 2;
//   1, 2  the momentum system of vx, vy for the new values, assembled with the lumped term; the call
//      returns and the driver solves it and takes the solution as the new values;
//   3  the pressure correction L q = D v, the accumulated pressure p := p + q;
//   4, 5  the velocity corrections vx, vy := vx, vy - (B q) / lumped value;
// and the call that starts with 0 or 3 runs on to 1 or to 5 (returning with 1 or 5).
struct G2SolvWork {
    int P = 0;
    // The driver's equation table (6 a node) and profile arrays (NEQ + 1 each), which the group
    // renumbers for its systems: ID(4, n) := n for the pressure systems, ID(1) and ID(2) component by
    // component, keeping the pattern of the velocity entries.
    std::span<int> ID, MAXA, MHT;
    std::vector<double> first, second; // the pressure pairs a node: the last correction q, the pressure p
    std::vector<double> correction;    // the correction q of the last phase 3 a node (0 where prescribed)
    std::vector<double> lumped;        // the lumped value a node: half the lumped momentum diagonal
    std::vector<int> index;            // 1 where the node's pressure is an unknown (a free corner pressure)
    // G2BLK: the coupling blocks summed over the elements around each node: for velocity node i the
    // corner pressures l it couples with and B_x(i, l), B_y(i, l) (the pressure force of the momentum
    // rows) and D_x(i, l), D_y(i, l) (its share of the continuity rows; D_x holds the axisymmetric
    // term).
    struct Coupling {
        int node;
        double bx, by, dx, dy;
    };
    std::vector<std::vector<Coupling>> rows;
    int NEQ = 0, NWK = 0; // equations and profile length of the last system built
};

// The work of a step: the pressure pairs from the current pressures, the pressure index from the
// constraint codes CODES (6 a node: a corner node whose pressure code is 0), P = 0.
void start_g2solv(G2SolvWork& W, const Flow2DList& L, std::span<int> ID, std::span<int> MAXA,
                  std::span<int> MHT, std::span<const int> CODES);

// One call of the group from the phase W.P (see G2SolvWork); writes the listing lines "RESE=" (phase
// 0), "PRITIS 1,2= " (3) and "I, GNODE(2,1,I)= " (4). The mixed formulation only: a penalty factor
// above 0, the symmetric or sparse path, a step size not above 0, node counts other than 4 and 9, or
// systems larger than the reserved arrays stop the run with a message.
void G2SOLV(Run& run, Flow2DList& L, const G2ImplTail& T, G2SolvWork& W);

// The coupling blocks Bx, By and Br of every element on the reduced rule, summed into W.rows; a
// listing line "MAXA(NE1) =" with the diagonal address of the pressure equation of each element's
// first node.
void G2BLK(Run& run, Flow2DList& L, G2SolvWork& W);

// Mode 1: half the lumped momentum diagonals of the current velocities into W.lumped. Mode 2: the
// pressure system L = D lumped^-1 B over the free velocity components: ID(4, n) := n, the profile by
// MAXAT1 over the patches of corner pressures that each velocity node couples, the matrix cleared
// and one patch matrix a velocity node assembled with ADDSTF, so that the sum is the product itself;
// the equations of nodes without a pressure unknown get the diagonal 1.
void G2ASM(Run& run, Flow2DList& L, const G2ImplTail& T, G2SolvWork& W, int mode);

} // namespace vykf
