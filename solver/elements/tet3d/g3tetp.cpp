#include "solver/elements/tet3d/g3tetp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/tet_rules.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "solver/elements/tet3d/tet_face_load.h"
#include "solver/elements/tet3d/tet_pass_common.h"
#include "solver/linalg/sparse_assembler.h"

namespace vykf {

namespace {

using namespace tet3d;
constexpr int NM = kMaxNodes;

struct Blocks {
    double C[NM][NM], V[NM][NM], H[NM][NM], M[NM][NM];
    double L[3][3][NM][NM]; // L[d][g]: rho (dv_d/dx_g) N_a N_i
    double P[3][3][NM][NM]; // P[d][g]: PENALT dN_a/dx_d dN_i/dx_g
    double by[NM], bz[NM];
    double s[3][NM];
};

} // namespace

void G3TETP(Run& run, ElementGroupArgs& a) {
    constexpr const char* pass = "G3TETP";
    set_prescribed_values(run, a);
    const int N = a.NP2DMX;
    if (N != 4 && N != 10 && N != 11)
        pass_error(run, a, pass, "THE PASS TAKES 4-, 10- AND 11-NODE TETRAHEDRA, NOT " + std::to_string(N));
    const int NPRES = N == 11 ? 11 : 4;
    double area_total = 0.0, force_total = 0.0, volume_total = 0.0;
    if (run.ISPARS == 1)
        sparse_init(run, 0);

    const int nd = tet_element_dofs(N);
    const std::span<double> ske = a.NET > 0 ? element_matrix(run, a, pass, nd) : std::span<double>();
    const int temp0 = 3 * N + NPRES;
    const bool transient = a.NSTAC == 0;
    const double alfa = a.ALFA, rho = a.GUSM, mu = a.AMI, lam = a.AKT, cc = a.CC;
    const double rdt = transient && a.DT != 0.0 ? 1.0 / a.DT : 0.0;
    const double body = rho * (1.0 + a.BETA * a.TETAO);

    auto b = std::make_unique<Blocks>();
    double xe[63], U[kMaxDofs], U0[kMaxDofs], FE[kMaxDofs];
    int LM[kMaxDofs], nodes[NM];
    double packed[kMaxDofs * (kMaxDofs + 1) / 2];
    TetPoint pt, corner_pt;

    for (int e = 1; e <= a.NET; ++e) {
        gather_element(run, a, pass, e, N, NPRES, xe, U, U0, LM, nodes);
        std::fill(FE, FE + kMaxDofs, 0.0);
        std::memset(b.get(), 0, sizeof(Blocks));
        const TetElement el{std::span<const double>(xe, 63),
                            std::span<const double>(U, static_cast<std::size_t>(nd)), N, e};
        const TetElement corners{std::span<const double>(xe, 63),
                                 std::span<const double>(U, static_cast<std::size_t>(nd)), 4, e};

        // First rule: everything but the penalty term.
        for (int q = 1; q <= 4; ++q) {
            double r = 0, s = 0, t = 0, w = 0;
            TET4P(r, s, t, w, q);
            volume_shape(run, el, N, r, s, t, pt);
            // SFTET4 tests nothing: an inverted or flat 4-node element is reported here, once a
            // call, and enters with the magnitude of its volume.
            if (N == 4 && q == 1 && !(pt.det > 0.0))
                elemlib::tet_determinant_message(run, e);
            const double dV = w * std::fabs(pt.det);
            volume_total += dV;
            add_volume_terms(pt, N, rho, mu, lam, body * a.FB2, body * a.FB3, dV, b->C, b->V, b->H, b->M,
                             b->by, b->bz);
            for (int j = 0; j < N; ++j) {
                const double Nj = pt.H[j];
                for (int i = 0; i < N; ++i) {
                    const double Ni = pt.H[i];
                    for (int d = 0; d < 3; ++d)
                        for (int gi = 0; gi < 3; ++gi)
                            b->L[d][gi][j][i] += rho * pt.dv[3 * d + gi] * Nj * Ni * dV;
                }
            }
        }
        // Second rule: the penalty term.
        const int npts = N == 11 ? 5 : 4;
        for (int q = 1; q <= npts; ++q) {
            double r = 0, s = 0, t = 0, w = 0;
            rule_point(N == 11, q, r, s, t, w);
            if (N == 10)
                SFTET4A(run, corners, r, s, t, corner_pt); // its determinant message only
            volume_shape(run, el, N, r, s, t, pt);
            const double dV = w * std::fabs(pt.det);
            add_penalty_terms(pt, N, a.PENALT, dV, b->P);
        }
        // Loaded faces.
        add_element_face_loads(run, a, e, N, NPRES, std::span<const double>(xe, 63),
                               std::span<const double>(U, static_cast<std::size_t>(nd)), nodes, b->s,
                               area_total, force_total);

        // Element matrix.
        std::fill(ske.begin(), ske.end(), 0.0);
        auto S = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * nd + r]; };
        for (int d = 0; d < 3; ++d)
            for (int j = 0; j < N; ++j)
                for (int gi = 0; gi < 3; ++gi)
                    for (int i = 0; i < N; ++i) {
                        double v = alfa * (b->L[d][gi][j][i] + b->P[d][gi][j][i]);
                        if (d == gi)
                            v += alfa * (b->C[j][i] + b->V[j][i]) + b->M[j][i] * rdt;
                        S(d * N + j, gi * N + i) = v;
                    }
        for (int j = 0; j < N; ++j)
            for (int i = 0; i < N; ++i)
                S(temp0 + j, temp0 + i) = alfa * (cc * b->C[j][i] + b->H[j][i]) + cc * b->M[j][i] * rdt;

        // Element vector: the negative residual of the current iterate.
        for (int d = 0; d < 3; ++d)
            for (int j = 0; j < N; ++j) {
                double f = b->s[d][j];
                for (int i = 0; i < N; ++i) {
                    const double vi = U[d * N + i];
                    f -= (b->C[j][i] + b->V[j][i]) * vi + b->M[j][i] * rdt * (vi - U0[d * N + i]);
                    for (int gi = 0; gi < 3; ++gi)
                        f -= b->P[d][gi][j][i] * U[gi * N + i];
                }
                if (d == 1)
                    f += b->by[j];
                if (d == 2)
                    f += b->bz[j];
                FE[d * N + j] = f;
            }
        for (int j = 0; j < N; ++j) {
            double f = 0.0;
            for (int i = 0; i < N; ++i)
                f -= (b->H[j][i] + cc * b->C[j][i]) * U[temp0 + i] +
                     cc * b->M[j][i] * rdt * (U[temp0 + i] - U0[temp0 + i]);
            FE[temp0 + j] = f;
        }
        if (a.PASCOD == 5)
            for (int j = 0; j < N; ++j)
                FE[j] = 0.0;

        assemble(run, a, ske, std::span<const double>(FE, static_cast<std::size_t>(nd)),
                 std::span<const int>(LM, static_cast<std::size_t>(nd)), nd,
                 std::span<double>(packed, static_cast<std::size_t>(nd) * (nd + 1) / 2));
    }
    run.out(a.IIZLAZ).list("povrs= ", area_total);
    run.out(a.IIZLAZ).list("povrsila= ", force_total);
    run.out(a.IIZLAZ).list("zapre= ", volume_total);
}

} // namespace vykf
