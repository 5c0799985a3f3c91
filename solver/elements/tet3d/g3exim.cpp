#include "solver/elements/tet3d/g3exim.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/control/step_data.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/hex3d/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/tet3d/tet_pass_common.h"
#include "solver/linalg/skyline_unsym.h"

namespace vykf {

namespace {

constexpr int kN = 8;           // nodes of the brick
constexpr int kNE = 4 * kN + 8; // element degrees of freedom
constexpr int kP = 3 * kN;      // first pressure position (0-based)
constexpr int kT = 3 * kN + 8;  // first temperature position (0-based)

// The element quantities of one brick (first index the test function).
struct Quantities {
    double V;            // element volume
    double C[kN][kN];    // GUSM N_a (c . grad N_b), c the velocity relative to the mesh
    double D[kN][kN];    // AMI grad N_a . grad N_b
    double B[3][kN][kN]; // dN_a/dx_j P_b (PENALT below 1.0)
    double L[kN][kN];    // grad N_a . grad N_b, the pressure Laplacian
    double b[3][kN];     // body forces GUSM (1 + BETA TETAO) g N_a, g = (0, FB2, FB3)
    double bp[kN];       // GUSM g . grad N_a
    double ty[kN];       // second direction flag times the second face value times N_a
};

constexpr const char* kPass = "G3EXIM";

} // namespace

void G3EXIM(Run& run, ElementGroupArgs& a) {
    const std::size_t np = a.NP > 0 ? static_cast<std::size_t>(a.NP) : 0;
    if (a.NET > 0 && a.NP2DMX != kN)
        tet3d::pass_error(run, a, kPass,
                          "THE EXPLICIT-IMPLICIT PASS TAKES 8-NODE BRICKS, NOT " + std::to_string(a.NP2DMX) +
                              "-NODE ELEMENTS");
    if (a.NDES < kNE || a.SKE.size() < static_cast<std::size_t>(kNE * kNE))
        tet3d::pass_error(run, a, kPass,
                          "NDES = " + std::to_string(a.NDES) + " IS BELOW THE 40 ELEMENT DEGREES OF FREEDOM");
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        tet3d::pass_error(run, a, kPass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");
    if (a.AMLUMP.size() < np || a.FLUMP.size() < 3 * np)
        tet3d::pass_error(run, a, kPass,
                          "NO LUMPED-VOLUME AND NODAL-FORCE ARRAYS ARE RESERVED (METOD = 2 ONLY)");
    if (run.ISYMM == 1 || run.ISPARS == 1)
        tet3d::pass_error(run, a, kPass,
                          "THE PRESSURE SYSTEM IS SOLVED ON THE UNSYMMETRIC SKYLINE ONLY (ISYMM = 0, "
                          "ISPARS = 0)");
    if (a.GUSM == 0.0 || a.DT == 0.0)
        tet3d::pass_error(run, a, kPass, "THE EXPLICIT-IMPLICIT PASS NEEDS A NONZERO DENSITY AND STEP SIZE");

    const int ng = a.NGAUS;
    const double* gx = kGaussX + kGaussStart[ng - 1];
    const double* gw = kGaussW + kGaussStart[ng - 1];
    // Face rule: the reduced one when a penalty factor is given.
    const int nface = a.PENALT > 0.0 ? ng - 1 : ng;
    const double* fx = nface > 0 ? kGaussX + kGaussStart[nface - 1] : nullptr;
    const double* fw = nface > 0 ? kGaussW + kGaussStart[nface - 1] : nullptr;
    const bool gradient = a.PENALT < 1.0;
    const double rho = a.GUSM, mu = a.AMI;
    const double dtr = a.DT / rho;
    const double body = rho * (1.0 + a.BETA * a.TETAO);
    const double g[3] = {0.0, a.FB2, a.FB3};
    const int row = a.NP2DMX + 1;

    // The velocity codes: IDVEL when the EQNALE numbering made it, else the equation numbers of ID.
    const bool idvel = a.IDVEL.size() >= 3 * np && !a.IDVEL.empty();
    const std::span<const int> codes = idvel ? a.IDVEL : a.ID;
    const int ncode = idvel ? 3 : 6;

    // Element work storage, reused for every element and sub-step.
    double xe[63] = {};
    double ev[4 * 21 + 8] = {}, ev0[4 * 21 + 8] = {};
    double vm[3 * kN] = {};
    int LM[kNE];
    double FE[kNE];
    Quantities q;
    HexPoint pt;
    BrickElement el{std::span<const double>(xe, 63),
                    std::span<const double>(ev, 4 * 21 + 8),
                    kN,
                    0,
                    mu,
                    run.ILANG,
                    a.ISUPG};
    const std::span<double> ske = a.SKE.first(kNE * kNE);
    auto S = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * kNE + r]; };

