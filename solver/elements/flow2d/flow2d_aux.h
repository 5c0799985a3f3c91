#pragma once
// Routines shared by the 2D element passes: the integration tables, the gathering of one element,
// the wall shear stress OPNED2, the velocity difference VDIF2D, the lumped-mass correction VCORLM
// and the element-to-node spreading ELPNOD and ELVNOD.
#include "solver/base/layouts.h"
#include "solver/elements/flow2d/flow2d_list.h"
#include "solver/elements/library/nodal_lumping.h"
#include "solver/elements/library/quad_shape.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace vykf {

struct Run;

namespace flow2d {

// Gauss-Legendre abscissae and weights for m = 1..3 points, single-precision values widened:
// kXG[m - 1][k - 1] is point k of the m-point rule.
inline constexpr double kXG[3][3] = {{0.0, 0.0, 0.0},
                                     {0.5773502588272095, -0.5773502588272095, 0.0},
                                     {-0.7745966911315918, 0.0, 0.7745966911315918}};
inline constexpr double kWG[3][3] = {
    {2.0, 0.0, 0.0}, {1.0, 1.0, 0.0}, {0.5555555820465088, 0.8888888955116272, 0.5555555820465088}};

constexpr int kMaxNodes = 9;
constexpr int kMaxDof = 3 * kMaxNodes + 4;

// The data of one element in the degree-of-freedom order of the 2D passes: vx of nodes 1..n, vy of
// nodes 1..n, the pressures of the four corners, T of nodes 1..n.
struct Element2D {
    int n = 4;
    int ndes = 16;
    int node[kMaxNodes] = {};
    double x[kMaxNodes] = {}, y[kMaxNodes] = {};
    std::int32_t LM[kMaxDof] = {};
    double e1[kMaxDof] = {};       // current level
    double e0[kMaxDof] = {};       // previous level
    double vm[2 * kMaxNodes] = {}; // mesh velocities, x components first (IALE 1)
};

// Fills the element e (from 1) from the list: nodes, coordinates, LM, e1 and e0 (with e0 := e1 in
// the second iteration of the first step) and, when `mesh` is not empty, the mesh velocities.
// Node numbers outside 1..NP stop the run with a message naming the element.
void gather_element(Run& run, const Flow2DList& L, int e, Element2D& el, std::span<const double> mesh);

// The point-routine view of element L.NBREL: its first n coordinates and the nd values of the
// current level (or the element vector `ev` when given), with the list's material constants and
// switches.
inline QuadElement quad_element(const Flow2DList& L, const Element2D& el, int n, int nd,
                                std::span<const double> ev = {}) {
    return QuadElement{std::span<const double>(el.x, n),
                       std::span<const double>(el.y, n),
                       ev.empty() ? std::span<const double>(el.e1, nd) : ev,
                       n,
                       L.AMI,
                       L.PENALT,
                       L.AKT,
                       L.GUSM,
                       L.INDAX,
                       L.ISUPG,
                       L.NBREL,
                       L.IIZLAZ};
}

// The values of the main rule at the point (rr, ss) of an element: SFQUAD fills pt; u and v are the
// convecting velocity, relative to the mesh velocities `mesh` (2n values, x components first) when
// that is not empty; r is the radius factor of RADFAC. With the Casson law (INDAMI 1) the law is
// evaluated on e0, but the blocks of the passes keep the constant viscosity; `law_mu`, when given,
// receives the viscosity of the law (AMI where the law does not apply). `second_build` evaluates the
// point with SFQUAD2 (q then carries the fourth nodal field).
struct ConvectionPoint {
    double u, v, r;
};
ConvectionPoint convection_point(Run& run, const Flow2DList& L, const QuadElement& q,
                                 std::span<const double> x, std::span<const double> mesh,
                                 std::span<const double> e0, int n, double rr, double ss, QuadPoint& pt,
                                 bool second_build = false, double* law_mu = nullptr);

// The radius factor of RADFAC at the point pt of an element with node abscissae x (1 in plane groups).
double radius_at(const Flow2DList& L, const QuadPoint& pt, std::span<const double> x, int n);

// Matches the two nodes of a load record against the corner pairs of the element: the edge lies on
// r = coord (on_r) or on s = coord. False when the nodes are not the ends of one edge.
bool find_edge(const Element2D& el, int a, int b, bool& on_r, double& coord);

// Points of the edge rule for a group with ng main-rule points (one fewer under a penalty model).
inline int edge_points(const Flow2DList& L, int ng) {
    return std::clamp(L.PENALT <= 1.0 ? ng : ng - 1, 1, 3);
}

// Calls at_edge(f, on_r, coord) for each load record f (8 words of NGPSI) naming element e and the two
// corners of one of its edges, in the order of the records.
template <class AtEdge>
void for_each_loaded_edge(const Flow2DList& L, const Element2D& el, int e, AtEdge&& at_edge) {
    for (int rec = 1; rec <= L.MAXSIL && static_cast<std::size_t>(8 * rec) <= L.NGPSI.size(); ++rec) {
        const std::int32_t* f = L.NGPSI.data() + static_cast<std::size_t>(rec - 1) * 8;
        bool on_r = true;
        double coord = 1.0;
        if (f[0] == e && find_edge(el, f[1], f[2], on_r, coord))
            at_edge(f, on_r, coord);
    }
}

// Calls at_point(r, s, w) for each point of the edge rule (edge_points(L, ng) points) on the edge at
// r = coord (on_r) or s = coord: its natural coordinates and its weight.
template <class AtPoint>
void for_each_edge_point(const Flow2DList& L, int ng, bool on_r, double coord, AtPoint&& at_point) {
    const int me = edge_points(L, ng);
    for (int a = 0; a < me; ++a) {
        const double t = kXG[me - 1][a];
        at_point(on_r ? coord : t, on_r ? t : coord, kWG[me - 1][a]);
    }
}

// The mixed coupling terms of a point with weight w and radius factor r into the blocks b (members
// Bx, By, Br, n x 4): Bx(j, k) -= w dNj/dx Pk, By(j, k) -= w dNj/dy Pk and, in axisymmetric
// groups, Br(j, k) -= w Nj Pk / r.
template <class Blocks>
void add_coupling(Blocks& b, const QuadPoint& pt, int n, double w, double r, bool axi) {
    for (int j = 0; j < n; ++j)
        for (int k = 0; k < 4; ++k) {
            b.Bx[j][k] -= w * pt.dNdx[j] * pt.P[k];
            b.By[j][k] -= w * pt.dNdy[j] * pt.P[k];
            if (axi)
                b.Br[j][k] -= w * pt.N[j] * pt.P[k] / r;
        }
}

// The penalty terms of row i at a point of the reduced rule with weight w and radius factor r: lam
// times the products of the shape-function derivatives into Kv, Kv2, Puv, Pvu and, in axisymmetric
// groups, into Pru, Prv of the blocks b.
template <class Blocks>
void add_penalty_row(Blocks& b, const QuadPoint& pt, int n, int i, double lam, double w, double r, bool axi) {
    for (int j = 0; j < n; ++j) {
        b.Kv[i][j] += lam * w * pt.dNdx[i] * pt.dNdx[j];
        b.Kv2[i][j] += lam * w * pt.dNdy[i] * pt.dNdy[j];
        b.Puv[i][j] += lam * w * pt.dNdx[i] * pt.dNdy[j];
        b.Pvu[i][j] += lam * w * pt.dNdy[i] * pt.dNdx[j];
        if (axi) {
            b.Pru[i][j] += lam * w * pt.dNdx[i] * pt.N[j] / r;
            b.Prv[i][j] += lam * w * pt.dNdy[i] * pt.N[j] / r;
        }
    }
}

// The velocity and pressure entries S(row, col) of the element matrix of the Picard passes, from the
// blocks b (members Kv, Kv2, C, M, Au, Av, Puv, Pvu, Pru, Prv, Bx, By, Br): vx of the n nodes from
// row 0, vy from row n, the four corner pressures from row 2n. The mass enters in transient groups,
// the axisymmetric terms (with their penalty parts) in axisymmetric ones.
template <class Blocks, class Entry>
void put_velocity_pressure_blocks(const Blocks& b, const Flow2DList& L, int n, Entry&& S) {
    const bool axi = L.INDAX == 1, transient = L.NSTAC == 0;
    const int U0 = 0, V0 = n, P0 = 2 * n;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            double uu = b.Kv[i][j] + b.C[i][j];
            double vv = b.Kv2[i][j] + b.C[i][j];
            double vu = b.Pvu[i][j];
            if (transient) {
                uu += b.M[i][j] / L.DT;
                vv += b.M[i][j] / L.DT;
            }
            if (axi) {
                uu += b.Au[i][j];
                vv += b.Av[i][j];
                if (L.PENALT > 0.0) {
                    uu += b.Pru[i][j];
                    vu += b.Prv[i][j];
                }
            }
            S(U0 + i, U0 + j) = uu;
            S(U0 + i, V0 + j) = b.Puv[i][j];
            S(V0 + i, U0 + j) = vu;
            S(V0 + i, V0 + j) = vv;
        }
        for (int k = 0; k < 4; ++k) {
            S(U0 + i, P0 + k) = b.Bx[i][k];
            S(V0 + i, P0 + k) = b.By[i][k];
            S(P0 + k, U0 + i) = b.Bx[i][k] + b.Br[i][k];
            S(P0 + k, V0 + i) = b.By[i][k];
        }
    }
}

