#include "solver/coupling/older/solid_mesh.h"

#include <algorithm>
#include <string>
#include <vector>

#include "solver/base/card_decoder.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/reserv.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/solid_quad.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"

namespace vykf {

namespace {

const std::string kSolidDat = "SOLID.DAT";
const std::string kSolidOut = "SOLID.OUT";

// Gauss rules of the solid: abscissae and weights of the 2- and 3-point rules.
constexpr double kX2[2] = {0.5773502588272095, -0.5773502588272095};
constexpr double kW2[2] = {1.0, 1.0};
constexpr double kX3[3] = {-0.7745966911315918, 0.0, 0.7745966911315918};
constexpr double kW3[3] = {0.5555555820465088, 0.8888888955116272, 0.5555555820465088};

std::size_t at3(int node, int k) {
    return static_cast<std::size_t>(node - 1) * 3 + static_cast<std::size_t>(k - 1);
}

[[noreturn]] void solid_error(const char* routine, const std::string& why) {
    stop_run(std::string("*** ") + routine + ": " + why);
}

// Opens a file on its unit unless the unit already holds it.
void open_once(Run& run, int unit, const std::string& name, OpenSpec how) {
    if (run.units.is_open(unit) && run.units.path(unit) == name)
        return;
    std::string error;
    if (!run.units.open(unit, name, how, &error))
        stop_file(name, "CANNOT BE OPENED: " + error);
}

Card next_card(Run& run, const std::string& what) {
    std::string line;
    if (!run.units.read_line(kSolidDatUnit, line))
        stop_file(kSolidDat, "ENDS AFTER LINE " + std::to_string(run.units.lines_read(kSolidDatUnit)) + ": " +
                                 what + " EXPECTED");
    return Card(line, kSolidDat, run.units.lines_read(kSolidDatUnit));
}

[[noreturn]] void card_error(const Card& card, const std::string& why) {
    stop_run("*** \"" + card.file + "\", LINE " + std::to_string(card.line) + ": " + why);
}

// Reads the codes of SOLID.DAT into IDS and numbers the equations in card order; returns NEQ.
int read_solid_dat(Run& run, std::span<int> IDS, int& NP, int nodes) {
    const Card first = next_card(run, "CARD 1 (NP)");
    read_fixed(first, "(I5)", NP);
    if (NP < 0 || NP > nodes)
        card_error(first, "NP = " + std::to_string(NP) + " IS OUTSIDE 0 TO THE " + std::to_string(nodes) +
                              " NODES OF THE MESH");
    std::fill(IDS.begin(), IDS.begin() + 3 * static_cast<std::size_t>(NP), 0);
    std::vector<char> seen(static_cast<std::size_t>(NP) + 1, 0);
    int NEQ = 0;
    for (int c = 1; c <= NP; ++c) {
        const Card card = next_card(run, "NODE CARD " + std::to_string(c) + " OF " + std::to_string(NP));
        int n = 0, code[3] = {0, 0, 0};
        read_fixed(card, "(I5,1X,3I2)", n, code[0], code[1], code[2]);
        if (n < 1 || n > NP)
            card_error(card, "NODE " + std::to_string(n) + " IS OUTSIDE 1 TO NP = " + std::to_string(NP));
        if (seen[static_cast<std::size_t>(n)])
            card_error(card, "NODE " + std::to_string(n) + " IS GIVEN TWICE");
        seen[static_cast<std::size_t>(n)] = 1;
        // The solid carries x and y only: an equation for z would have no stiffness.
        for (int j = 1; j <= 3; ++j)
            IDS[at3(n, j)] = j < 3 && code[j - 1] == 0 ? ++NEQ : 0;
    }
    return NEQ;
}

void check_elements(std::span<const int> NELS, int NE, int NN, int NP) {
    if (NN < 4 || NN > 9)
        solid_error("SOLIDM", "THE ELEMENTS HAVE " + std::to_string(NN) + " NODES, NOT 4 TO 9");
    if (NE < 0 || NELS.size() < static_cast<std::size_t>(NE) * (NN + 1))
        solid_error("SOLIDM", "THE ELEMENT TABLE HOLDS FEWER THAN " + std::to_string(NE) + " RECORDS");
    for (int e = 1; e <= NE; ++e)
        for (int k = 0; k < NN; ++k) {
            const int n = NELS[static_cast<std::size_t>(e - 1) * (NN + 1) + k];
            if (n < 1 || n > NP)
                solid_error("SOLIDM", "ELEMENT " + std::to_string(e) + " HAS NODE " + std::to_string(n) +
                                          " OUTSIDE 1 TO NP = " + std::to_string(NP));
        }
}

void check_records(std::span<const int> LIST, std::span<const double> VALUES, int NZ, int NP) {
    if (NZ < 0 || LIST.size() < 3 * static_cast<std::size_t>(NZ) ||
        VALUES.size() < static_cast<std::size_t>(NZ))
        solid_error("SOLIDM", "THE PRESCRIBED LIST HOLDS FEWER THAN " + std::to_string(NZ) + " RECORDS");
    for (int c = 1; c <= NZ; ++c) {
        const int n = LIST[3 * static_cast<std::size_t>(c - 1)],
                  j = LIST[3 * static_cast<std::size_t>(c - 1) + 1];
        if (n < 1 || n > NP || j < 1 || j > 3)
            solid_error("SOLIDM", "PRESCRIBED RECORD " + std::to_string(c) + " NAMES NODE " +
                                      std::to_string(n) + " DIRECTION " + std::to_string(j) +
                                      ", OUTSIDE THE MESH (NP = " + std::to_string(NP) + ")");
    }
}

} // namespace

void SOLDRV(Run& run, std::span<double> X, std::span<int> LIST, std::span<double> VALUES,
            std::span<const int> NELS, std::span<int> IDS, std::span<const int> PAIRS,
            std::span<const int> TABLE, std::span<const double> IVAL, std::span<const double> X0, int NN,
            int NE, std::int32_t& LMAX, int LD, std::int32_t NTOT, int& NP, int NC, int NPAIR) {
    const int nodes = static_cast<int>(std::min(X.size(), X0.size()) / 3);
    if (NC < 1 || NC > 3)
        solid_error("SOLDRV", "A PAIR CARRIES " + std::to_string(NC) + " COMPONENTS, NOT 1 TO 3");
    if (NPAIR < 0 || PAIRS.size() < 2 * static_cast<std::size_t>(NPAIR))
        solid_error("SOLDRV", "THE PAIR LIST HOLDS FEWER THAN " + std::to_string(NPAIR) + " PAIRS");
    // The interface table holds the pairs from its row 51 on.
    if (LD < NPAIR + 50 || TABLE.size() < static_cast<std::size_t>(LD) * NC)
        solid_error("SOLDRV", "THE INTERFACE TABLE (LEADING DIMENSION " + std::to_string(LD) +
                                  ") HAS NO ROW 50 + " + std::to_string(NPAIR) + " FOR " +
                                  std::to_string(NC) + " COMPONENTS");
    const std::size_t NZ = static_cast<std::size_t>(NPAIR) * NC;
    if (LIST.size() < 3 * NZ || VALUES.size() < NZ)
        solid_error("SOLDRV", "THE PRESCRIBED LIST HOLDS FEWER THAN " + std::to_string(NZ) + " RECORDS");
    std::size_t nz = 0;
    for (int k = 1; k <= NPAIR; ++k) {
        const int m = PAIRS[2 * static_cast<std::size_t>(k - 1)],
                  h = PAIRS[2 * static_cast<std::size_t>(k - 1) + 1];
        if (h < 1 || h > nodes)
            solid_error("SOLDRV", "PAIR " + std::to_string(k) + " TAKES THE COORDINATES OF NODE " +
                                      std::to_string(h) + ", OUTSIDE 1 TO " + std::to_string(nodes));
        double d[3];
        for (int i = 1; i <= NC; ++i) {
            const int e = TABLE[static_cast<std::size_t>(i - 1) * LD + (k + 50) - 1];
            if (e < 0 || static_cast<std::size_t>(e) > IVAL.size())
                solid_error("SOLDRV", "EQUATION " + std::to_string(e) + " OF PAIR " + std::to_string(k) +
                                          " IS OUTSIDE THE INTERFACE VALUES");
            const double v = e != 0 ? IVAL[static_cast<std::size_t>(e - 1)] : 0.0;
            d[i - 1] = v - X[at3(h, i)] + X0[at3(h, i)];
        }
        for (int i = 1; i <= NC; ++i, ++nz) {
            LIST[3 * nz] = m;
            LIST[3 * nz + 1] = i;
            LIST[3 * nz + 2] = 1;
            VALUES[nz] = d[i - 1];
        }
    }
    SOLIDM(run, X, LIST, VALUES, NELS, IDS, NN, static_cast<int>(NZ), NE, LMAX, NP, 2000000.0, 0.3, NTOT);
}

void SOLIDM(Run& run, std::span<double> X, std::span<const int> LIST, std::span<const double> VALUES,
            std::span<const int> NELS, std::span<int> IDS, int NN, int NZ, int NE, std::int32_t& LMAX,
            int& NP, double E, double nu, std::int32_t NTOT) {
    run.INDFOR = 2;
    run.IDEBUG = 0;
    open_once(run, kSolidDatUnit, kSolidDat, OpenSpec{FileStatus::Old, FileAction::Read});
    open_once(run, kSolidOutUnit, kSolidOut, OpenSpec{FileStatus::Replace, FileAction::Write});
    run.units.rewind(kSolidDatUnit);
    const int NEQ = read_solid_dat(run, IDS, NP, static_cast<int>(std::min(X.size(), IDS.size()) / 3));
    check_elements(NELS, NE, NN, NP);
    check_records(LIST, VALUES, NZ, NP);

    std::int32_t lmht = 0, lmaxa = 0;
    RESERV(run, lmht, LMAX, NEQ + 1, 1, NTOT, kSolidOutUnit);
    RESERV(run, lmaxa, LMAX, NEQ + 1, 1, NTOT, kSolidOutUnit);
    const std::span<int> mht = run.A.ints(lmht, NEQ + 1), maxa = run.A.ints(lmaxa, NEQ + 1);
    int NWK = 0;
    COLHTS(maxa, mht, IDS, NELS, NE, NN, NEQ, NWK, 3);
    const int ND = 2 * NN;
    std::int32_t lpack = 0, lske = 0, lsky = 0, lrhs = 0, lu = 0;
    RESERV(run, lpack, LMAX, ND * (ND + 1) / 2, 2, NTOT, kSolidOutUnit);
    RESERV(run, lske, LMAX, ND * ND, 2, NTOT, kSolidOutUnit);
    RESERV(run, lsky, LMAX, NWK, 2, NTOT, kSolidOutUnit);
    RESERV(run, lrhs, LMAX, NEQ, 2, NTOT, kSolidOutUnit);
    RESERV(run, lu, LMAX, NEQ, 2, NTOT, kSolidOutUnit);
    CLEARW(run, run.A.words(lpack, LMAX - lpack), LMAX - lpack);
    const std::span<double> U = run.A.reals(lu, NEQ);
    SOLASM(run, X, IDS, NELS, maxa, U, run.A.reals(lsky, NWK), run.A.reals(lrhs, NEQ), LIST, VALUES,
           run.A.reals(lske, ND * ND), run.A.reals(lpack, ND * (ND + 1) / 2), NE, NN, ND, NEQ, NZ, E, nu,
           NWK);
    SOLUPD(run, X, U, IDS, NP, kSolidOutUnit);
}

void SOLASM(Run& run, std::span<const double> X, std::span<const int> IDS, std::span<const int> NELS,
            std::span<const int> MAXA, std::span<double> U, std::span<double> SKY, std::span<double> RHS,
            std::span<const int> LIST, std::span<const double> VALUES, std::span<double> SKE,
            std::span<double> PACKED, int NE, int NN, int ND, int NEQ, int NZ, double E, double nu, int NWK) {
    // Plane strain: only the in-plane part of the constitutive matrix acts.
    const double d11 = E * (1.0 - nu) / ((1.0 + nu) * (1.0 - 2.0 * nu));
    const double d12 = d11 * nu / (1.0 - nu);
    const double g = d11 * (1.0 - 2.0 * nu) / (2.0 * (1.0 - nu));
    const int ng = NN == 4 ? 2 : 3;
    const double* gx = ng == 2 ? kX2 : kX3;
    const double* gw = ng == 2 ? kW2 : kW3;
    double x[9], y[9], fe[18] = {};
    int LM[18];
    SolidQuadPoint pt;
    const std::size_t nd = static_cast<std::size_t>(ND);
    for (int e = 1; e <= NE; ++e) {
        const int* rec = NELS.data() + static_cast<std::size_t>(e - 1) * (NN + 1);
        for (int k = 0; k < NN; ++k) {
            x[k] = X[at3(rec[k], 1)];
            y[k] = X[at3(rec[k], 2)];
            LM[2 * k] = IDS[at3(rec[k], 1)];
            LM[2 * k + 1] = IDS[at3(rec[k], 2)];
        }
        std::fill(SKE.begin(), SKE.begin() + nd * nd, 0.0);
        for (int i = 0; i < ng; ++i)
            for (int j = 0; j < ng; ++j) {
                SFQSOL(run, gx[i], gx[j], std::span<const double>(x, NN), std::span<const double>(y, NN), NN,
                       e, pt);
                const double w = gw[i] * gw[j] * pt.DET;
                for (int l = 0; l < NN; ++l)
                    for (int k = 0; k < NN; ++k) {
                        const double xk = pt.HX[k], yk = pt.HY[k], xl = pt.HX[l], yl = pt.HY[l];
                        double* cu = SKE.data() + (2 * l) * nd; // column of u_l
                        double* cv = cu + nd;                   // column of v_l
                        cu[2 * k] += w * (xk * d11 * xl + yk * g * yl);
                        cu[2 * k + 1] += w * (yk * d12 * xl + xk * g * yl);
                        cv[2 * k] += w * (xk * d12 * yl + yk * g * xl);
                        cv[2 * k + 1] += w * (yk * d11 * yl + xk * g * xl);
                    }
            }
        PACKUT(SKE, PACKED, ND);
        ADDSKY(SKY, MAXA, RHS, PACKED, std::span<const double>(fe, nd), std::span<const int>(LM, nd), ND, 1);
    }
    // Prescribed displacements by a large number on the diagonal.
    for (int c = 1; c <= NZ; ++c) {
        const int n = LIST[3 * static_cast<std::size_t>(c - 1)],
                  j = LIST[3 * static_cast<std::size_t>(c - 1) + 1];
        const int q = IDS[at3(n, j)];
        if (q == 0)
            continue;
        RHS[static_cast<std::size_t>(q - 1)] = VALUES[static_cast<std::size_t>(c - 1)] * 1.0e35;
        SKY[static_cast<std::size_t>(MAXA[static_cast<std::size_t>(q - 1)] - 1)] = 1.0e35;
    }
    if (NEQ > 0) {
        SKYSYM(run, SKY, RHS, MAXA, NEQ, NWK, 1);
        SKYSYM(run, SKY, RHS, MAXA, NEQ, NWK, 2);
    }
    for (int q = 0; q < NEQ; ++q)
        U[static_cast<std::size_t>(q)] += RHS[static_cast<std::size_t>(q)];
}

void SOLUPD(Run& run, std::span<double> X, std::span<const double> U, std::span<const int> IDS, int NP,
            int UNIT) {
    FortranWriter& out = run.out(UNIT);
    out.list("RESULTS ");
    for (int i = 1; i <= NP; ++i) {
        for (int j = 1; j <= 3; ++j)
            if (const int q = IDS[at3(i, j)]; q != 0)
                X[at3(i, j)] += U[static_cast<std::size_t>(q - 1)];
        out.write("(I5,3D13.5)", i, X[at3(i, 1)], X[at3(i, 2)], X[at3(i, 3)]);
    }
}

} // namespace vykf
