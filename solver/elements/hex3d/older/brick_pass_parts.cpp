#include "solver/elements/hex3d/older/brick_pass_parts.h"

#include <algorithm>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"

namespace vykf::hex3d {

double apply_prescribed_values(Run& run, ElementGroupArgs& a, double last) {
    for (int k = 1; k <= a.NUMZAD; ++k) {
        const int node = a.NZAD[static_cast<std::size_t>(k - 1) * 3];
        const int dof = a.NZAD[static_cast<std::size_t>(k - 1) * 3 + 1];
        if (node < 1 || node > a.NP || dof < 1 || dof > 6)
            continue;
        last = group3d::prescribed_factor(run, a, k);
        group3d::gnode(a, 2, dof, node) = last * a.ZADVR[static_cast<std::size_t>(k - 1)];
    }
    return last;
}

void gather_brick(Run& run, ElementGroupArgs& a, const char* pass, int e, int N, int npres,
                  double xe[3 * kMaxBrickNodes], double U[kMaxBrickDofs], double U0[kMaxBrickDofs],
                  int LM[kMaxBrickDofs], int nodes[kMaxBrickNodes]) {
    std::fill(xe, xe + 3 * kMaxBrickNodes, 0.0);
    std::fill(U, U + kMaxBrickDofs, 0.0);
    std::fill(U0, U0 + kMaxBrickDofs, 0.0);
    std::fill(LM, LM + kMaxBrickDofs, 0);
    for (int i = 0; i < N; ++i) {
        nodes[i] = group3d::element_node(run, a, pass, e, i + 1);
        group3d::gather_node(a, nodes[i], i, N, 3 * N + npres, xe, U, U0, LM);
    }
    for (int c = 0; c < npres; ++c)
        group3d::gather_pressure(a, nodes[c], 3 * N + c, U, U0, LM);
}

void brick_layout(const double* U, int N, int npres, double ev[kBrickLayout]) {
    std::fill(ev, ev + kBrickLayout, 0.0);
    std::copy(U, U + 3 * N + npres, ev);
    std::copy(U + 3 * N + npres, U + 4 * N + npres, ev + 3 * N + 8);
}

void gather_mesh_velocities(const ElementGroupArgs& a, int N, const int nodes[kMaxBrickNodes],
                            double vm[3 * kMaxBrickNodes]) {
    for (int i = 0; i < N; ++i)
        for (int d = 0; d < 3; ++d) {
            const std::size_t at = static_cast<std::size_t>(nodes[i] - 1) * 3 + static_cast<std::size_t>(d);
            vm[d * N + i] = at < a.VMESH.size() ? a.VMESH[at] : 0.0;
        }
}

int record_face(Run& run, const ElementGroupArgs& a, const char* pass, int s, int e, bool report) {
    const int* g = a.NGPSI.data() + 8 * static_cast<std::size_t>(s - 1);
    int face = 0;
    FACEH8(a.NEL, a.NP2DMX, g, face);
    if (face >= 1 && face <= 6)
        return face;
    if (report)
        run.out(a.IIZLAZ).list(std::string(" *** ") + pass + ": SURFACE TRACTION RECORD " +
                               std::to_string(s) + " (ELEMENT " + std::to_string(e) + "): NODES " +
                               std::to_string(g[1]) + " " + std::to_string(g[2]) + " " +
                               std::to_string(g[3]) + " " + std::to_string(g[4]) +
                               " ARE NOT A FACE OF THE ELEMENT - RECORD SKIPPED");
    return 0;
}

void assemble_brick(Run& run, ElementGroupArgs& a, std::span<double> ske, BrickWork& w, int nd) {
    const std::size_t n = static_cast<std::size_t>(nd);
    assemble_element(run, a.assembly, global_system(a), ske, std::span<const double>(w.FE, n),
                     std::span<const int>(w.LM, n), nd, std::span<double>(w.packed, n * (n + 1) / 2));
}

void add_penalty_blocks(Run& run, const BrickElement& el, int npres, int n, double penalt,
                        BrickPenaltyBlocks& P) {
    if (n < 1 || n > kGaussMaxPoints)
        return;
    const double* x = kGaussX + kGaussStart[n - 1];
    const double* w = kGaussW + kGaussStart[n - 1];
    const int N = el.n;
    HexPoint pt;
    for (int ir = 0; ir < n; ++ir)
        for (int is = 0; is < n; ++is)
            for (int it = 0; it < n; ++it) {
                SFHEX(run, el, x[ir], x[is], x[it], 0, npres, pt);
                const double dV = penalt * pt.det * w[ir] * w[is] * w[it];
                for (int p = 0; p < 3; ++p)
                    for (int q = 0; q < 3; ++q)
                        for (int i = 0; i < N; ++i)
                            for (int j = 0; j < N; ++j)
                                P[p][q][i][j] += pt.dN[3 * i + p] * pt.dN[3 * j + q] * dV;
            }
}

void add_penalty_to_element(const BrickPenaltyBlocks& P, int N, double alfa, const double* U,
                            std::span<double> ske, int nd, double* FE) {
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < N; ++i)
            for (int q = 0; q < 3; ++q)
                for (int j = 0; j < N; ++j) {
                    ske[static_cast<std::size_t>(q * N + j) * static_cast<std::size_t>(nd) +
                        static_cast<std::size_t>(p * N + i)] += alfa * P[p][q][i][j];
                    FE[p * N + i] -= P[p][q][i][j] * U[q * N + j];
                }
}

} // namespace vykf::hex3d
