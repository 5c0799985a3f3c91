#include "solver/coupling/wall_forces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/tet_rules.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/step/step_data.h"

namespace vykf {

namespace {

constexpr int kN = 8;

// INDEL := wall-face counts, 0 at the nodes of prescribed velocity records.
void wall_counts(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NP2DMX,
                 std::span<const int> ID, int NUMZAD, std::span<const int> NZAD) {
    FREFAC(NEL, INDEL, NET, NP, NP2DMX, ID);
    for (int k = 0; k < NUMZAD; ++k) {
        const int nd = NZAD[3 * static_cast<std::size_t>(k)];
        if (NZAD[3 * static_cast<std::size_t>(k) + 1] <= 3 && nd >= 1 && nd <= NP)
            INDEL[static_cast<std::size_t>(nd - 1)] = 0;
    }
}

void write_totals(Run& run, int unit, std::span<const double> F, int stride, std::span<const double> S,
                  int NP) {
    double f[3] = {0.0, 0.0, 0.0}, s[3] = {0.0, 0.0, 0.0};
    for (int n = 0; n < NP; ++n)
        for (int k = 0; k < 3; ++k) {
            if (k < stride)
                f[k] += F[static_cast<std::size_t>(n) * stride + k];
            s[k] += S[3 * static_cast<std::size_t>(n) + k];
        }
    FortranWriter& out = run.out(unit);
    out.list("total force Fx= ", f[0]);
    out.list("total force Fy= ", f[1]);
    out.list("total force Fz= ", f[2]);
    out.list("total SHEAR force Fx= ", s[0]);
    out.list("total SHEAR force Fy= ", s[1]);
    out.list("total SHEAR force Fz= ", s[2]);
}

} // namespace

void WFORCE(Run& run, ElementGroupArgs& a) {
    const int NP = a.NP;
    wall_counts(a.NEL, a.INDEL, a.NET, NP, a.NP2DMX, a.ID, a.NUMZAD, a.NZAD);
    std::fill(a.FSHEAR.begin(), a.FSHEAR.end(), 0.0);
    const int nc = a.NETIP;
    if (a.NP2DMX == kN && a.NET > 0) {
        if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
            stop_pass(run, "WFORCE", "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5",
                      StopEcho::listing(a.IIZLAZ));
        if (nc < 3)
            stop_pass(run, "WFORCE", "NETIP = " + std::to_string(nc) + " IS NOT A SPATIAL GROUP",
                      StopEcho::listing(a.IIZLAZ));
        const int ng = a.NGAUS;
        const double* gx = kGaussX + kGaussStart[ng - 1];
        const double* gw = kGaussW + kGaussStart[ng - 1];
        const int nr = a.PENALT > 0.0 ? ng - 1 : 0;
        const double* rx = nr > 0 ? kGaussX + kGaussStart[nr - 1] : nullptr;
        const double* rw = nr > 0 ? kGaussW + kGaussStart[nr - 1] : nullptr;
        const bool transient = a.NSTAC == 0;
        const bool mixed = a.PENALT < 1.0;
        const double rho = a.GUSM;
        const int row = kN + 1;

        double xe[63] = {};
        double ev[4 * 21 + 8] = {}, evp[3 * kN] = {}, vm[3 * kN] = {};
        int node[kN];
        double W1[3][kN], W2[3][kN];
        HexPoint pt;
        BrickElement el{std::span<const double>(xe, 63),
                        std::span<const double>(ev, 4 * 21 + 8),
                        kN,
                        0,
                        a.AMI,
                        run.ILANG,
                        a.ISUPG};
        for (int e = 1; e <= a.NET; ++e) {
            const int* rec = a.NEL.data() + static_cast<std::size_t>(e - 1) * row;
            if (rec[4] == 0)
                continue; // a tetrahedron in brick numbering
            bool wall = false;
            for (int i = 0; i < kN; ++i) {
                const int nd = rec[i];
                if (nd < 1 || nd > NP)
                    stop_pass(run, "WFORCE",
                              "ELEMENT " + std::to_string(e) + " HAS NODE " + std::to_string(nd) +
                                  " OUTSIDE 1 TO NP",
                              StopEcho::listing(a.IIZLAZ));
                node[i] = nd;
                wall = wall || a.INDEL[static_cast<std::size_t>(nd - 1)] != 0;
            }
            if (!wall)
                continue; // no row of this element goes to a wall node
            for (int i = 0; i < kN; ++i) {
                for (int d = 0; d < 3; ++d) {
                    xe[21 * d + i] = a.CCORD[xyz_at(d + 1, node[i])];
                    ev[d * kN + i] = a.GNODE[gnode_at(kCurrent, d + 1, node[i])];
                    evp[d * kN + i] = a.GNODE[gnode_at(kPrevious, d + 1, node[i])];
                    if (a.IALE == 1)
                        vm[d * kN + i] = a.VMESH[xyz_at(d + 1, node[i])];
                }
                ev[3 * kN + i] = a.GNODE[gnode_at(kCurrent, kPressure, node[i])];
                ev[3 * kN + 8 + i] = a.GNODE[gnode_at(kCurrent, kTemperature, node[i])];
            }
            el.iel = e;
            for (auto& r : W1)
                std::fill(std::begin(r), std::end(r), 0.0);

            // Convection, viscous, inertia and (mixed formulation) pressure terms.
            for (int ir = 0; ir < ng; ++ir)
                for (int is = 0; is < ng; ++is)
                    for (int it = 0; it < ng; ++it) {
                        SFHEXB(run, el, gx[ir], gx[is], gx[it], 0, pt);
                        double v[3] = {pt.vx, pt.vy, pt.vz};
                        if (a.IALE == 1)
                            VDIF3D(std::span<const double>(ev, 3 * kN), std::span<const double>(vm, 3 * kN),
                                   v[0], v[1], v[2], kN, std::span<const double>(pt.N, kN));
                        double mu = a.AMI;
                        if (a.INDAMI == 1)
                            CARR3D(std::span<const double>(pt.dN, 3 * kN),
                                   std::span<const double>(ev, 3 * kN), mu, kN);
                        const double dv = gw[ir] * gw[is] * gw[it] * pt.det;
                        double conv[3], acc[3] = {0.0, 0.0, 0.0};
                        for (int k = 0; k < 3; ++k)
                            conv[k] = rho * (v[0] * pt.dv[3 * k] + v[1] * pt.dv[3 * k + 1] +
                                             v[2] * pt.dv[3 * k + 2]);
                        if (transient)
                            for (int k = 0; k < 3; ++k) {
                                double d = 0.0;
                                for (int j = 0; j < kN; ++j)
                                    d += pt.N[j] * (ev[k * kN + j] - evp[k * kN + j]);
                                acc[k] = rho * d / a.DT;
                            }
                        double p = 0.0;
                        if (mixed)
                            for (int j = 0; j < kN; ++j)
                                p += pt.P[j] * ev[3 * kN + j];
                        for (int i = 0; i < kN; ++i) {
                            const double* di = pt.dN + 3 * i;
                            for (int k = 0; k < 3; ++k) {
                                const double* g = pt.dv + 3 * k;
                                W1[k][i] += ((conv[k] + acc[k]) * pt.N[i] +
                                             mu * (di[0] * g[0] + di[1] * g[1] + di[2] * g[2]) - p * di[k]) *
                                            dv;
                            }
                        }
                    }
            for (int k = 0; k < 3; ++k)
                std::copy(std::begin(W1[k]), std::end(W1[k]), std::begin(W2[k]));

            // Penalty pressure, reduced rule.
            for (int ir = 0; ir < nr; ++ir)
                for (int is = 0; is < nr; ++is)
                    for (int it = 0; it < nr; ++it) {
                        SFHEXB(run, el, rx[ir], rx[is], rx[it], 0, pt);
                        const double div =
                            (pt.dv[0] + pt.dv[4] + pt.dv[8]) * a.PENALT * rw[ir] * rw[is] * rw[it] * pt.det;
                        for (int i = 0; i < kN; ++i)
                            for (int k = 0; k < 3; ++k)
                                W2[k][i] += pt.dN[3 * i + k] * div;
                    }

            for (int i = 0; i < kN; ++i) {
                const std::size_t nd = static_cast<std::size_t>(node[i] - 1);
                if (a.INDEL[nd] == 0)
                    continue;
                for (int k = 0; k < 3; ++k) {
                    a.FWALL[nd * nc + k] -= W2[k][i];
                    a.FSHEAR[3 * nd + k] -= W1[k][i];
                }
            }
        }
    }
    write_totals(run, a.IIZLAZ, a.FWALL, nc, a.FSHEAR, NP);
}

double QUADAR(int I, int J, int K, int L, std::span<const double> CCORD) {
    const int t1[3] = {I, J, K};
    const int t2[3] = {J, K, L};
    return TRIARE(t1, CCORD) + TRIARE(t2, CCORD);
}

void WFACE(Run& run, std::span<const double> GNODE, std::span<const int> NEL, std::span<const int> ID,
           std::span<const double> CCORD, int NETIP, int IIZLAZ, std::span<double> FWALL, int NUMZAD, int NP,
           int NP2DMX, int NET, std::span<const double> TRAC, std::span<int> INDEL, std::span<const int> NZAD,
           std::span<double> SHEAR) {
    // The faces as (u, v, w, d): the normal is that of (u, v, w), the area that of (u, v, w) and (v, w, d).
    static constexpr int faces[6][4] = {{8, 5, 1, 4}, {7, 3, 2, 6}, {6, 2, 1, 5},
                                        {7, 8, 4, 3}, {3, 4, 1, 2}, {7, 6, 5, 8}};
    std::fill(SHEAR.begin(), SHEAR.end(), 0.0);
    wall_counts(NEL, INDEL, NET, NP, NP2DMX, ID, NUMZAD, NZAD);
    if (NP2DMX >= 8 && NETIP >= 3) {
        const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
        for (int e = 0; e < NET; ++e) {
            const int* rec = NEL.data() + static_cast<std::size_t>(e) * row;
            bool mark[8];
            bool valid = true;
            for (int i = 0; i < 8; ++i) {
                valid = valid && rec[i] >= 1 && rec[i] <= NP;
                mark[i] = valid && is_wall_node(ID, NP, rec[i]);
            }
            if (!valid)
                continue;
            for (int k = 0; k < NUMZAD; ++k)
                if (NZAD[3 * static_cast<std::size_t>(k) + 1] <= 3)
                    for (int i = 0; i < 8; ++i)
                        if (rec[i] == NZAD[3 * static_cast<std::size_t>(k)])
                            mark[i] = false;
            for (const auto& f : faces) {
                if (!(mark[f[0] - 1] && mark[f[1] - 1] && mark[f[2] - 1] && mark[f[3] - 1]))
                    continue;
                const int u = rec[f[0] - 1], v = rec[f[1] - 1], w = rec[f[2] - 1], d = rec[f[3] - 1];
                const double area = QUADAR(u, v, w, d, CCORD);
                const double* xu = CCORD.data() + 3 * static_cast<std::size_t>(u - 1);
                const double* xv = CCORD.data() + 3 * static_cast<std::size_t>(v - 1);
                const double* xw = CCORD.data() + 3 * static_cast<std::size_t>(w - 1);
                const double e1[3] = {xv[0] - xu[0], xv[1] - xu[1], xv[2] - xu[2]};
                const double e2[3] = {xw[0] - xu[0], xw[1] - xu[1], xw[2] - xu[2]};
                double n[3];
                CROSS3(e1, e2, n);
                const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                if (len > 0.0)
                    for (double& c : n)
                        c /= len;
                const int nodes[4] = {u, v, w, d};
                double p = 640000.0, t[3] = {0.0, 0.0, 0.0};
                for (int nd : nodes) {
                    p += GNODE[gnode_at(kCurrent, kPressure, nd)];
                    for (int k = 0; k < 3; ++k)
                        t[k] += TRAC[3 * static_cast<std::size_t>(nd - 1) + k];
                }
                p /= 4.0;
                for (double& c : t)
                    c /= 4.0;
                for (int nd : nodes)
                    for (int k = 0; k < 3; ++k) {
                        FWALL[static_cast<std::size_t>(nd - 1) * NETIP + k] += (n[k] * p + t[k]) * area / 4.0;
                        SHEAR[3 * static_cast<std::size_t>(nd - 1) + k] += t[k] * area / 4.0;
                    }
            }
        }
    }
    write_totals(run, IIZLAZ, FWALL, NETIP, SHEAR, NP);
}

void WFORCE_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    WFORCE(run, a);
}

} // namespace vykf
