#include "solver/elements/hex3d/older/g3thex.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/elements/hex3d/older/sfhexc.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/elements/library/traction_records.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"

namespace vykf {

namespace {

constexpr int kM = kThexUnknowns;
constexpr int kO = kThexCorners;
constexpr int kI = kM - kO; // inner unknowns

// The corners (bits 0 to 3 for corners 1 to 4) whose mean each point is.
constexpr unsigned kSupport[kThexPoints] = {1, 2, 4, 8, 3, 6, 5, 9, 10, 12, 7, 11, 13, 14, 15};

constexpr int kSubHex[4][8] = {{1, 8, 12, 5, 7, 13, 15, 11},
                               {2, 5, 12, 9, 6, 11, 15, 14},
                               {3, 7, 11, 6, 10, 13, 15, 14},
                               {4, 9, 12, 8, 10, 14, 15, 13}};

// Local nodes of the faces of a sub-hexahedron, faces 1 to 6 as SFHEXC fixes r, s, t.
constexpr int kHexFaces[6][4] = {{1, 4, 5, 8}, {2, 3, 6, 7}, {1, 2, 5, 6},
                                 {3, 4, 7, 8}, {1, 2, 3, 4}, {5, 6, 7, 8}};

// The face of the sub-hexahedron whose four points lie on the tetrahedron face of corner set
// `face`; 0 when none does.
int sub_face(const ThexSubElement& sub, unsigned face) {
    for (int f = 0; f < 6; ++f) {
        bool on = true;
        for (int k : kHexFaces[f])
            on = on && (kSupport[sub.points[k - 1] - 1] & ~face) == 0;
        if (on)
            return f + 1;
    }
    return 0;
}

// The integrated blocks of one sub-element, n x n (row a the test node, column b the trial node).
struct SubBlocks {
    double C[8][8], D[8][8], M[8][8];
    double G[3][3][8][8]; // rho dv_k/dx_l N_a N_b
    double P[3][3][8][8]; // penalty dN_a/dx_k dN_b/dx_l
    double f[3][8];       // body force and traction, x, y, z
};

void add_penalty(SubBlocks& b, int n, const double* dN, double c) {
    for (int a = 0; a < n; ++a)
        for (int bb = 0; bb < n; ++bb)
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l)
                    b.P[k][l][a][bb] += c * dN[3 * a + k] * dN[3 * bb + l];
}

} // namespace

