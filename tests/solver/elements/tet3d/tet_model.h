#pragma once
// Tetrahedral and prism meshes of a box [0, Lx] x [0, Ly] x [0, Lz] with every array of the 3D
// argument list, and a small driver doing what the step driver does around a pass: clear, pass,
// solve on the chosen path, add the increment.
//
// Tetrahedra: each cell of an nx x ny x nz grid is cut into the six tetrahedra around its diagonal
// (conforming between cells); 10-node elements get mid-edge nodes (numbering of the element passes:
// 5 = 1-2, 6 = 2-3, 7 = 1-3, 8 = 1-4, 9 = 2-4, 10 = 3-4), 11-node elements a centroid node.
// Prisms: each cell is cut into two triangular prisms along z, in collapsed brick records.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "solver/base/run.h"
#include "solver/elements/tet3d/element_group_args.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_solver.h"
#include "tests/solver/scratch_dir.h"

namespace vykf::testing_support {

struct TetModel {
    std::istringstream in;
    std::ostringstream out, err;
    Run run{1000, in, out, err};

    int NGAUS = 2, NETIP = 3, IIZLAZ = 56, INDAMI = 0, NUMZAD = 0, NP = 0, NP2DMX = 4, MAXSIL = 0, NEQ = 0,
        NWK = 0, NET = 0, NDES = 55, IDPRIT = 1, IFORM = 0, NPER = 1, NTABFT = 1, NSTAC = 1, ISUPG = 0,
        IALE = 0, ITER = 0, PASCOD = 4, METOD = 1, NPASS = 5, KKORAK = 1;
    double GUSM = 1.0, CC = 0.0, AKT = 0.0, AMI = 1.0, BETA = 0.0, TETAO = 0.0, FB2 = 0.0, FB3 = 0.0,
           PENALT = 0.0, VVREME = 1.0, DT = 1.0, ALFA = 1.0;
    bool heat = false;

    std::vector<double> GNODE, SKYUP, SKYLO, RHS, CCORD, SKE, PRESE, FWALL, V3AUX, ZADVR, VMESH, FSHEAR, TABF;
    std::vector<int> NEL, ID, NGPSI, MAXA, MHT, ITFMA, INDEL, NZAD, CODES;
    std::vector<int> corner; // 1 for grid (corner) nodes

    TetModel() {
        run.units.open_memory(56);
        run.units.open_memory(3);
        run.ILANG = 1;
        run.INDFL = 1;
        TABF = {0.0, 1.0, 1e6, 1.0};
        ITFMA = {2};
    }

    void set_nodes(const std::vector<double>& xyz) {
        CCORD = xyz;
        NP = static_cast<int>(xyz.size() / 3);
        GNODE.assign(12 * NP, 0.0);
        CODES.assign(6 * NP, 0);
        for (int n = 0; n < NP; ++n)
            CODES[6 * n + 5] = 1; // no potential
        INDEL.assign(NP, 0);
        FWALL.assign(3 * NP, 0.0);
        V3AUX.assign(3 * NP, 0.0);
        VMESH.assign(3 * NP, 0.0);
        FSHEAR.assign(3 * NP, 0.0);
        corner.assign(NP, 1);
    }
    void set_elements(const std::vector<int>& nel, int n) {
        NEL = nel;
        NP2DMX = n;
        NET = static_cast<int>(nel.size()) / (n + 1);
        PRESE.assign(std::max(NET * IDPRIT, 1), 0.0);
        SKE.assign(static_cast<std::size_t>(NDES) * NDES, 0.0);
    }

