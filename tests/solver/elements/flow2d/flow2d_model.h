#pragma once
// A small 2D model held in vectors, with a structured rectangular mesh, an equation numbering with
// the pressures last, the skyline profile and a Newton loop of the implicit method, so that the
// passes can be run and checked against exact solutions without the input phase.
#include "solver/base/run.h"
#include "solver/elements/flow2d/flow2d_list.h"
#include "solver/elements/flow2d/g2impl.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_unsym.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

namespace vykf::testing_support {

struct Model2D {
    int n = 4;
    int NP = 0, NET = 0;
    int gx = 0, gy = 0; // grid points a row and a column
    std::vector<double> CORD;
    std::vector<int> NEL;
    std::vector<int> code; // 6 a node: 1 prescribed or absent
    std::vector<int> ID;
    std::vector<double> GNODE;
    std::vector<int> MAXA, MHT;
    int NEQ = 0, NWK = 0;
    std::vector<double> SKE, SKYUP, SKYLO, RHS, V3AUX, FWALL, VMESH, TABF;
    std::vector<int> INDEL, NGPSI, ITFMA;
    Flow2DList L;
    G2ImplTail T;
    // The element pass of step(); G2IMPL with the tail T when empty.
    std::function<void(Run&, Flow2DList&)> pass;

    // nx x ny elements of n = 4 or 9 nodes on [x0, x1] x [y0, y1].
    static Model2D rect(int n, int nx, int ny, double x0, double x1, double y0, double y1) {
        Model2D m;
        m.n = n;
        const int q = n == 4 ? 1 : 2;
        m.gx = q * nx + 1;
        m.gy = q * ny + 1;
        m.NP = m.gx * m.gy;
        m.NET = nx * ny;
        m.CORD.assign(3 * m.NP, 0.0);
        for (int j = 0; j < m.gy; ++j)
            for (int i = 0; i < m.gx; ++i) {
                const int k = j * m.gx + i;
                m.CORD[3 * k] = x0 + (x1 - x0) * i / (m.gx - 1);
                m.CORD[3 * k + 1] = y0 + (y1 - y0) * j / (m.gy - 1);
            }
        for (int ey = 0; ey < ny; ++ey)
            for (int ex = 0; ex < nx; ++ex) {
                const int i0 = q * ex, j0 = q * ey;
                auto id = [&](int i, int j) { return j * m.gx + i + 1; };
                m.NEL.insert(m.NEL.end(), {id(i0 + q, j0 + q), id(i0, j0 + q), id(i0, j0), id(i0 + q, j0)});
                if (n == 9)
                    m.NEL.insert(m.NEL.end(), {id(i0 + 1, j0 + 2), id(i0, j0 + 1), id(i0 + 1, j0),
                                               id(i0 + 2, j0 + 1), id(i0 + 1, j0 + 1)});
                m.NEL.push_back(0);
            }
        m.code.assign(6 * m.NP, 0);
        m.GNODE.assign(12 * m.NP, 0.0);
        for (int k = 1; k <= m.NP; ++k) {
            m.c(3, k) = 1;
            m.c(6, k) = 1;
            if (n == 9) {
                const int i = (k - 1) % m.gx, j = (k - 1) / m.gx;
                if (i % 2 || j % 2)
                    m.c(4, k) = 1; // no pressure at mid-side and centre nodes
            }
        }
        m.L.NDIM = n;
        m.L.NDES = 3 * n + 4;
        m.L.NGAUS = n == 4 ? 2 : 3;
        return m;
    }

    // Channel [0, Lx] x [0, H]: parabolic inflow of centre speed U at x = 0, no-slip walls, free
    // outflow; temperatures fixed and, with `penalty`, no pressure unknowns.
    static Model2D channel(int n, int nx, int ny, double Lx, double H, double U, bool penalty = false) {
        Model2D m = rect(n, nx, ny, 0.0, Lx, 0.0, H);
        m.free_all(5, false);
        if (penalty)
            m.free_all(4, false);
        m.each_node([&](int k, double x, double y) {
            if (y == 0.0 || y == H) {
                m.fix(k, 1, 0.0);
                m.fix(k, 2, 0.0);
            } else if (x == 0.0) {
                m.fix(k, 1, 4.0 * U * y * (H - y) / (H * H));
                m.fix(k, 2, 0.0);
            }
        });
        return m;
    }

