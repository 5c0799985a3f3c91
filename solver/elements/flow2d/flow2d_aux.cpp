#include "solver/elements/flow2d/flow2d_aux.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/elements/library/wall_faces.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace vykf::flow2d {

void gather_element(Run& run, const Flow2DList& L, int e, Element2D& el, std::span<const double> mesh) {
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    el.n = n;
    el.ndes = 3 * n + 4;
    const std::int32_t* rec = L.NEL.data() + static_cast<std::int64_t>(e - 1) * (L.NDIM + 1);
    for (int i = 0; i < n; ++i) {
        const int node = rec[i];
        if (node < 1 || node > L.NP) {
            run.out(L.IIZLAZ).list("NODE NUMBER OUT OF RANGE IN ELEMENT", e, "NODE", node);
            stop_run("element " + std::to_string(e) + ": node number " + std::to_string(node) +
                     " outside 1.." + std::to_string(L.NP));
        }
        el.node[i] = node;
        el.x[i] = L.CCORD[3 * (node - 1)];
        el.y[i] = L.CCORD[3 * (node - 1) + 1];
    }
    std::fill(el.LM, el.LM + kMaxDof, 0);
    std::fill(el.e1, el.e1 + kMaxDof, 0.0);
    std::fill(el.e0, el.e0 + kMaxDof, 0.0);
    const double* g = L.GNODE.data();
    const std::int32_t* id = L.ID.data();
    for (int i = 0; i < n; ++i) {
        const int node = el.node[i];
        el.LM[i] = id[id_at(kVx, node)];
        el.LM[n + i] = id[id_at(kVy, node)];
        el.LM[2 * n + 4 + i] = id[id_at(kTemperature, node)];
        el.e1[i] = g[gnode_at(kCurrent, kVx, node)];
        el.e1[n + i] = g[gnode_at(kCurrent, kVy, node)];
        el.e1[2 * n + 4 + i] = g[gnode_at(kCurrent, kTemperature, node)];
        el.e0[i] = g[gnode_at(kPrevious, kVx, node)];
        el.e0[n + i] = g[gnode_at(kPrevious, kVy, node)];
        el.e0[2 * n + 4 + i] = g[gnode_at(kPrevious, kTemperature, node)];
    }
    for (int k = 0; k < std::min(4, n); ++k) {
        const int node = el.node[k];
        el.LM[2 * n + k] = id[id_at(kPressure, node)];
        el.e1[2 * n + k] = g[gnode_at(kCurrent, kPressure, node)];
        el.e0[2 * n + k] = g[gnode_at(kPrevious, kPressure, node)];
    }
    // The previous level of the first step is not yet a converged state.
    if (L.KKORAK == 1 && L.ITER == 1)
        std::copy(el.e1, el.e1 + el.ndes, el.e0);
    if (!mesh.empty()) {
        for (int i = 0; i < n; ++i) {
            el.vm[i] = mesh[3 * (el.node[i] - 1)];
            el.vm[n + i] = mesh[3 * (el.node[i] - 1) + 1];
        }
    }
}

ConvectionPoint convection_point(Run& run, const Flow2DList& L, const QuadElement& q,
                                 std::span<const double> x, std::span<const double> mesh,
                                 std::span<const double> e0, int n, double rr, double ss, QuadPoint& pt,
                                 bool second_build, double* law_mu) {
    if (second_build)
        SFQUAD2(run, q, rr, ss, 0, pt);
    else
        SFQUAD(run, q, rr, ss, 0, pt);
    ConvectionPoint cp{pt.vx, pt.vy, 1.0};
    if (!mesh.empty())
        VDIF2D(q.ev.first(2 * n), mesh, cp.u, cp.v, n, std::span<const double>(pt.N, n));
    cp.r = radius_at(L, pt, x, n);
    double mu_law = L.AMI;
    if (L.INDAMI == 1) {
        double gamma = 0.0;
        CASS2D(std::span<const double>(pt.dNdx, n), std::span<const double>(pt.dNdy, n), e0.first(2 * n), n,
               mu_law, gamma);
    }
    if (law_mu)
        *law_mu = mu_law;
    return cp;
}

double radius_at(const Flow2DList& L, const QuadPoint& pt, std::span<const double> x, int n) {
    double r = 1.0;
    RADFAC(L.INDAX, r, std::span<const double>(pt.N, n), x, n);
    return r;
}

