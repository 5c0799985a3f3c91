#include "solver/elements/tet3d/tet_pass_common.h"

#include <algorithm>
#include <cmath>

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/time_functions.h"
#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/linalg/element_vector.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_assembler.h"

namespace vykf::tet3d {

double prescribed_factor(Run& run, const ElementGroupArgs& a, int k) {
    const int fn = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 2];
    if (fn < 1 || fn > a.NTABFT)
        return 1.0;
    double f = 0.0;
    double t = a.VVREME;
    TIMFUN(run, a.TABF, f, t, a.ITFMA[static_cast<std::size_t>(fn - 1)], fn, a.NTABFT, a.IIZLAZ);
    return f;
}

void set_prescribed_values(Run& run, ElementGroupArgs& a) {
    for (int k = 1; k <= a.NUMZAD; ++k) {
        const int node = a.NZAD[static_cast<std::size_t>(k - 1) * 3];
        const int dof = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 1];
        if (node < 1 || node > a.NP || dof < 1 || dof > 6)
            continue;
        gnode(a, 2, dof, node) = prescribed_factor(run, a, k) * a.ZADVR[static_cast<std::size_t>(k - 1)];
    }
}

void pass_error(Run& run, const ElementGroupArgs& a, const char* pass, const std::string& why) {
    const std::string text = std::string(" *** ") + pass + ": " + why + " - STOPPING CALCULATION";
    run.out(a.IIZLAZ).list(text);
    if (a.IIZLAZ != kConsole)
        run.out(kConsole).list(text);
    stop_run(text);
}

int element_node(Run& run, const ElementGroupArgs& a, const char* pass, int e, int k) {
    const int n = a.NEL[static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(a.NP2DMX + 1) +
                        static_cast<std::size_t>(k - 1)];
    if (n < 1 || n > a.NP)
        pass_error(run, a, pass,
                   "ELEMENT " + std::to_string(e) + " HAS NODE " + std::to_string(n) + " OUTSIDE 1 TO NP");
    return n;
}

std::span<double> element_matrix(Run& run, ElementGroupArgs& a, const char* pass, int nd) {
    const std::size_t need = static_cast<std::size_t>(nd) * static_cast<std::size_t>(nd);
    if (a.NDES < nd || a.SKE.size() < need)
        pass_error(run, a, pass,
                   "THE ELEMENT HAS " + std::to_string(nd) +
                       " DEGREES OF FREEDOM, MORE THAN NDES = " + std::to_string(a.NDES));
    return a.SKE.first(need);
}

void face_point(const int c[3], int k, double L[4]) {
    constexpr double two_thirds = 0.6666666666666667;
    constexpr double sixth = 0.1666666666666667;
    L[0] = L[1] = L[2] = L[3] = 0.0;
    for (int i = 0; i < 3; ++i)
        L[c[i]] = (i == k - 1) ? two_thirds : sixth;
}

void assemble(Run& run, ElementGroupArgs& a, std::span<double> ske, std::span<const double> fe,
              std::span<const int> lm, int nd, std::span<double> packed) {
    const std::size_t n = static_cast<std::size_t>(nd);
    if (a.ISYMM == 1) {
        for (std::size_t c = 0; c < n; ++c)
            for (std::size_t r = c + 1; r < n; ++r) {
                const double m = 0.5 * (ske[c * n + r] + ske[r * n + c]);
                ske[c * n + r] = ske[r * n + c] = m;
            }
        PACKUT(ske, packed, nd);
    }
    if (run.ISPARS == 1) {
        sparse_add_element(run, nd, lm, ske);
        ADDVEC(a.RHS, fe, lm, nd);
    } else if (a.ISKIPF == 1 && a.ITER >= 1) {
        ADDVEC(a.RHS, fe, lm, nd);
    } else if (a.ISYMM == 1) {
        ADDSKY(a.SKYUP, a.MAXA, a.RHS, packed, fe, lm, nd, 1);
    } else {
        ADDSTF(run, a.SKYUP, a.RHS, a.SKYLO, ske, fe, a.MAXA, lm, nd, 1);
    }
}