void HEXMAT(Run& run, ElementGroupArgs& a, const ThexSubElement& sub, std::span<double> SKE,
            std::span<double> F) {
    a.NGAUS = 2;
    const int n = sub.n;
    SubBlocks b{};
    const bool penalty = a.PENALT > 0.0;
    const SubHexNodes el{std::span<const double>(sub.xe, 63),
                         std::span<const double>(sub.V, 3 * static_cast<std::size_t>(n)),
                         std::span<const double>(sub.P, static_cast<std::size_t>(n)),
                         n,
                         sub.iel,
                         a.AMI,
                         run.ILANG,
                         a.IIZLAZ,
                         a.ISUPG,
                         8};
    HexPoint pt;
    if (n == 8) {
        const double rho = a.GUSM, mu = a.AMI;
        const double body = rho * (1.0 + a.BETA * a.TETAO);
        const double* g = kGaussX + kGaussStart[1];
        for (int ir = 0; ir < 2; ++ir)
            for (int is = 0; is < 2; ++is)
                for (int it = 0; it < 2; ++it) {
                    SFHEXC(run, el, g[ir], g[is], g[it], 0, pt);
                    const double w = pt.det;
                    const double v[3] = {pt.vx, pt.vy, pt.vz};
                    for (int i = 0; i < n; ++i) {
                        const double* di = pt.dN + 3 * i;
                        const double ni = pt.N[i] * w;
                        b.f[1][i] += a.FB2 * body * ni;
                        b.f[2][i] += a.FB3 * body * ni;
                        for (int j = 0; j < n; ++j) {
                            const double* dj = pt.dN + 3 * j;
                            const double nn = ni * pt.N[j];
                            b.C[i][j] += rho * ni * (v[0] * dj[0] + v[1] * dj[1] + v[2] * dj[2]);
                            b.D[i][j] += mu * (di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2]) * w;
                            b.M[i][j] += rho * nn;
                            for (int k = 0; k < 3; ++k)
                                for (int l = 0; l < 3; ++l)
                                    b.G[k][l][i][j] += rho * pt.dv[3 * k + l] * nn;
                        }
                    }
                }
        if (penalty) {
            SFHEXC(run, el, 0.0, 0.0, 0.0, 0, pt);
            add_penalty(b, n, pt.dN, 8.0 * pt.det / a.PENALT);
        }
        // The centre is evaluated once more below a penalty factor of 1 (no contribution).
        if (a.PENALT < 1.0)
            SFHEXC(run, el, 0.0, 0.0, 0.0, 0, pt);
        // Traction of the faces on loaded tetrahedron faces, one point at the face centre.
        if (run.INDFL == 1)
            for (int j = 0; j < 4; ++j) {
                if (sub.loads[j] == 0)
                    continue;
                const int face = sub_face(sub, 15u & ~(1u << j));
                if (face == 0)
                    continue;
                double x[3];
                brick_face_point(face, 0.0, 0.0, x);
                SFHEXC(run, el, x[0], x[1], x[2], kBrickFaceCoordinate[face - 1].kfix, pt);
                const double w = 4.0 * pt.area * sub.loads[j];
                for (int i = 0; i < n; ++i)
                    for (int k = 0; k < 3; ++k)
                        b.f[k][i] += pt.f[k] * pt.N[i] * w;
            }
    } else if (penalty) {
        double ve[16] = {};
        const TetElement tet{std::span<const double>(sub.xe, 63), std::span<const double>(ve), 4, sub.iel};
        TetPoint tp;
        SFTET4(tet, 0.25, 0.25, 0.25, 4, tp);
        add_penalty(b, n, tp.GD, -0.8 * 100000.0 * a.PENALT * tp.det);
    }

    // Element matrix and residual, added into the macro element at the nodes' points.
    const bool transient = a.NSTAC == 0;
    const double mdt = transient ? 1.0 / a.DT : 0.0;
    for (int i = 0; i < n; ++i) {
        const int pi = 3 * (sub.points[i] - 1);
        for (int k = 0; k < 3; ++k) {
            double r = b.f[k][i];
            for (int j = 0; j < n; ++j) {
                const double cd = b.C[i][j] + b.D[i][j];
                r -= cd * sub.V[3 * j + k];
                if (transient)
                    r -= b.M[i][j] * (sub.V[3 * j + k] - sub.V0[3 * j + k]) * mdt;
                if (penalty)
                    for (int l = 0; l < 3; ++l)
                        r -= b.P[k][l][i][j] * sub.V[3 * j + l];
                const int pj = 3 * (sub.points[j] - 1);
                for (int l = 0; l < 3; ++l) {
                    double e = b.G[k][l][i][j] + b.P[k][l][i][j];
                    if (k == l)
                        e += cd;
                    e *= a.ALFA;
                    if (k == l)
                        e += b.M[i][j] * mdt;
                    SKE[static_cast<std::size_t>(pj + l) * kM + pi + k] += e;
                }
            }
            F[pi + k] += r;
        }
    }
}

