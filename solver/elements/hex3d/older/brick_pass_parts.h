#pragma once
// Pieces shared by the brick passes that apply the prescribed values themselves and read the brick
// routines through SFHEX: the prescribed values of the step, the gather of an element, its values
// in the layout of the brick routines and the face points of its surface-traction records.
#include <span>

#include "solver/elements/library/hex_shape.h"
#include "solver/step/element_group_args.h"

namespace vykf {

struct Run;

namespace hex3d {

// Largest brick: 21 nodes, 92 element degrees of freedom.
inline constexpr int kMaxBrickNodes = 21;
inline constexpr int kMaxBrickDofs = 92;
// Length of an element value vector in the layout of the brick routines (vx, vy, vz of 21 nodes,
// 8 pressures, 21 temperatures).
inline constexpr int kBrickLayout = 4 * kMaxBrickNodes + 8;

// The element work storage of a brick pass, reused for every element: coordinates (x of node i at
// i, y at 21 + i, z at 42 + i), current and previous values, element vector, equation numbers,
// node numbers, mesh velocities, the values in the layout of the brick routines, the packed matrix
// of the symmetric path, and the brick element that the routines read.
struct BrickWork {
    double xe[3 * kMaxBrickNodes], U[kMaxBrickDofs], U0[kMaxBrickDofs], FE[kMaxBrickDofs];
    double ev[kBrickLayout], vm[3 * kMaxBrickNodes] = {};
    double packed[kMaxBrickDofs * (kMaxBrickDofs + 1) / 2];
    int LM[kMaxBrickDofs], nodes[kMaxBrickNodes];
    BrickElement el;
    BrickWork(int N, const ElementGroupArgs& a, int ILANG)
        : el{std::span<const double>(xe, 3 * kMaxBrickNodes),
             std::span<const double>(ev, kBrickLayout),
             N,
             0,
             a.AMI,
             ILANG,
             a.ISUPG} {}
    BrickWork(const BrickWork&) = delete;
    BrickWork& operator=(const BrickWork&) = delete;
};

// Assembles the element matrix ske (order nd) and the vector w.FE on the path the switches choose.
void assemble_brick(Run& run, ElementGroupArgs& a, std::span<double> ske, BrickWork& w, int nd);

// The penalty blocks of an element of el.n nodes, P[a][b](i, j) += penalt dN_i/da dN_j/db dV over
// the n-point rule in each direction (nothing for n below 1), SFHEX with npres pressure functions.
using BrickPenaltyBlocks = double[3][3][kMaxBrickNodes][kMaxBrickNodes];
void add_penalty_blocks(Run& run, const BrickElement& el, int npres, int n, double penalt,
                        BrickPenaltyBlocks& P);

// The penalty term of the velocity rows: ske (order nd, column by column) += alfa P, FE -= P U for
// the N nodes (velocities of node i at i, N + i, 2N + i).
void add_penalty_to_element(const BrickPenaltyBlocks& P, int N, double alfa, const double* U,
                            std::span<double> ske, int nd, double* FE);

// GNODE(2, NZAD(2, k), NZAD(1, k)) := f ZADVR(k) for every prescribed record in order, f the value
// of its time function at VVREME. Returns the last f computed (`last` when there is no record).
double apply_prescribed_values(Run& run, ElementGroupArgs& a, double last);

// Gathers element e of N nodes: the node numbers, the coordinates into xe (x of node i at i, y at
// 21 + i, z at 42 + i), the current values U, the previous values U0 and the equation numbers LM in
// the order vx, vy, vz of the N nodes, the pressures of the first npres nodes, the temperatures of
// the N nodes. Every other entry is cleared. A node outside 1 ... NP stops the run.
void gather_brick(Run& run, ElementGroupArgs& a, const char* pass, int e, int N, int npres,
                  double xe[3 * kMaxBrickNodes], double U[kMaxBrickDofs], double U0[kMaxBrickDofs],
                  int LM[kMaxBrickDofs], int nodes[kMaxBrickNodes]);

// The element values U (order of gather_brick with npres pressures) in the layout of the brick
// routines: the velocities, then the npres pressures from position 3N, the temperatures from 3N + 8.
void brick_layout(const double* U, int N, int npres, double ev[kBrickLayout]);

// The mesh velocities of the element's nodes (vx of the N nodes, then vy, vz); 0 where VMESH holds
// none.
void gather_mesh_velocities(const ElementGroupArgs& a, int N, const int nodes[kMaxBrickNodes],
                            double vm[3 * kMaxBrickNodes]);

// For every surface-traction record of element e: the face of its four nodes (FACEH8), and at the
// n x n points of the Gauss rule on the face (the free coordinates in the order r, s, t, the first
// in the outer loop) SFHEX in face mode with npres pressure functions, handing point(pt, w) the
// point with the product w of the two weights. A record naming no face of the element is skipped
// with a message on the listing in the first iteration of a step.
template <class Point>
void for_each_face_point(Run& run, const ElementGroupArgs& a, const char* pass, int e, const BrickElement& el,
                         int npres, int n, Point point);

// The face of record s of element e, 0 with a message (when report) when its nodes are no face.
int record_face(Run& run, const ElementGroupArgs& a, const char* pass, int s, int e, bool report);

} // namespace hex3d
} // namespace vykf

#include "solver/elements/library/brick_rules.h"

namespace vykf::hex3d {

template <class Point>
void for_each_face_point(Run& run, const ElementGroupArgs& a, const char* pass, int e, const BrickElement& el,
                         int npres, int n, Point point) {
    if (n < 1 || n > kGaussMaxPoints)
        return;
    const double* gx = kGaussX + kGaussStart[n - 1];
    const double* gw = kGaussW + kGaussStart[n - 1];
    HexPoint pt;
    for (int s = 1; s <= a.MAXSIL; ++s) {
        if (a.NGPSI[static_cast<std::size_t>(s - 1) * 8] != e)
            continue;
        const int face = record_face(run, a, pass, s, e, a.ITER == 0);
        if (face == 0)
            continue;
        const int kfix = kBrickFaceCoordinate[face - 1].kfix;
        for (int i1 = 0; i1 < n; ++i1)
            for (int i2 = 0; i2 < n; ++i2) {
                double x[3];
                brick_face_point(face, gx[i1], gx[i2], x);
                SFHEX(run, el, x[0], x[1], x[2], kfix, npres, pt);
                point(pt, gw[i1] * gw[i2]);
            }
    }
}

} // namespace vykf::hex3d