    for (int step = 2; step <= 5; ++step) {
        CLEAR(a.SKYUP, std::min<std::int64_t>(a.NWK, static_cast<std::int64_t>(a.SKYUP.size())));
        CLEAR(a.SKYLO, std::min<std::int64_t>(a.NWK, static_cast<std::int64_t>(a.SKYLO.size())));
        CLEAR(a.RHS, std::min<std::int64_t>(a.NEQ, static_cast<std::int64_t>(a.RHS.size())));
        CLEAR(a.FLUMP, static_cast<std::int64_t>(3 * np));
        if (step == 2)
            CLEAR(a.AMLUMP, static_cast<std::int64_t>(np));

        for (int e = 1; e <= a.NET; ++e) {
            // Gather: coordinates, current and previous-step values, mesh velocities.
            const int* rec = a.NEL.data() + static_cast<std::size_t>(e - 1) * row;
            for (int i = 0; i < kN; ++i) {
                const int nd = tet3d::element_node(run, a, kPass, e, i + 1);
                const double* c = a.CCORD.data() + 3 * static_cast<std::size_t>(nd - 1);
                xe[i] = c[0];
                xe[21 + i] = c[1];
                xe[42 + i] = c[2];
                const double* gn = a.GNODE.data() + 12 * static_cast<std::size_t>(nd - 1);
                for (int d = 0; d < 3; ++d) {
                    ev0[d * kN + i] = gn[2 * d];
                    ev[d * kN + i] = gn[2 * d + 1];
                    vm[d * kN + i] =
                        a.VMESH.size() >= 3 * np ? a.VMESH[3 * static_cast<std::size_t>(nd - 1) + d] : 0.0;
                }
                ev0[kP + i] = gn[6];
                ev[kP + i] = gn[7];
                ev0[kT + i] = gn[8];
                ev[kT + i] = gn[9];
            }
            q = Quantities{};
            std::fill(LM, LM + kNE, 0);
            std::fill(FE, FE + kNE, 0.0);
            std::fill(ske.begin(), ske.end(), 0.0);
            el.iel = e;

            // Main rule.
            for (int ir = 0; ir < ng; ++ir)
                for (int is = 0; is < ng; ++is)
                    for (int it = 0; it < ng; ++it) {
                        SFHEXB(run, el, gx[ir], gx[is], gx[it], 0, pt);
                        check_brick_point(run, el, gx[ir], gx[is], gx[it], pt);
                        double c[3];
                        VDIF3D(std::span<const double>(ev, 3 * kN), std::span<const double>(vm, 3 * kN), c[0],
                               c[1], c[2], kN, std::span<const double>(pt.N, kN));
                        const double w = gw[ir] * gw[is] * gw[it] * pt.det;
                        q.V += w;
                        for (int i = 0; i < kN; ++i) {
                            const double* di = pt.dN + 3 * i;
                            for (int j = 0; j < kN; ++j) {
                                const double* dj = pt.dN + 3 * j;
                                const double gg = (di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2]) * w;
                                q.C[i][j] += rho * pt.N[i] * (c[0] * dj[0] + c[1] * dj[1] + c[2] * dj[2]) * w;
                                q.D[i][j] += mu * gg;
                                q.L[i][j] += gg;
                                if (gradient)
                                    for (int k = 0; k < 3; ++k)
                                        q.B[k][i][j] += di[k] * pt.P[j] * w;
                            }
                            for (int k = 0; k < 3; ++k)
                                q.b[k][i] += body * g[k] * pt.N[i] * w;
                            q.bp[i] += rho * (g[1] * di[1] + g[2] * di[2]) * w;
                        }
                    }

            // Surface terms: the second direction flag (record entry 7) times the second face value.
            if (nface > 0)
                for (int s = 1; s <= a.MAXSIL && static_cast<std::size_t>(8 * s) <= a.NGPSI.size(); ++s) {
                    const int* r = a.NGPSI.data() + 8 * static_cast<std::size_t>(s - 1);
                    if (r[0] != e)
                        continue;
                    int face = 0;
                    FACEH8(a.NEL, a.NP2DMX, r, face);
                    if (face < 1 || face > 6) {
                        if (step == 2)
                            run.out(a.IIZLAZ).list(" *** SURFACE TRACTION RECORD " + std::to_string(s) +
                                                   " (ELEMENT " + std::to_string(e) + "): NODES " +
                                                   std::to_string(r[1]) + " " + std::to_string(r[2]) + " " +
                                                   std::to_string(r[3]) + " " + std::to_string(r[4]) +
                                                   " ARE NOT A FACE OF THE ELEMENT - RECORD SKIPPED");
                        continue;
                    }
                    const double fy = r[6];
                    const int kfix = kBrickFaceCoordinate[face - 1].kfix;
                    for (int i1 = 0; i1 < nface; ++i1)
                        for (int i2 = 0; i2 < nface; ++i2) {
                            double x[3];
                            brick_face_point(face, fx[i1], fx[i2], x);
                            pt.f[0] = pt.f[1] = pt.f[2] = 0.0;
                            SFHEXB(run, el, x[0], x[1], x[2], kfix, pt);
                            const double da = fw[i1] * fw[i2] * pt.area;
                            for (int i = 0; i < kN; ++i)
                                q.ty[i] += fy * pt.f[1] * pt.N[i] * da;
                        }
                }

            // Sub-step work and hand-over.
            const double* p = ev + kP;
            if (step == 2 || step == 5) {
                for (int k = 0; k < 3; ++k)
                    for (int i = 0; i < kN; ++i) {
                        double f = q.b[k][i];
                        for (int j = 0; j < kN; ++j)
                            f += -q.D[i][j] * ev[k * kN + j] + q.B[k][i][j] * p[j];
                        FE[k * kN + i] = dtr * f;
                    }
                if (step == 2)
                    ELPNOD(a.AMLUMP, q.V, a.NEL, kN, e, 3);
                ELVNOD(a.FLUMP, std::span<const double>(FE, 3 * kN), a.NEL, e, kN, codes, ncode);
            } else if (step == 3) {
                for (int k = 0; k < 3; ++k)
                    for (int i = 0; i < kN; ++i) {
                        double f = 0.0;
                        for (int j = 0; j < kN; ++j)
                            f += q.C[i][j] * ev0[k * kN + j];
                        FE[k * kN + i] = -dtr * f;
                    }
                ELVNOD(a.FLUMP, std::span<const double>(FE, 3 * kN), a.NEL, e, kN, codes, ncode);
            } else {
                for (int i = 0; i < kN; ++i) {
                    LM[kP + i] = a.ID[6 * static_cast<std::size_t>(rec[i] - 1) + 3];
                    double div = 0.0;
                    for (int j = 0; j < kN; ++j) {
                        S(kP + i, kP + j) = q.L[i][j];
                        for (int k = 0; k < 3; ++k)
                            div += q.B[k][j][i] * ev0[k * kN + j];
                    }
                    FE[kP + i] = q.ty[i] + q.bp[i] - (rho / a.DT) * div;
                }
                ADDSTF(run, a.SKYUP, a.RHS, a.SKYLO, ske, std::span<const double>(FE, kNE), a.MAXA,
                       std::span<const int>(LM, kNE), kNE, 1);
            }
        }

        // Nodal update.
        if (step == 2 || step == 3) {
            VCORLM(a.GNODE, a.FLUMP, a.AMLUMP, static_cast<int>(np), 1);
        } else if (step == 5) {
            VCORLM(a.GNODE, a.FLUMP, a.AMLUMP, static_cast<int>(np), 2);
        } else {
            if (a.NEQ > 0) {
                UACTCL(run, a.SKYUP, a.SKYLO, a.RHS, a.MAXA, a.NEQ, 1);
                UACTCL(run, a.SKYUP, a.SKYLO, a.RHS, a.MAXA, a.NEQ, 2);
            }
            for (std::size_t k = 0; k < np; ++k) {
                const int eq = a.ID[6 * k + 3];
                if (eq > 0 && static_cast<std::size_t>(eq) <= a.RHS.size())
                    a.GNODE[12 * k + 7] = a.RHS[static_cast<std::size_t>(eq - 1)];
            }
        }
        run.out(kConsole).list("ISTEP= ", step);
    }
}

void G3EXIM_step(Run& run, StepData& s) {
    ElementGroupArgs a = make_element_group_args(s);
    G3EXIM(run, a);
}

} // namespace vykf