// The wall sides of a list's elements: a side is a wall when both in-plane velocities are
// prescribed at each of its nodes and the fluid does not pass through it (the normal component of
// the prescribed velocity, relative to the mesh in a moving-mesh run, negligible against the
// largest prescribed speed), so a moving lid is a wall and a side with a prescribed inflow or
// outflow is none.
struct WallSides {
    std::vector<std::int32_t> count; // for every node (NP values), the wall sides that hold it
    double speed = 0.0;              // the largest prescribed in-plane speed, the scale of the test
    std::span<const double> mesh;    // nodal mesh velocities (3 a node) or empty
};

// Wall shear stress of the element L.NBREL: along each wall side, the mean over the side of -AMI
// times the normal derivative of the tangential velocity (the normal out of the element) is given
// to every node of the side, mid-side node included, divided by the node's count of wall sides,
// so that after the pass each wall node holds the mean over the wall sides that meet at it.
void OPNED2(Run& run, Flow2DList& L, const Element2D& el, const WallSides& wall_sides);

// The wall sides of the list's elements with the current prescribed velocities, measured against
// the mesh velocities `mesh` (3 a node) when they are given.
WallSides wall_side_counts(const Flow2DList& L, std::span<const double> mesh = {});

// The two-node update of OPNED2 on its own (called by no pass): V3AUX(1..2, node) -= 0.5 B S / INDEL
// for node1 and node2, with S = (s1, s2).
void OPNED2_PAIR(std::span<double> V3AUX, double B, int node1, int node2, const double S[2],
                 std::span<const std::int32_t> INDEL);

// U := sum N(i) (A(i) - B(i)), V := sum N(i) (A(n + i) - B(n + i)); n at most 12.
void VDIF2D(std::span<const double> A, std::span<const double> B, double& U, double& V, int N,
            std::span<const double> H);

} // namespace flow2d

using flow2d::OPNED2;
using flow2d::OPNED2_PAIR;
using flow2d::VDIF2D;
using flow2d::wall_side_counts;
using flow2d::WallSides;

} // namespace vykf