    // Structured box of tetrahedra of n nodes (4, 10 or 11).
    void tet_box(int nx, int ny, int nz, double lx, double ly, double lz, int n) {
        std::vector<double> xyz;
        auto grid = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    xyz.insert(xyz.end(), {lx * i / nx, ly * j / ny, lz * k / nz});
        const int ncorner = static_cast<int>(xyz.size() / 3);
        std::map<std::pair<int, int>, int> mids;
        auto mid = [&](int a, int b) {
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = mids.find(key);
            if (it != mids.end())
                return it->second;
            for (int d = 0; d < 3; ++d)
                xyz.push_back(0.5 * (xyz[3 * (a - 1) + d] + xyz[3 * (b - 1) + d]));
            const int m = static_cast<int>(xyz.size() / 3);
            mids[key] = m;
            return m;
        };
        std::vector<int> nel;
        static const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    for (const auto& p : perms) {
                        int c[3] = {i, j, k};
                        int v[4];
                        v[0] = grid(c[0], c[1], c[2]);
                        for (int s = 0; s < 3; ++s) {
                            ++c[p[s]];
                            v[s + 1] = grid(c[0], c[1], c[2]);
                        }
                        nel.insert(nel.end(), v, v + 4);
                        if (n >= 10) {
                            nel.push_back(mid(v[0], v[1]));
                            nel.push_back(mid(v[1], v[2]));
                            nel.push_back(mid(v[0], v[2]));
                            nel.push_back(mid(v[0], v[3]));
                            nel.push_back(mid(v[1], v[3]));
                            nel.push_back(mid(v[2], v[3]));
                        }
                        if (n == 11) {
                            for (int d = 0; d < 3; ++d) {
                                double s = 0.0;
                                for (int q = 0; q < 4; ++q)
                                    s += xyz[3 * (v[q] - 1) + d];
                                xyz.push_back(s / 4.0);
                            }
                            nel.push_back(static_cast<int>(xyz.size() / 3));
                        }
                        nel.push_back(0);
                    }
        set_nodes(xyz);
        for (int m = ncorner; m < NP; ++m)
            corner[m] = 0;
        set_elements(nel, n);
    }

    // Structured box of prisms along z in collapsed 8-node brick records.
    void prism_box(int nx, int ny, int nz, double lx, double ly, double lz) {
        std::vector<double> xyz;
        auto grid = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    xyz.insert(xyz.end(), {lx * i / nx, ly * j / ny, lz * k / nz});
        std::vector<int> nel;
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const int tri[2][3] = {{grid(i, j, k), grid(i + 1, j, k), grid(i + 1, j + 1, k)},
                                           {grid(i, j, k), grid(i + 1, j + 1, k), grid(i, j + 1, k)}};
                    const int up = grid(0, 0, 1) - grid(0, 0, 0);
                    for (const auto& t : tri)
                        nel.insert(nel.end(),
                                   {t[0], t[1], t[2], t[2], t[0] + up, t[1] + up, t[2] + up, t[2] + up, 0});
                }
        set_nodes(xyz);
        set_elements(nel, 8);
    }

    double x(int n) const { return CCORD[3 * (n - 1)]; }
    double y(int n) const { return CCORD[3 * (n - 1) + 1]; }
    double z(int n) const { return CCORD[3 * (n - 1) + 2]; }
    double& value(int level, int dof, int n) { return GNODE[12 * (n - 1) + 2 * (dof - 1) + level - 1]; }
    int& id(int dof, int n) { return ID[6 * (n - 1) + dof - 1]; }

    // Prescribes dof of node n at v (both levels) by its constraint code, and by a prescribed-value
    // record when `record` is true.
    void fix(int n, int dof, double v, bool record = false) {
        CODES[6 * (n - 1) + dof - 1] = 1;
        value(1, dof, n) = value(2, dof, n) = v;
        if (!record)
            return;
        NZAD.insert(NZAD.end(), {n, dof, 1});
        ZADVR.push_back(v);
        NUMZAD = static_cast<int>(ZADVR.size());
    }