    // Axisymmetric pipe of radius R (x = r, y = z) and length Lz, with viscosity mu: the Hagen-Poiseuille
    // inflow u_z = U (1 - r^2 / R^2) at z = 0, the wall r = R at rest, no radial velocity on the axis,
    // free outflow; temperatures fixed.
    static Model2D pipe(int n, int nx, int ny, double R, double Lz, double U, double mu) {
        Model2D m = rect(n, nx, ny, 0.0, R, 0.0, Lz);
        m.free_all(5, false);
        m.L.INDAX = 1;
        m.L.GUSM = 1.0;
        m.L.AMI = mu;
        m.each_node([&](int k, double r, double z) {
            if (r == 0.0)
                m.fix(k, 1, 0.0);
            if (r == R) {
                m.fix(k, 1, 0.0);
                m.fix(k, 2, 0.0);
            } else if (z == 0.0) {
                m.fix(k, 1, 0.0);
                m.fix(k, 2, U * (1.0 - r * r / (R * R)));
            }
        });
        return m;
    }

    // Unit cavity of nx x nx elements: the lid y = 1 moves with u = U (its two corners at rest), the
    // other walls are at rest, the pressure is held at 0 at the corner (0, 0); temperatures fixed.
    static Model2D cavity(int n, int nx, double U) {
        Model2D m = rect(n, nx, nx, 0.0, 1.0, 0.0, 1.0);
        m.free_all(5, false);
        m.each_node([&](int k, double x, double y) {
            if (m.on_boundary(k)) {
                m.fix(k, 1, y == 1.0 && x > 0.0 && x < 1.0 ? U : 0.0);
                m.fix(k, 2, 0.0);
            }
            if (x == 0.0 && y == 0.0)
                m.fix(k, 4, 0.0);
        });
        return m;
    }

    int& c(int dof, int node) { return code[6 * (node - 1) + dof - 1]; }
    double& g(int level, int dof, int node) { return GNODE[((node - 1) * 6 + dof - 1) * 2 + level - 1]; }
    double x(int node) const { return CORD[3 * (node - 1)]; }
    double y(int node) const { return CORD[3 * (node - 1) + 1]; }
    int eq(int dof, int node) const { return ID[6 * (node - 1) + dof - 1]; }

    // Prescribes a value at both levels.
    void fix(int node, int dof, double value) {
        c(dof, node) = 1;
        g(1, dof, node) = g(2, dof, node) = value;
    }
    void free_all(int dof, bool on) {
        for (int k = 1; k <= NP; ++k)
            if (dof != 4 || n == 4 || (((k - 1) % gx) % 2 == 0 && ((k - 1) / gx) % 2 == 0))
                c(dof, k) = on ? 0 : 1;
    }
    template <class F> void each_node(F f) {
        for (int k = 1; k <= NP; ++k)
            f(k, x(k), y(k));
    }
    bool on_boundary(int k) const {
        const int i = (k - 1) % gx, j = (k - 1) / gx;
        return i == 0 || j == 0 || i == gx - 1 || j == gy - 1;
    }