void add_volume_terms(const TetPoint& pt, int N, double rho, double mu, double lam, double by, double bz,
                      double dV, NodeBlock& C, NodeBlock& V, NodeBlock& H, NodeBlock& M, double* fy,
                      double* fz) {
    const double* g = pt.GD;
    const double v[3] = {pt.vx, pt.vy, pt.vz};
    for (int j = 0; j < N; ++j) {
        const double Nj = pt.H[j];
        for (int i = 0; i < N; ++i) {
            const double gg = g[3 * j] * g[3 * i] + g[3 * j + 1] * g[3 * i + 1] + g[3 * j + 2] * g[3 * i + 2];
            C[j][i] += rho * Nj * (v[0] * g[3 * i] + v[1] * g[3 * i + 1] + v[2] * g[3 * i + 2]) * dV;
            V[j][i] += mu * gg * dV;
            H[j][i] += lam * gg * dV;
            M[j][i] += rho * Nj * pt.H[i] * dV;
        }
        fy[j] += by * Nj * dV;
        fz[j] += bz * Nj * dV;
    }
}

void add_penalty_terms(const TetPoint& pt, int N, double penalt, double dV, PenaltyBlock& P) {
    for (int d = 0; d < 3; ++d)
        for (int gi = 0; gi < 3; ++gi)
            for (int j = 0; j < N; ++j)
                for (int i = 0; i < N; ++i)
                    P[d][gi][j][i] += penalt * pt.GD[3 * j + d] * pt.GD[3 * i + gi] * dV;
}

bool tet_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt) {
    if (N == 4)
        return SFTET4(el, r, s, t, 4, pt);
    if (N == 5)
        return SFTET5B(run, el, r, s, t, pt);
    if (N == 8)
        return SFTET8B(run, el, r, s, t, 4, pt);
    if (N == 10)
        return SFTET10C(run, el, r, s, t, pt);
    return SFTET11(run, el, r, s, t, pt);
}

void check_tet_point(Run& run, const TetElement& el, bool complete, const TetPoint& pt) {
    if (complete && std::fabs(pt.det) > 0.0 && std::isfinite(pt.det))
        return;
    if (complete)
        elemlib::tet_determinant_message(run, el.iel);
    elemlib::stop_degenerate_element(run, el.iel, pt.det);
}

void volume_shape(Run& run, const TetElement& el, int N, double r, double s, double t, TetPoint& pt) {
    check_tet_point(run, el, tet_shape(run, el, N, r, s, t, pt), pt);
}

void gather_element(Run& run, ElementGroupArgs& a, const char* pass, int e, int N, int npres, double xe[63],
                    double U[kMaxDofs], double U0[kMaxDofs], int LM[kMaxDofs], int nodes[kMaxNodes]) {
    std::fill(xe, xe + 63, 0.0);
    std::fill(U, U + kMaxDofs, 0.0);
    std::fill(U0, U0 + kMaxDofs, 0.0);
    std::fill(LM, LM + kMaxDofs, 0);
    const int pres0 = 3 * N, temp0 = 3 * N + npres;
    for (int i = 0; i < N; ++i) {
        const int n = element_node(run, a, pass, e, i + 1);
        nodes[i] = n;
        gather_node(a, n, i, N, temp0, xe, U, U0, LM);
    }
    const std::size_t row = static_cast<std::size_t>(N) + 1;
    const int special = a.NEL[static_cast<std::size_t>(e - 1) * row + static_cast<std::size_t>(N)];
    for (int c = 0; c < npres; ++c) {
        const int pn = special != 0 ? element_node(run, a, pass, e, N + 1) : nodes[c];
        gather_pressure(a, pn, pres0 + c, U, U0, LM);
    }
}

void gather_node(ElementGroupArgs& a, int n, int i, int N, int temp0, double* xe, double* U, double* U0,
                 int* LM) {
    for (int d = 0; d < 3; ++d) {
        xe[21 * d + i] = a.CCORD[static_cast<std::size_t>(n - 1) * 3 + d];
        U[d * N + i] = gnode(a, 2, d + 1, n);
        U0[d * N + i] = gnode(a, 1, d + 1, n);
        LM[d * N + i] = id_of(a, d + 1, n);
    }
    U[temp0 + i] = gnode(a, 2, 5, n);
    U0[temp0 + i] = gnode(a, 1, 5, n);
    LM[temp0 + i] = id_of(a, 5, n);
}

} // namespace vykf::tet3d