// Matches the two nodes of a load record against the corner pairs of the element: the edge lies on
// r = coord (on_r) or on s = coord. False when the nodes are not the ends of one edge.
bool find_edge(const Element2D& el, int a, int b, bool& on_r, double& coord) {
    auto is = [&](int c1, int c2) {
        const int n1 = el.node[c1], n2 = el.node[c2];
        return (a == n1 && b == n2) || (a == n2 && b == n1);
    };
    if (is(0, 3)) {
        on_r = true, coord = 1.0;
    } else if (is(1, 2)) {
        on_r = true, coord = -1.0;
    } else if (is(0, 1)) {
        on_r = false, coord = 1.0;
    } else if (is(2, 3)) {
        on_r = false, coord = -1.0;
    } else {
        return false;
    }
    return true;
}

namespace {

// The four sides of a quadrilateral: end corners, mid-side node (9-node element), and the side's
// place in the element's natural coordinates (on r = coord or on s = coord).
struct QuadSide {
    int a, b, mid;
    bool on_r;
    double coord;
};
constexpr QuadSide kSides[4] = {
    {0, 3, 7, true, 1.0}, {1, 2, 5, true, -1.0}, {0, 1, 4, false, 1.0}, {3, 2, 6, false, -1.0}};

bool wall_node(const Flow2DList& L, int node) {
    return L.ID[id_at(kVx, node)] == 0 && L.ID[id_at(kVy, node)] == 0;
}

// True when the side `side` of the element record `rec` (n nodes) is a wall: both in-plane
// velocities prescribed at each of its nodes, and no fluid passing through it, i.e. the normal
// component of the prescribed velocity (relative to the mesh when `mesh` is given) negligible against
// `speed` at each node. The normal at a node is that of the side's own curve there (straight between
// two nodes, quadratic through three).
bool wall_side(const Flow2DList& L, const std::int32_t* rec, int n, const QuadSide& side, double speed,
               std::span<const double> mesh) {
    auto valid = [&](int k) { return k < n && rec[k] >= 1 && rec[k] <= L.NP; };
    // Records with a node out of range are reported when the element is gathered.
    if (!valid(side.a) || !valid(side.b))
        return false;
    const bool three = valid(side.mid);
    int nodes[3] = {rec[side.a], three ? rec[side.mid] : 0, rec[side.b]};
    double px[3] = {}, py[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && !three)
            continue;
        if (!wall_node(L, nodes[i]))
            return false;
        px[i] = L.CCORD[3 * (nodes[i] - 1)];
        py[i] = L.CCORD[3 * (nodes[i] - 1) + 1];
    }
    // Tangent d(x, y)/dt at t = -1, 0, +1 (end a, mid-side node, end b).
    static constexpr double kQuadratic[3][3] = {{-1.5, 2.0, -0.5}, {-0.5, 0.0, 0.5}, {0.5, -2.0, 1.5}};
    for (int i = 0; i < 3; ++i) {
        if (i == 1 && !three)
            continue;
        double tx = px[2] - px[0], ty = py[2] - py[0];
        if (three) {
            tx = ty = 0.0;
            for (int j = 0; j < 3; ++j) {
                tx += kQuadratic[i][j] * px[j];
                ty += kQuadratic[i][j] * py[j];
            }
        }
        double v[2] = {L.GNODE[gnode_at(kCurrent, kVx, nodes[i])],
                       L.GNODE[gnode_at(kCurrent, kVy, nodes[i])]};
        if (!mesh.empty()) {
            v[0] -= mesh[3 * (nodes[i] - 1)];
            v[1] -= mesh[3 * (nodes[i] - 1) + 1];
        }
        const double normal[2] = {ty, -tx}; // a side of no length has none and is no wall
        if (!no_through_flow(v, normal, 2, speed))
            return false;
    }
    return true;
}

} // namespace