    // Numbers the equations (velocities, temperatures, then pressures), builds the profile, the
    // arrays and the per-node counts, and the argument list.
    // With element_order (one element) the free degrees of freedom are numbered in the element's
    // own order (vx, vy, corner p, T), so that RHS holds the element vector.
    void finish(bool element_order = false) {
        ID.assign(6 * NP, 0);
        NEQ = 0;
        if (element_order) {
            for (int dof : {1, 2, 4, 5})
                for (int i = 0; i < (dof == 4 ? 4 : n); ++i) {
                    const int k = NEL[i];
                    if (c(dof, k) == 0)
                        ID[6 * (k - 1) + dof - 1] = ++NEQ;
                }
        } else {
            for (int dof : {1, 2, 5, 4})
                for (int k = 1; k <= NP; ++k)
                    if (c(dof, k) == 0)
                        ID[6 * (k - 1) + dof - 1] = ++NEQ;
        }
        MAXA.assign(NEQ + 2, 0);
        MHT.assign(NEQ + 2, 0);
        MAXATE(MAXA, MHT, ID, NEL, NET, n, NEQ, NWK, 6, n + 1, 0);
        SKYUP.assign(std::max(NWK, 1), 0.0);
        SKYLO.assign(std::max(NWK, 1), 0.0);
        RHS.assign(std::max(NEQ, 1), 0.0);
        SKE.assign((3 * n + 4) * (3 * n + 4), 0.0);
        V3AUX.assign(3 * NP, 0.0);
        FWALL.assign(2 * NP, 0.0);
        VMESH.assign(3 * NP, 0.0);
        INDEL.assign(NP, 0);
        for (int e = 0; e < NET; ++e)
            for (int i = 0; i < n; ++i)
                ++INDEL[NEL[e * (n + 1) + i] - 1];
        static const int faces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 2, 6, 5},
                                        {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}};
        for (int e = 0; e < NET; ++e) {
            int f[8] = {};
            for (int i = 0; i < std::min(n, 8); ++i) {
                const int k = NEL[e * (n + 1) + i];
                f[i] = eq(1, k) == 0 && eq(2, k) == 0 && eq(3, k) == 0;
            }
            for (auto& fc : faces)
                if (f[fc[0] - 1] && f[fc[1] - 1] && f[fc[2] - 1] && f[fc[3] - 1])
                    for (int v : fc)
                        ++INDEL[NEL[e * (n + 1) + v - 1] - 1];
        }
        if (TABF.empty()) {
            TABF = {0.0, 1.0, 1.0e6, 1.0};
            ITFMA = {2};
            L.NTABFT = 1;
        }
        L.GNODE = GNODE;
        L.NEL = NEL;
        L.ID = ID;
        L.CCORD = CORD;
        L.SKE = SKE;
        L.TABF = TABF;
        L.ITFMA = ITFMA;
        L.FWALL = FWALL;
        L.SKYUP = SKYUP;
        L.SKYLO = SKYLO;
        L.RHS = RHS;
        L.NGPSI = NGPSI;
        L.MAXSIL = static_cast<int>(NGPSI.size() / 8);
        L.MAXA = MAXA;
        L.NP = NP;
        L.NET = NET;
        L.NEQ = NEQ;
        L.NWK = NWK;
        L.V3AUX = V3AUX;
        T.VMESH = VMESH;
        T.INDEL = INDEL;
    }

    // Iterations of the implicit method for one step at the current level: assemble, solve, add
    // the increment, until the increment is below eps times the values. Returns the iterations.
    int step(Run& run, int maxit = 15, double eps = 1e-10) {
        for (int k = 1; k <= NP; ++k)
            for (int d = 1; d <= 6; ++d)
                g(1, d, k) = g(2, d, k);
        for (L.ITER = 0; L.ITER <= maxit; ++L.ITER) {
            std::fill(SKYUP.begin(), SKYUP.end(), 0.0);
            std::fill(SKYLO.begin(), SKYLO.end(), 0.0);
            std::fill(RHS.begin(), RHS.end(), 0.0);
            std::fill(V3AUX.begin(), V3AUX.end(), 0.0);
            if (pass)
                pass(run, L);
            else
                G2IMPL(run, L, T);
            if (NEQ == 0)
                return L.ITER;
            UACTCL(SKYUP, SKYLO, RHS, MAXA, NEQ, 1);
            UACTCL(SKYUP, SKYLO, RHS, MAXA, NEQ, 2);
            double du = 0.0, uu = 0.0;
            for (int k = 1; k <= NP; ++k)
                for (int d = 1; d <= 5; ++d)
                    if (const int e = eq(d, k)) {
                        g(2, d, k) += RHS[e - 1];
                        du += RHS[e - 1] * RHS[e - 1];
                        uu += g(2, d, k) * g(2, d, k);
                    }
            if (std::sqrt(du) <= eps * std::sqrt(uu) || du < 1e-24)
                return L.ITER;
        }
        return -1;
    }
};

// A run whose console and listing are captured.
struct QuietRun {
    std::istringstream in;
    std::ostringstream out, err;
    Run run{2'000'000, in, out, err};
    QuietRun() {
        run.units.open_memory(56);
        run.units.open_memory(59);
    }
    std::string listing() const { return run.units.memory_text(56); }
};

} // namespace vykf::testing_support