    // Equation numbers in node order from the codes (pressure only at corner nodes for 10-node
    // elements, temperature only with `heat`), then the profile of the chosen path.
    // The pressures are numbered after all other equations, so that the skyline elimination of the
    // mixed system meets no zero pivot.
    void number() {
        ID.assign(6 * NP, 0);
        NEQ = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int n = 1; n <= NP; ++n)
                for (int d = 1; d <= 5; ++d) {
                    if ((d == 4) != (pass == 1))
                        continue;
                    if (d == 4 && NP2DMX == 10 && !corner[n - 1])
                        continue;
                    if (d == 5 && !heat)
                        continue;
                    if (CODES[6 * (n - 1) + d - 1] == 0)
                        id(d, n) = ++NEQ;
                }
        MAXA.assign(NEQ + 1, 0);
        MHT.assign(NEQ + 1, 0);
        if (run.ISYMM == 1)
            COLHTS(MAXA, MHT, ID, NEL, NET, NP2DMX, NEQ, NWK, 6);
        else
            MAXATE(MAXA, MHT, ID, NEL, NET, NP2DMX, NEQ, NWK, 6, NP2DMX + 1, 56);
        SKYUP.assign(run.ISPARS == 1 ? 1 : std::max(NWK, 1), 0.0);
        SKYLO.assign(run.ISYMM == 1 || run.ISPARS == 1 ? 0 : std::max(NWK, 1), 0.0);
        RHS.assign(std::max(NEQ, 1), 0.0);
    }

    ElementGroupArgs args() {
        return ElementGroupArgs{GNODE, SKYUP,  SKYLO,  RHS,    NEL,   ID,         NGPSI,     MAXA,   CCORD,
                                SKE,   PRESE,  FWALL,  NGAUS,  ITFMA, TABF,       GUSM,      CC,     AKT,
                                NETIP, IIZLAZ, AMI,    INDAMI, BETA,  TETAO,      FB2,       FB3,    NUMZAD,
                                NP,    NP2DMX, MAXSIL, NEQ,    NWK,   NET,        NDES,      IDPRIT, IFORM,
                                NPER,  NTABFT, PENALT, V3AUX,  NSTAC, VVREME,     DT,        INDEL,  ZADVR,
                                NZAD,  ISUPG,  VMESH,  IALE,   ALFA,  run.ISKIPF, run.ISYMM, ITER,   PASCOD,
                                METOD, NPASS,  CODES,  KKORAK, {},    {},         {},        FSHEAR};
    }

    using Pass = std::function<void(Run&, ElementGroupArgs&)>;

    // One iteration: clear, pass, solve, add the increment. Returns |increment| / |values|.
    double iterate(const Pass& pass) {
        std::fill(RHS.begin(), RHS.end(), 0.0);
        std::fill(FWALL.begin(), FWALL.end(), 0.0);
        std::fill(V3AUX.begin(), V3AUX.end(), 0.0);
        const bool keep = run.ISKIPF == 1 && ITER > 0;
        if (!keep) {
            std::fill(SKYUP.begin(), SKYUP.end(), 0.0);
            std::fill(SKYLO.begin(), SKYLO.end(), 0.0);
        }
        ISUPG = 0;
        ElementGroupArgs a = args();
        pass(run, a);
        if (NEQ > 0) {
            if (run.ISPARS == 1) {
                sparse_solve(run, RHS, NEQ);
            } else if (run.ISYMM == 1) {
                if (!keep)
                    SKYSYM(run, SKYUP, RHS, MAXA, NEQ, NWK, 1);
                SKYSYM(run, SKYUP, RHS, MAXA, NEQ, NWK, 2);
            } else {
                if (!keep)
                    UACTCL(SKYUP, SKYLO, RHS, MAXA, NEQ, 1);
                UACTCL(SKYUP, SKYLO, RHS, MAXA, NEQ, 2);
            }
        }
        double du = 0.0, u = 0.0;
        for (int n = 1; n <= NP; ++n)
            for (int d = 1; d <= 5; ++d)
                if (const int k = id(d, n); k > 0) {
                    value(2, d, n) += RHS[k - 1];
                    du += RHS[k - 1] * RHS[k - 1];
                    u += value(2, d, n) * value(2, d, n);
                }
        return u < 1e-30 ? 0.0 : std::sqrt(du / u);
    }

    int step(const Pass& pass, double tol = 1e-11, int maxit = 30) {
        for (int n = 1; n <= NP; ++n)
            for (int d = 1; d <= 6; ++d)
                value(1, d, n) = value(2, d, n);
        for (ITER = 0; ITER < maxit; ++ITER)
            if (iterate(pass) <= tol)
                return ITER + 1;
        return maxit + 1;
    }

    std::string listing() const { return run.units.memory_text(56); }
};

} // namespace vykf::testing_support