WallSides wall_side_counts(const Flow2DList& L, std::span<const double> mesh) {
    WallSides w;
    w.mesh = mesh;
    w.count.assign(static_cast<std::size_t>(std::max(L.NP, 0)), 0);
    for (int node = 1; node <= L.NP; ++node)
        if (wall_node(L, node))
            w.speed = std::max(w.speed, std::hypot(L.GNODE[gnode_at(kCurrent, kVx, node)],
                                                   L.GNODE[gnode_at(kCurrent, kVy, node)]));
    // A wall moving with the mesh takes the fluid along: its speed counts as prescribed too.
    for (int node = 1; node <= L.NP && !mesh.empty(); ++node)
        if (wall_node(L, node))
            w.speed = std::max(w.speed, std::hypot(mesh[3 * (node - 1)], mesh[3 * (node - 1) + 1]));
    const int n = std::clamp<int>(L.NDIM, 1, kMaxNodes);
    for (int e = 0; e < L.NET; ++e) {
        const std::int32_t* rec = L.NEL.data() + static_cast<std::int64_t>(e) * (L.NDIM + 1);
        for (const QuadSide& side : kSides) {
            if (!wall_side(L, rec, n, side, w.speed, mesh))
                continue;
            for (int k : {side.a, side.b, side.mid})
                if (k < n && rec[k] >= 1 && rec[k] <= L.NP)
                    ++w.count[static_cast<std::size_t>(rec[k] - 1)];
        }
    }
    return w;
}

void OPNED2(Run& run, Flow2DList& L, const Element2D& el, const WallSides& wall_sides) {
    // Edge points: the main order for the mixed formulation, one less for the penalty models.
    const int m = std::clamp(L.PENALT > 1.0 ? L.NGAUS - 1 : L.NGAUS, 1, 3);
    std::int32_t rec[kMaxNodes];
    std::copy(el.node, el.node + el.n, rec);
    bool on_wall[4];
    for (int i = 0; i < 4; ++i)
        on_wall[i] = wall_side(L, rec, el.n, kSides[i], wall_sides.speed, wall_sides.mesh);
    if (std::none_of(on_wall, on_wall + 4, [](bool b) { return b; }))
        return;
    const QuadElement q = quad_element(L, el, el.n, el.ndes);
    QuadPoint pt;
    for (int i = 0; i < 4; ++i) {
        const QuadSide& side = kSides[i];
        if (!on_wall[i])
            continue;
        // The mean of -mu dvt/dn along the side: Gauss weights times the length factor, normalised.
        double s[2] = {0.0, 0.0}, length = 0.0;
        for (int a = 0; a < m; ++a) {
            const double t = kXG[m - 1][a];
            if (side.on_r)
                SFQUAD(run, q, side.coord, t, 1, pt);
            else
                SFQUAD(run, q, t, side.coord, 1, pt);
            const double w = kWG[m - 1][a] * pt.edge_len;
            s[0] += w * pt.DVTDN[0];
            s[1] += w * pt.DVTDN[1];
            length += w;
        }
        if (!(length > 0.0))
            continue;
        // Every node of the side takes the mean; a node shared by several wall sides their average.
        for (int k : {side.a, side.b, side.mid}) {
            if (k >= el.n)
                continue;
            const int node = el.node[k];
            const double count =
                std::max<std::int32_t>(wall_sides.count[static_cast<std::size_t>(node - 1)], 1);
            L.V3AUX[3 * (node - 1)] -= L.AMI * s[0] / length / count;
            L.V3AUX[3 * (node - 1) + 1] -= L.AMI * s[1] / length / count;
        }
    }
    L.PGAUS = pt.pressure;
}

void OPNED2_PAIR(std::span<double> V3AUX, double B, int node1, int node2, const double S[2],
                 std::span<const std::int32_t> INDEL) {
    for (int node : {node1, node2}) {
        // A node without a count (start-up not run) takes its share whole instead of dividing by 0.
        const double count = std::max<std::int32_t>(INDEL[node - 1], 1);
        V3AUX[3 * (node - 1)] -= 0.5 * B * S[0] / count;
        V3AUX[3 * (node - 1) + 1] -= 0.5 * B * S[1] / count;
    }
}

void VDIF2D(std::span<const double> A, std::span<const double> B, double& U, double& V, int N,
            std::span<const double> H) {
    double du[12], dv[12];
    N = std::clamp(N, 0, 12);
    for (int i = 0; i < N; ++i) {
        du[i] = A[i] - B[i];
        dv[i] = A[N + i] - B[N + i];
    }
    U = 0.0;
    V = 0.0;
    for (int i = 0; i < N; ++i) {
        U += du[i] * H[i];
        V += dv[i] * H[i];
    }
}

} // namespace vykf::flow2d
