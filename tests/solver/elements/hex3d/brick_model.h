#pragma once
// A structured brick mesh of nx x ny x nz 8-node elements on [0, Lx] x [0, Ly] x [0, Lz] with all
// the arrays of the 3D argument list, and a small Newton driver doing what the step driver does
// around a brick pass (G3HEX8 unless `pass` names another): clear, pass, solve on the chosen path,
// add the increment, test.
//
// Natural coordinates map as r -> x, s -> y, t -> z, so element node 1 is the (+x, +y, +z) corner.
// With 21 nodes a brick the grid has two steps an element in every direction; its face-centre
// points belong to no element and have every degree of freedom prescribed.

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "solver/base/run.h"
#include "solver/elements/hex3d/g3hex8.h"
#include "solver/elements/tet3d/element_group_args.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_solver.h"
#include "tests/solver/scratch_dir.h"

namespace vykf::testing_support {

struct BrickModel {
    std::istringstream in;
    std::ostringstream out, err;
    Run run{1000, in, out, err};

    int nx, ny, nz;
    double Lx, Ly, Lz;

    // Scalars of the list.
    int NGAUS = 2, NETIP = 3, IIZLAZ = 56, INDAMI = 0, NUMZAD = 0, NP = 0, NP2DMX = 8, MAXSIL = 0, NEQ = 0,
        NWK = 0, NET = 0, NDES = 45, IDPRIT = 1, IFORM = 0, NPER = 1, NTABFT = 1, NSTAC = 1, ISUPG = 0,
        IALE = 0, ITER = 0, PASCOD = 4, METOD = 1, NPASS = 5, KKORAK = 1;
    double GUSM = 0.0, CC = 0.0, AKT = 0.0, AMI = 1.0, BETA = 0.0, TETAO = 0.0, FB2 = 0.0, FB3 = 0.0,
           PENALT = 1e8, VVREME = 1.0, DT = 1.0, ALFA = 1.0;
    bool heat = false; // temperature equations are numbered
    // Pressure equations numbered after all others: the skyline solver does not pivot, so a mixed
    // group needs its velocity equations eliminated before the zero pressure diagonal.
    bool pressures_last = false;
    void (*pass)(Run&, ElementGroupArgs&) = G3HEX8;

    std::vector<double> GNODE, SKYUP, SKYLO, RHS, CCORD, SKE, PRESE, FWALL, V3AUX, ZADVR, VMESH, FSHEAR, TABF;
    std::vector<int> NEL, ID, NGPSI, MAXA, MHT, ITFMA, INDEL, NZAD, CODES;
    std::vector<int> fixed; // 6 a node: 1 prescribed
    // The explicit-implicit tail (METOD 2): lumped volumes, nodal forces, velocity codes (3 a node).
    std::vector<double> AMLUMP, FLUMP;
    std::vector<int> IDVEL;

    int per = 1; // grid steps an element in each direction: 1 (8 nodes) or 2 (21 nodes)

    BrickModel(int nx_, int ny_, int nz_, double lx, double ly, double lz, int nodes = 8)
        : nx(nx_), ny(ny_), nz(nz_), Lx(lx), Ly(ly), Lz(lz) {
        run.units.open_memory(56);
        run.units.open_memory(3);
        run.ILANG = 1;
        run.INDFL = 1;
        if (nodes == 21) {
            per = 2;
            NP2DMX = 21;
            NDES = 4 * 21 + 8;
            NGAUS = 3;
        }
        const int gx = per * nx, gy = per * ny, gz = per * nz;
        NP = (gx + 1) * (gy + 1) * (gz + 1);
        NET = nx * ny * nz;
        GNODE.assign(12 * NP, 0.0);
        CCORD.resize(3 * NP);
        for (int k = 0; k <= gz; ++k)
            for (int j = 0; j <= gy; ++j)
                for (int i = 0; i <= gx; ++i) {
                    const int n = node(i, j, k) - 1;
                    CCORD[3 * n] = Lx * i / gx;
                    CCORD[3 * n + 1] = Ly * j / gy;
                    CCORD[3 * n + 2] = Lz * k / gz;
                }
        // Natural coordinates of the brick's nodes in the element numbering of the brick routines.
        static constexpr int pos[21][3] = {
            {1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, -1},  {-1, 1, -1}, {-1, -1, -1},
            {1, -1, -1}, {0, 1, 1},  {-1, 0, 1},  {0, -1, 1}, {1, 0, 1},   {0, 1, -1},  {-1, 0, -1},
            {0, -1, -1}, {1, 0, -1}, {1, 1, 0},   {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0},  {0, 0, 0}};
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    for (int q = 0; q < NP2DMX; ++q) {
                        // Centre of the element at grid (per i + per / 2, ...); per 1 puts the
                        // corners at the half steps, so count in half steps.
                        const int h[3] = {(2 * i + 1) * per + pos[q][0] * per,
                                          (2 * j + 1) * per + pos[q][1] * per,
                                          (2 * k + 1) * per + pos[q][2] * per};
                        NEL.push_back(node(h[0] / 2, h[1] / 2, h[2] / 2));
                    }
                    NEL.push_back(0);
                }
        fixed.assign(6 * NP, 0);
        for (int n = 1; n <= NP; ++n) {
            // No pressure equations (penalty), no potential; nothing at points of no element.
            fixed[6 * (n - 1) + 3] = fixed[6 * (n - 1) + 5] = 1;
            if (!used(n))
                for (int d = 0; d < 6; ++d)
                    fixed[6 * (n - 1) + d] = 1;
        }
        SKE.assign(NDES * NDES, 0.0);
        PRESE.assign(NET * IDPRIT, 0.0);
        FWALL.assign(3 * NP, 0.0);
        V3AUX.assign(3 * NP, 0.0);
        VMESH.assign(3 * NP, 0.0);
        FSHEAR.assign(3 * NP, 0.0);
        INDEL.assign(NP, 0);
        CODES.assign(6 * NP, 0);
        // One constant time function f = 1.
        TABF = {0.0, 1.0, 1e6, 1.0};
        ITFMA = {2};
        NTABFT = 1;
    }

