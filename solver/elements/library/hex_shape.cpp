#include "solver/elements/library/hex_shape.h"

#include <algorithm>
#include <cmath>

#include "solver/base/layouts.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/small_matrix.h"
#include "solver/elements/library/wall_faces.h"

namespace vykf {

using elemlib::dot_n;

namespace {

// Natural coordinates of the 21 nodes.
constexpr double node_pos[21][3] = {
    {1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, -1},  {-1, 1, -1}, {-1, -1, -1},
    {1, -1, -1}, {0, 1, 1},  {-1, 0, 1},  {0, -1, 1}, {1, 0, 1},   {0, 1, -1},  {-1, 0, -1},
    {0, -1, -1}, {1, 0, -1}, {1, 1, 0},   {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0},  {0, 0, 0}};

// The two corners (0-based) each mid-edge node 9..20 lies between.
constexpr int edge_corners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                     {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

// Shape functions N(1..21) and natural derivatives dn[i][k] at (r, s, t); P gets the trilinear eight.
void brick_functions(double r, double s, double t, int n, double N[21], double P[8], double dn[3][21]) {
    const double x[3] = {r, s, t};
    for (int k = 0; k < 21; ++k) {
        N[k] = 0.0;
        dn[0][k] = dn[1][k] = dn[2][k] = 0.0;
    }
    for (int k = 0; k < 8; ++k) {
        const double f0 = 1.0 + node_pos[k][0] * r, f1 = 1.0 + node_pos[k][1] * s,
                     f2 = 1.0 + node_pos[k][2] * t;
        N[k] = f0 * f1 * f2 / 8.0;
        dn[0][k] = node_pos[k][0] * f1 * f2 / 8.0;
        dn[1][k] = f0 * node_pos[k][1] * f2 / 8.0;
        dn[2][k] = f0 * f1 * node_pos[k][2] / 8.0;
        P[k] = N[k];
    }
    if (n == 8)
        return;
    for (int k = 8; k < 20; ++k) {
        // One natural coordinate (a) is 0 at the node; f holds the three factors.
        double f[3], df[3];
        for (int i = 0; i < 3; ++i) {
            if (node_pos[k][i] == 0.0) {
                f[i] = 1.0 - x[i] * x[i];
                df[i] = -2.0 * x[i];
            } else {
                f[i] = 1.0 + node_pos[k][i] * x[i];
                df[i] = node_pos[k][i];
            }
        }
        N[k] = f[0] * f[1] * f[2] / 4.0;
        dn[0][k] = df[0] * f[1] * f[2] / 4.0;
        dn[1][k] = f[0] * df[1] * f[2] / 4.0;
        dn[2][k] = f[0] * f[1] * df[2] / 4.0;
    }
    const double r2 = 1.0 - r * r, s2 = 1.0 - s * s, t2 = 1.0 - t * t;
    N[20] = r2 * s2 * t2;
    dn[0][20] = -2.0 * r * s2 * t2;
    dn[1][20] = -2.0 * s * r2 * t2;
    dn[2][20] = -2.0 * t * r2 * s2;
    auto correct = [&](int k, int from, double factor) {
        N[k] -= factor * N[from];
        for (int i = 0; i < 3; ++i)
            dn[i][k] -= factor * dn[i][from];
    };
    for (int k = 0; k < 8; ++k)
        correct(k, 20, 1.0 / 8.0);
    for (int k = 8; k < 20; ++k)
        correct(k, 20, 1.0 / 4.0);
    for (int e = 0; e < 12; ++e) {
        correct(edge_corners[e][0], 8 + e, 0.5);
        correct(edge_corners[e][1], 8 + e, 0.5);
    }
}

enum class HexBuild { B, second };

void hex_point(Run& run, const BrickElement& el, double r, double s, double t, int kfix, int npres,
               HexPoint& pt, HexBuild build) {
    const int n = std::clamp(el.n, 0, 21);
    pt.dvtdn[0] = pt.dvtdn[1] = pt.dvtdn[2] = 0.0;
    double dn[3][21];
    brick_functions(r, s, t, n, pt.N, pt.P, dn);
    if (build == HexBuild::second && npres == 1)
        pt.P[0] = 1.0;

    const std::span<const double> ev = el.ev;
    const double* vx = ev.data();
    const double* vy = ev.data() + n;
    const double* vz = ev.data() + 2 * n;
    const double* pr = ev.data() + 3 * n;
    const double* tn = ev.data() + 3 * n + 8;

    // Jacobian, column by column: aj[j * 3 + i] = d x_j / d xi_i.
    double aj[9] = {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            aj[j * 3 + i] = dot_n(dn[i], el.xe.data() + 21 * j, n);
    double tang[3][3]; // tang[i] = dX / d xi_i
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            tang[i][j] = aj[j * 3 + i];

    pt.vx = dot_n(pt.N, vx, n);
    pt.vy = dot_n(pt.N, vy, n);
    pt.vz = dot_n(pt.N, vz, n);
    elemlib::minv_local(run, aj, 3, pt.det);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < 3; ++j)
            pt.dN[3 * k + j] = aj[0 * 3 + j] * dn[0][k] + aj[1 * 3 + j] * dn[1][k] + aj[2 * 3 + j] * dn[2][k];

    if (el.IUPW == 1) {
        const double v = std::sqrt(pt.vx * pt.vx + pt.vy * pt.vy + pt.vz * pt.vz);
        if (v > 1e-15) {
            const double c = build == HexBuild::B ? (2.0 / el.AMI) / 1000.0 : 1.0;
            for (int k = 0; k < n; ++k)
                pt.P[k] +=
                    (pt.vx * pt.dN[3 * k] + pt.vy * pt.dN[3 * k + 1] + pt.vz * pt.dN[3 * k + 2]) * c / v;
        }
    }

    const double* nodal[3] = {vx, vy, vz};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double g = 0.0;
            for (int k = 0; k < n; ++k)
                g += pt.dN[3 * k + j] * nodal[i][k];
            pt.dv[3 * i + j] = g;
        }
    for (int j = 0; j < 3; ++j) {
        double g = 0.0;
        for (int k = 0; k < n; ++k)
            g += pt.dN[3 * k + j] * tn[k];
        pt.dT[j] = g;
    }
    if (kfix <= 0)
        return;

    // Face normal from the tangents of the two free coordinates, signed by the fixed one.
    double m[3];
    switch (kfix) {
    case 1:
        CROSS3(tang[1], tang[2], m);
        for (double& c : m)
            c *= r;
        break;
    case 2:
        CROSS3(tang[2], tang[0], m);
        for (double& c : m)
            c *= s;
        break;
    default:
        CROSS3(tang[0], tang[1], m);
        for (double& c : m)
            c *= t;
        break;
    }
    const double area = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    pt.area = area;
    // A degenerate face has no normal: zero normal, so zero traction and zero normal derivatives.
    const bool degenerate = area <= 1e-15;
    double nv[3] = {0.0, 0.0, 0.0};
    if (!degenerate)
        for (int i = 0; i < 3; ++i)
            nv[i] = m[i] / area;

    // Tangential nodal velocities and the normal derivative of their gradient.
    double vt[63];
    RADVEC(nv, ev, std::span<double>(vt, 63), n);
    for (int i = 0; i < 3; ++i) {
        double sum = 0.0;
        for (int j = 0; j < 3; ++j) {
            double g = 0.0;
            for (int k = 0; k < n; ++k)
                g += vt[3 * k + i] * pt.dN[3 * k + j];
            sum += nv[j] * g;
        }
        pt.dvtdn[i] = sum;
    }

    const int np = build == HexBuild::second ? std::clamp(std::min(npres, n), 0, 8) : 8;
    const double p = dot_n(pt.P, pr, np);
    const int indfl = elemlib::analysis_type(run);
    const bool traction = build == HexBuild::B ? indfl == 0 : indfl == 1;
    if (traction) {
        for (int i = 0; i < 3; ++i)
            pt.f[i] = -p * nv[i] +
                      el.AMI * (pt.dv[3 * i] * nv[0] + pt.dv[3 * i + 1] * nv[1] + pt.dv[3 * i + 2] * nv[2]);
    } else if (build == HexBuild::B && indfl == 1) {
        for (int i = 0; i < 3; ++i)
            pt.f[i] = nv[i];
    }
    pt.dTdn = nv[0] * pt.dT[0] + nv[1] * pt.dT[1] + nv[2] * pt.dT[2];

    if (degenerate) {
        elemlib::brick_face_message(run, el.ILANG, el.iel, kfix, r, s, t, area);
        if (build == HexBuild::second)
            elemlib::stop_degenerate_element(run, el.iel, area);
    }
}

} // namespace

void check_brick_point(Run& run, const BrickElement& el, double r, double s, double t, const HexPoint& pt) {
    if (pt.det > 0.0)
        return;
    elemlib::brick_face_message(run, el.ILANG, el.iel, 0, r, s, t, pt.det);
    elemlib::stop_degenerate_element(run, el.iel, pt.det);
}

void SFHEXB(Run& run, const BrickElement& el, double r, double s, double t, int KFIX, HexPoint& pt) {
    hex_point(run, el, r, s, t, KFIX, 8, pt, HexBuild::B);
}

void SFHEX(Run& run, const BrickElement& el, double r, double s, double t, int KFIX, int NPRES,
           HexPoint& pt) {
    hex_point(run, el, r, s, t, KFIX, NPRES, pt, HexBuild::second);
}

void HEXNOD(Run& run, std::span<const int> NEL, std::span<const int> ID, const BrickElement& el,
            std::span<const double> GAUSS, std::span<const int> OFFSETS, int NGAUS, std::span<double> V3AUX,
            std::span<const int> INDEL, const WallFlow& walls, HexPoint& pt) {
    // Faces by fixed coordinate, its value and the face nodes in the order the points are assigned.
    struct Face {
        int kfix;
        double value;
        int nodes[4];
    };
    static constexpr Face faces[6] = {{1, 1.0, {8, 4, 5, 1}}, {1, -1.0, {7, 3, 6, 2}},
                                      {2, 1.0, {6, 2, 5, 1}}, {2, -1.0, {7, 3, 8, 4}},
                                      {3, 1.0, {3, 2, 4, 1}}, {3, -1.0, {7, 6, 8, 5}}};
    const int n = el.n;
    if (el.iel < 1 || n < 8 || NGAUS < 1 || NGAUS > static_cast<int>(OFFSETS.size()))
        return;
    const std::size_t base = static_cast<std::size_t>(el.iel - 1) * static_cast<std::size_t>(n + 1);
    if (base + 8 > NEL.size())
        return;
    const int off = OFFSETS[NGAUS - 1];
    if (off < 0 || static_cast<std::size_t>(off + NGAUS) > GAUSS.size())
        return;
    int node[8];
    for (int k = 0; k < 8; ++k)
        node[k] = NEL[base + k];
    const int NP = static_cast<int>(ID.size() / 6);
    for (const Face& face : faces) {
        // The face nodes are listed in the order of the points; round the face they run 1, 2, 4, 3.
        const int corner[4] = {node[face.nodes[0] - 1], node[face.nodes[1] - 1], node[face.nodes[3] - 1],
                               node[face.nodes[2] - 1]};
        if (!brick_wall_face(corner, ID, NP, walls))
            continue;
        int m = 0;
        for (int i = 0; i < NGAUS; ++i)
            for (int j = 0; j < NGAUS; ++j, ++m) {
                if (m >= 4)
                    continue; // the face has no node for further points
                const double a = GAUSS[off + i], b = GAUSS[off + j];
                double x[3];
                x[face.kfix - 1] = face.value;
                x[face.kfix == 1 ? 1 : 0] = a;
                x[face.kfix == 3 ? 1 : 2] = b;
                SFHEXB(run, el, x[0], x[1], x[2], face.kfix, pt);
                const int nd = node[face.nodes[m] - 1];
                const int count = INDEL[nd - 1];
                if (count <= 0)
                    continue; // a node without wall faces receives no share
                for (int c = 0; c < 3; ++c)
                    V3AUX[3 * static_cast<std::size_t>(nd - 1) + c] -= el.AMI * pt.dvtdn[c] / count;
            }
    }
}

} // namespace vykf
