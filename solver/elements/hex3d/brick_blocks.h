#pragma once
// The integrated blocks of the Newton-linearised flow and heat equations of one 8-node brick, as
// the penalty brick passes form them, and the velocity and temperature part of their element
// matrix and residual.
#include <span>

#include "solver/elements/library/hex_shape.h"

namespace vykf::hex3d {

inline constexpr int kBrickNodes = 8;

using BrickBlock = double[kBrickNodes][kBrickNodes]; // (row i = test function, column j)

struct BrickBlocks {
    BrickBlock C, V, M, K;
    BrickBlock J[3][3]; // J[k][l]: GUSM N_i N_j dv_k/dx_l
    BrickBlock H[3];    // H[k]: GUSM CC dT/dx_k N_i N_j
    BrickBlock P[3][3]; // P[k][l]: PENALT dN_i/dx_k dN_j/dx_l (reduced rule)
    double BY[kBrickNodes], BZ[kBrickNodes];
    double S[3][kBrickNodes]; // surface loads in x, y, z
};

// The material values the volume terms take.
struct BrickMaterial {
    double rho, cc, akt;
    double FB2, FB3; // body forces per unit mass in y and z
    double buoyancy; // 1 + BETA TETAO
};

// Adds one volume point of weight dv (rule weight times determinant): convection C by the point
// velocity v (relative to the mesh where there is one), viscous V with mu, conduction K, mass M,
// the Newton blocks J of the velocity gradient, H of the temperature gradient, and the body forces.
void add_brick_volume_point(BrickBlocks& b, const HexPoint& pt, const double v[3], double mu,
                            const BrickMaterial& m, double dv);

// Adds one point of the penalty rule, dv = PENALT times weight times determinant.
void add_brick_penalty_point(BrickBlocks& b, const HexPoint& pt, double dv);

// Writes the velocity and temperature blocks of the element matrix ske (order nd, column by
// column, velocities of the 8 nodes at 0, 8, 16, temperatures at kT) and the residual of the
// current values ev against the previous values evp into FE, both without loads:
//   matrix   alfa (C + V + J + P) + M / DT in the velocity rows, alfa H and alfa (cc C + K) + cc M / DT
//            in the temperature rows (the M terms when transient);
//   residual -(P v + (C + V) v + M (v - v0) / DT), -(H v + K T + cc M (T - T0) / DT).
// mdt is 1 / DT (0 when steady). Other entries are left as they are.
void brick_newton_system(const BrickBlocks& b, double alfa, bool transient, double mdt, double cc,
                         std::span<const double> ev, std::span<const double> evp, int kT, int nd,
                         std::span<double> ske, double* FE);

} // namespace vykf::hex3d
