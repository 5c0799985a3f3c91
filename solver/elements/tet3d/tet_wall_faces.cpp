#include "solver/elements/tet3d/tet_wall_faces.h"

#include <cmath>
#include <cstddef>

#include "solver/base/layouts.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/tet_rules.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/elements/tet3d/tet_pass_common.h"

namespace vykf {

namespace {

bool fixed_corner(std::span<const int> CODES, int NP, int n) {
    if (n < 1 || n > NP)
        return false;
    return CODES[id_at(kVx, n)] == 1 && CODES[id_at(kVy, n)] == 1 && CODES[id_at(kVz, n)] == 1;
}

// Position (1..) of the mid-edge node between corners i and j (1..4) of 10- and 11-node records:
// edges 1-2, 2-3, 1-3, 1-4, 2-4, 3-4 hold nodes 5 to 10.
int mid_edge(int i, int j) {
    static constexpr int kMid[4][4] = {{0, 5, 7, 8}, {5, 0, 6, 9}, {7, 6, 0, 10}, {8, 9, 10, 0}};
    return kMid[i - 1][j - 1];
}

// True when face f of the record rec (N nodes) is a wall face: all three velocities fixed at each of
// its nodes (the mid-edge nodes too in 10- and 11-node records) and no prescribed flow through it
// at any of them, the normal at a node being that of the face's own surface there (flat between
// three corners, quadratic through six nodes).
bool wall_face(const int* rec, int N, int NP, const int f[3], std::span<const int> CODES, const WallFlow& w) {
    const bool quadratic = N == 10 || N == 11;
    const int count = quadratic ? 6 : 3;
    // Corners, then the mid-edge nodes of the edges 1-2, 2-3, 3-1 of the face.
    int nodes[6] = {rec[f[0] - 1], rec[f[1] - 1], rec[f[2] - 1], 0, 0, 0};
    if (quadratic) {
        nodes[3] = rec[mid_edge(f[0], f[1]) - 1];
        nodes[4] = rec[mid_edge(f[1], f[2]) - 1];
        nodes[5] = rec[mid_edge(f[2], f[0]) - 1];
    }
    for (int k = 0; k < count; ++k)
        if (!fixed_corner(CODES, NP, nodes[k]))
            return false;
    auto x = [&](int k, int d) { return w.CCORD[3 * static_cast<std::size_t>(nodes[k] - 1) + d]; };
    // The node's place (a, b) on the face: x = x1 + a (x2 - x1) + b (x3 - x1) for a flat face.
    static constexpr double kAt[6][2] = {{0, 0}, {1, 0}, {0, 1}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
    for (int k = 0; k < count; ++k) {
        double ta[3], tb[3];
        for (int d = 0; d < 3; ++d) {
            if (!quadratic) {
                ta[d] = x(1, d) - x(0, d);
                tb[d] = x(2, d) - x(0, d);
                continue;
            }
            // Derivatives of the six quadratic triangle functions at (a, b).
            const double a = kAt[k][0], b = kAt[k][1], l = 1.0 - a - b;
            const double da[6] = {1.0 - 4.0 * l, 4.0 * a - 1.0, 0.0, 4.0 * (l - a), 4.0 * b, -4.0 * b};
            const double db[6] = {1.0 - 4.0 * l, 0.0, 4.0 * b - 1.0, -4.0 * a, 4.0 * a, 4.0 * (l - b)};
            ta[d] = tb[d] = 0.0;
            for (int i = 0; i < 6; ++i) {
                ta[d] += da[i] * x(i, d);
                tb[d] += db[i] * x(i, d);
            }
        }
        double m[3];
        CROSS3(ta, tb, m);
        if (!face_node_holds(w, nodes[k], m))
            return false;
    }
    return true;
}

} // namespace

void TWFCNT(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NP2DMX,
            std::span<const int> CODES, const WallFlow& walls) {
    for (int n = 0; n < NP; ++n)
        INDEL[static_cast<std::size_t>(n)] = 0;
    if (NP2DMX < 4)
        return;
    const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
    for (int e = 0; e < NET; ++e) {
        const int* rec = NEL.data() + static_cast<std::size_t>(e) * row;
        for (const auto& f : kTetFaces)
            if (wall_face(rec, NP2DMX, NP, f, CODES, walls))
                for (int c : f)
                    ++INDEL[static_cast<std::size_t>(rec[c - 1] - 1)];
    }
}

void TWFTRC(Run& run, std::span<const int> NEL, int e, int NP2DMX, int NP, std::span<const int> CODES,
            std::span<const double> EV, double AMI, std::span<const double> CCORD, std::span<const int> INDEL,
            std::span<double> V3AUX, const WallFlow& walls) {
    const int N = NP2DMX;
    if (N < 4 || N > 21)
        return;
    const int* rec = NEL.data() + static_cast<std::size_t>(e - 1) * (static_cast<std::size_t>(N) + 1);
    bool wall[4];
    bool any = false;
    for (int face = 0; face < 4; ++face) {
        wall[face] = wall_face(rec, N, NP, kTetFaces[face], CODES, walls);
        any = any || wall[face];
    }
    if (!any)
        return;
    // The element's coordinates and velocities as its shape routine takes them.
    double xe[63] = {}, ve[84] = {};
    for (int i = 0; i < N; ++i) {
        const int n = rec[i];
        if (n < 1 || n > NP)
            return;
        for (int d = 0; d < 3; ++d) {
            xe[21 * d + i] = CCORD[static_cast<std::size_t>(n - 1) * 3 + d];
            ve[N * d + i] = EV[static_cast<std::size_t>(N * d + i)];
        }
    }
    const TetElement el{std::span<const double>(xe, 63), std::span<const double>(ve, 4 * N), N, e};
    // Volume coordinates of the corners: 4- and 5-node routines put corner 1 at the origin, the others
    // corner 4.
    const bool origin_first = N <= 5;
    for (int face = 0; face < 4; ++face) {
        const auto& f = kTetFaces[face];
        if (!wall[face])
            continue;
        const double* p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = &CCORD[static_cast<std::size_t>(rec[f[i] - 1] - 1) * 3];
        const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const double w[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        double m[3];
        CROSS3(u, w, m);
        const double len = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        if (len == 0.0)
            continue; // a collapsed face has no normal
        // The normal out of the element: away from the corner off the face.
        const int off = 10 - f[0] - f[1] - f[2];
        const double* q = &CCORD[static_cast<std::size_t>(rec[off - 1] - 1) * 3];
        const double side = (q[0] - p[0][0]) * m[0] + (q[1] - p[0][1]) * m[1] + (q[2] - p[0][2]) * m[2];
        for (double& c : m)
            c /= side > 0.0 ? -len : len;
        // The mean over the face of the tangential part of the normal derivative of the velocity,
        // from the element's own gradient at the three points of a second-order face rule.
        double S[3] = {0.0, 0.0, 0.0};
        for (int k = 0; k < 3; ++k) {
            double lambda[4] = {0.0, 0.0, 0.0, 0.0};
            for (int i = 0; i < 3; ++i)
                lambda[f[i] - 1] = i == k ? 2.0 / 3.0 : 1.0 / 6.0;
            const double r = origin_first ? lambda[1] : lambda[0];
            const double s = origin_first ? lambda[2] : lambda[1];
            const double t = origin_first ? lambda[3] : lambda[2];
            TetPoint pt;
            if (!tet3d::tet_shape(run, el, N, r, s, t, pt))
                return; // a flat element, reported by its shape routine
            double dn[3] = {0.0, 0.0, 0.0};
            for (int i = 0; i < N; ++i) {
                const double g = pt.GD[3 * i] * m[0] + pt.GD[3 * i + 1] * m[1] + pt.GD[3 * i + 2] * m[2];
                for (int d = 0; d < 3; ++d)
                    dn[d] += ve[N * d + i] * g;
            }
            const double along = dn[0] * m[0] + dn[1] * m[1] + dn[2] * m[2];
            for (int d = 0; d < 3; ++d)
                S[d] += (dn[d] - along * m[d]) / 3.0;
        }
        for (int c : f) {
            const int n = rec[c - 1];
            const int count = INDEL[static_cast<std::size_t>(n - 1)];
            if (count <= 0)
                continue;
            for (int d = 0; d < 3; ++d)
                V3AUX[static_cast<std::size_t>(n - 1) * 3 + d] -= AMI * S[d] / count;
        }
    }
}

void TWFPNT(int face, int k, double& r, double& s, double& t) {
    double a = 0.0, b = 0.0, w = 0.0;
    TRI3PT(a, b, w, k);
    switch (face) {
    case 1:
        r = 0.0, s = a, t = b;
        break;
    case 2:
        s = 0.0, r = a, t = b;
        break;
    case 3:
        t = 0.0, r = a, s = b;
        break;
    case 4:
        r = a, s = b, t = 1.0 - a - b;
        break;
    default:
        break;
    }
}

} // namespace vykf