void G3THEX(Run& run, ElementGroupArgs& a) {
    static const char* kPass = "G3THEX";
    a.NGAUS = 2;
    begin_assembly(run, a.assembly);
    group3d::set_prescribed_values(run, a);
    if (a.NET < 1)
        return;
    if (a.NP2DMX != 4)
        group3d::pass_error(run, a, kPass,
                            "THE TETRAHEDRON-OF-BRICKS PASS TAKES 4-NODE ELEMENTS, NOT " +
                                std::to_string(a.NP2DMX));
    if (a.SKE.size() < static_cast<std::size_t>(kM) * kM)
        group3d::pass_error(run, a, kPass, "THE ELEMENT MATRIX AREA SKE HOLDS FEWER THAN 45 x 45 VALUES");
    const std::span<double> ske = a.SKE.first(static_cast<std::size_t>(kM) * kM);
    const bool report = a.ITER == 0;

    // Work storage of the pass, reused for every element.
    double xp[kThexPoints][3], vp[kThexPoints][3], v0p[kThexPoints][3], pp[kThexPoints];
    double F[kM];
    int LM[kO];
    ThexSubElement sub;
    double kii[kI * kI], q[kO * kI], kc[kO * kO], fc[kO], packed[kO * (kO + 1) / 2];
    std::int32_t l[kI], m[kI];

    for (int e = 1; e <= a.NET; ++e) {
        std::fill(ske.begin(), ske.end(), 0.0);
        std::fill(F, F + kM, 0.0);
        int nodes[4];
        for (int j = 0; j < 4; ++j) {
            nodes[j] = group3d::element_node(run, a, kPass, e, j + 1);
            for (int k = 0; k < 3; ++k) {
                LM[3 * j + k] = group3d::id_of(a, k + 1, nodes[j]);
                xp[j][k] = a.CCORD[static_cast<std::size_t>(nodes[j] - 1) * 3 + k];
                vp[j][k] = group3d::gnode(a, 2, k + 1, nodes[j]);
                v0p[j][k] = group3d::gnode(a, 1, k + 1, nodes[j]);
            }
            pp[j] = group3d::gnode(a, 2, 4, nodes[j]);
        }
        // Points 5 to 15: means of their corners, for every value alike.
        for (int p = 4; p < kThexPoints; ++p) {
            const unsigned s = kSupport[p];
            const double f = std::popcount(s) == 2 ? 0.5 : std::popcount(s) == 3 ? 0.3333333333333333 : 0.25;
            for (int k = 0; k < 3; ++k) {
                double x = 0.0, v = 0.0, v0 = 0.0;
                for (int j = 0; j < 4; ++j)
                    if (s & (1u << j)) {
                        x += xp[j][k];
                        v += vp[j][k];
                        v0 += v0p[j][k];
                    }
                xp[p][k] = x * f;
                vp[p][k] = v * f;
                v0p[p][k] = v0 * f;
            }
            double pr = 0.0;
            for (int j = 0; j < 4; ++j)
                if (s & (1u << j))
                    pr += pp[j];
            pp[p] = pr * f;
        }
        // Loaded faces: a traction record names three corners of the tetrahedron.
        std::fill(sub.loads, sub.loads + 4, 0);
        if (run.INDFL == 1)
            for (int s = 1; s <= a.MAXSIL; ++s) {
                const int* g = a.NGPSI.data() + 8 * static_cast<std::size_t>(s - 1);
                if (g[0] != e)
                    continue;
                unsigned face = 0;
                bool other = false;
                for (int i = 1; i <= 4; ++i) {
                    if (g[i] == 0)
                        continue;
                    const int* c = std::find(nodes, nodes + 4, g[i]);
                    if (c == nodes + 4)
                        other = true;
                    else
                        face |= 1u << (c - nodes);
                }
                if (other || std::popcount(face) != 3) {
                    if (report)
                        skip_traction_record(run, a.IIZLAZ, s, e,
                                             record_nodes(g) + " ARE NOT A FACE OF THE TETRAHEDRON");
                    continue;
                }
                ++sub.loads[std::countr_zero(~face & 15u)];
            }

        // The four sub-hexahedra, then the whole tetrahedron.
        sub.iel = e;
        for (int h = 0; h <= 4; ++h) {
            sub.n = h < 4 ? 8 : 4;
            std::fill(sub.xe, sub.xe + 63, 0.0);
            for (int i = 0; i < sub.n; ++i) {
                const int p = h < 4 ? kSubHex[h][i] : i + 1;
                sub.points[i] = p;
                for (int k = 0; k < 3; ++k) {
                    sub.xe[21 * k + i] = xp[p - 1][k];
                    sub.V[3 * i + k] = vp[p - 1][k];
                    sub.V0[3 * i + k] = v0p[p - 1][k];
                }
                sub.P[i] = pp[p - 1];
            }
            HEXMAT(run, a, sub, ske, std::span<double>(F, kM));
        }

        // Static condensation of the inner unknowns 13 to 45.
        auto K = [&](int r, int c) { return ske[static_cast<std::size_t>(c) * kM + r]; };
        for (int c = 0; c < kI; ++c)
            for (int r = 0; r < kI; ++r)
                kii[c * kI + r] = K(kO + r, kO + c);
        double det = 0.0;
        MINV(std::span<double>(kii), kI, det, std::span<std::int32_t>(l), std::span<std::int32_t>(m));
        if (det == 0.0) {
            if (report)
                run.out(a.IIZLAZ).list(" *** G3THEX: THE INNER BLOCK OF ELEMENT " + std::to_string(e) +
                                       " IS SINGULAR - ELEMENT SKIPPED");
            continue;
        }
        // Q = K_oi K_ii^-1, column by column.
        for (int c = 0; c < kI; ++c)
            for (int r = 0; r < kO; ++r) {
                double s = 0.0;
                for (int j = 0; j < kI; ++j)
                    s += K(r, kO + j) * kii[c * kI + j];
                q[c * kO + r] = s;
            }
        for (int r = 0; r < kO; ++r) {
            double s = F[r];
            for (int j = 0; j < kI; ++j)
                s -= q[j * kO + r] * F[kO + j];
            fc[r] = s;
        }
        for (int c = 0; c < kO; ++c)
            for (int r = 0; r < kO; ++r) {
                double s = K(r, c);
                for (int j = 0; j < kI; ++j)
                    s -= q[j * kO + r] * K(kO + j, c);
                kc[c * kO + r] = s;
            }
        assemble_element(run, a.assembly, global_system(a), std::span<double>(kc),
                         std::span<const double>(fc), std::span<const int>(LM), kO,
                         std::span<double>(packed));
    }
}

} // namespace vykf