    int node(int i, int j, int k) const { return 1 + i + (per * nx + 1) * (j + (per * ny + 1) * k); }
    // Grid indices of node n.
    void grid(int n, int g[3]) const {
        g[0] = (n - 1) % (per * nx + 1);
        g[1] = (n - 1) / (per * nx + 1) % (per * ny + 1);
        g[2] = (n - 1) / ((per * nx + 1) * (per * ny + 1));
    }
    // A corner node of its elements (every node with 8 nodes a brick).
    bool corner(int n) const {
        int g[3];
        grid(n, g);
        return g[0] % per == 0 && g[1] % per == 0 && g[2] % per == 0;
    }
    // A node of some element: with 21 nodes, not a face centre (two odd grid indices).
    bool used(int n) const {
        int g[3];
        grid(n, g);
        return per == 1 || (g[0] % 2) + (g[1] % 2) + (g[2] % 2) != 2;
    }
    double x(int n) const { return CCORD[3 * (n - 1)]; }
    double y(int n) const { return CCORD[3 * (n - 1) + 1]; }
    double z(int n) const { return CCORD[3 * (n - 1) + 2]; }
    double& value(int level, int dof, int n) { return GNODE[12 * (n - 1) + 2 * (dof - 1) + level - 1]; }
    int& id(int dof, int n) { return ID[6 * (n - 1) + dof - 1]; }

    // Prescribes dof of node n at value v (both levels): by a constraint code (a wall), or by a
    // prescribed-value record too when `record` is true (an inflow).
    void fix(int n, int dof, double v, bool record = false) {
        fixed[6 * (n - 1) + dof - 1] = 1;
        value(1, dof, n) = value(2, dof, n) = v;
        if (!record)
            return;
        NZAD.insert(NZAD.end(), {n, dof, 1});
        ZADVR.push_back(v);
        NUMZAD = static_cast<int>(ZADVR.size());
    }

    // Equation numbers in node order, then the skyline profile of the chosen path.
    void number() {
        ID.assign(6 * NP, 0);
        NEQ = 0;
        for (int n = 1; n <= NP; ++n)
            for (int d = 1; d <= 5; ++d)
                if (!fixed[6 * (n - 1) + d - 1] && (d != 5 || heat) && (d != 4 || !pressures_last))
                    id(d, n) = ++NEQ;
        if (pressures_last)
            for (int n = 1; n <= NP; ++n)
                if (!fixed[6 * (n - 1) + 3])
                    id(4, n) = ++NEQ;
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
        return ElementGroupArgs{GNODE, SKYUP,  SKYLO,  RHS,    NEL,    ID,         NGPSI,     MAXA,   CCORD,
                                SKE,   PRESE,  FWALL,  NGAUS,  ITFMA,  TABF,       GUSM,      CC,     AKT,
                                NETIP, IIZLAZ, AMI,    INDAMI, BETA,   TETAO,      FB2,       FB3,    NUMZAD,
                                NP,    NP2DMX, MAXSIL, NEQ,    NWK,    NET,        NDES,      IDPRIT, IFORM,
                                NPER,  NTABFT, PENALT, V3AUX,  NSTAC,  VVREME,     DT,        INDEL,  ZADVR,
                                NZAD,  ISUPG,  VMESH,  IALE,   ALFA,   run.ISKIPF, run.ISYMM, ITER,   PASCOD,
                                METOD, NPASS,  CODES,  KKORAK, AMLUMP, FLUMP,      IDVEL,     FSHEAR};
    }

    // One iteration as the step driver runs it: clear, pass, solve, add the increment. Returns the
    // ratio of the increment norm to the value norm.
    double iterate() {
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

    // One step: level shift, then iterations until the relative increment is at most tol. Returns
    // the number of iterations.
    int step(double tol = 1e-10, int maxit = 30) {
        for (int n = 1; n <= NP; ++n)
            for (int d = 1; d <= 6; ++d)
                value(1, d, n) = value(2, d, n);
        for (ITER = 0; ITER < maxit; ++ITER)
            if (iterate() <= tol)
                return ITER + 1;
        return maxit + 1;
    }

    std::string listing() const { return run.units.memory_text(56); }
};

} // namespace vykf::testing_support
