#pragma once
// The state of one 3D element group with every array of the 3D argument list, and a small Newton
// driver doing what the step driver does around a pass: clear, pass, solve on the chosen path, add
// the increment. The brick and tetrahedron test models build their meshes on it.

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_solver.h"
#include "solver/step/element_group_args.h"

namespace vykf::testing_support {

struct GroupModel {
    std::istringstream in;
    std::ostringstream out, err;
    Run run{1000, in, out, err};

    // Scalars of the list.
    int NGAUS = 2, NETIP = 3, IIZLAZ = 56, INDAMI = 0, NUMZAD = 0, NP = 0, NP2DMX = 8, MAXSIL = 0, NEQ = 0,
        NWK = 0, NET = 0, NDES = 45, IDPRIT = 1, IFORM = 0, NPER = 1, NTABFT = 1, NSTAC = 1, ISUPG = 0,
        IALE = 0, ITER = 0, PASCOD = 4, METOD = 1, NPASS = 5, KKORAK = 1;
    double GUSM = 0.0, CC = 0.0, AKT = 0.0, AMI = 1.0, BETA = 0.0, TETAO = 0.0, FB2 = 0.0, FB3 = 0.0,
           PENALT = 1e8, VVREME = 1.0, DT = 1.0, ALFA = 1.0;
    bool heat = false; // temperature equations are numbered

    std::vector<double> GNODE, SKYUP, SKYLO, RHS, CCORD, SKE, PRESE, FWALL, V3AUX, ZADVR, VMESH, FSHEAR, TABF;
    std::vector<int> NEL, ID, NGPSI, MAXA, MHT, ITFMA, INDEL, NZAD, CODES;
    // The explicit-implicit tail (METOD 2): lumped volumes, nodal forces, velocity codes (3 a node).
    std::vector<double> AMLUMP, FLUMP;
    std::vector<int> IDVEL;

    using Pass = std::function<void(Run&, ElementGroupArgs&)>;

    GroupModel() {
        run.units.open_memory(56);
        run.units.open_memory(3);
        run.ILANG = 1;
        run.INDFL = 1;
        // One constant time function f = 1.
        TABF = {0.0, 1.0, 1e6, 1.0};
        ITFMA = {2};
    }

    double x(int n) const { return CCORD[3 * (n - 1)]; }
    double y(int n) const { return CCORD[3 * (n - 1) + 1]; }
    double z(int n) const { return CCORD[3 * (n - 1) + 2]; }
    double& value(int level, int dof, int n) { return GNODE[gnode_at(level, dof, n)]; }
    int& id(int dof, int n) { return ID[6 * (n - 1) + dof - 1]; }

    // Prescribes dof of node n at v on both levels and, when `record` is true, by a prescribed-value
    // record too (an inflow).
    void prescribe(int n, int dof, double v, bool record) {
        value(1, dof, n) = value(2, dof, n) = v;
        if (!record)
            return;
        NZAD.insert(NZAD.end(), {n, dof, 1});
        ZADVR.push_back(v);
        NUMZAD = static_cast<int>(ZADVR.size());
    }

    // The skyline profile of the chosen path for the equations numbered in ID, and the system arrays.
    void build_profile() {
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
        return ElementGroupArgs{.GNODE = GNODE,
                                .SKYUP = SKYUP,
                                .SKYLO = SKYLO,
                                .RHS = RHS,
                                .NEL = NEL,
                                .ID = ID,
                                .NGPSI = NGPSI,
                                .MAXA = MAXA,
                                .CCORD = CCORD,
                                .SKE = SKE,
                                .PRESE = PRESE,
                                .FWALL = FWALL,
                                .NGAUS = NGAUS,
                                .ITFMA = ITFMA,
                                .TABF = TABF,
                                .GUSM = GUSM,
                                .CC = CC,
                                .AKT = AKT,
                                .NETIP = NETIP,
                                .IIZLAZ = IIZLAZ,
                                .AMI = AMI,
                                .INDAMI = INDAMI,
                                .BETA = BETA,
                                .TETAO = TETAO,
                                .FB2 = FB2,
                                .FB3 = FB3,
                                .NUMZAD = NUMZAD,
                                .NP = NP,
                                .NP2DMX = NP2DMX,
                                .MAXSIL = MAXSIL,
                                .NEQ = NEQ,
                                .NWK = NWK,
                                .NET = NET,
                                .NDES = NDES,
                                .IDPRIT = IDPRIT,
                                .IFORM = IFORM,
                                .NPER = NPER,
                                .NTABFT = NTABFT,
                                .PENALT = PENALT,
                                .V3AUX = V3AUX,
                                .NSTAC = NSTAC,
                                .VVREME = VVREME,
                                .DT = DT,
                                .INDEL = INDEL,
                                .ZADVR = ZADVR,
                                .NZAD = NZAD,
                                .ISUPG = ISUPG,
                                .VMESH = VMESH,
                                .IALE = IALE,
                                .ALFA = ALFA,
                                .ISKIPF = run.ISKIPF,
                                .ISYMM = run.ISYMM,
                                .ITER = ITER,
                                .PASCOD = PASCOD,
                                .METOD = METOD,
                                .NPASS = NPASS,
                                .CODES = CODES,
                                .KKORAK = KKORAK,
                                .AMLUMP = AMLUMP,
                                .FLUMP = FLUMP,
                                .IDVEL = IDVEL,
                                .FSHEAR = FSHEAR,
                                .assembly = assembly_path(run.ISPARS, run.ISYMM, run.ISKIPF, ITER)};
    }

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

    // One step: level shift, then iterations until the relative increment is at most tol. Returns
    // the number of iterations (maxit + 1 when it did not converge).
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
