#include "solver/elements/hex3d/g3hex8.h"

#include <algorithm>
#include <string>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/hex3d/brick_blocks.h"
#include "solver/elements/hex3d/brick_pass_parts.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/traction_records.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/time_function.h"

namespace vykf {

namespace {

constexpr int kN = hex3d::kBrickNodes; // nodes of the brick
constexpr int kNE = kHex8Dofs;         // element degrees of freedom
constexpr int kP = 3 * kN;             // first pressure position (0-based)
constexpr int kT = 3 * kN + 8;         // first temperature position (0-based)

using hex3d::BrickBlocks;

[[noreturn]] void pass_error(Run& run, int unit, const std::string& why) {
    const std::string text = " *** G3HEX8: " + why + " - STOPPING CALCULATION";
    run.out(unit).list(text);
    stop_run(text);
}

} // namespace

void G3HEX8(Run& run, ElementGroupArgs& a) {
    const WallFlow walls = hex3d::brick_wall_flow(a);
    hex3d::count_brick_wall_faces(a, walls);
    begin_assembly(run, a.assembly);
    if (a.NET <= 0)
        return;
    if (a.NP2DMX != kN)
        pass_error(run, a.IIZLAZ, "THE BRICK PASS TAKES 8-NODE ELEMENTS, NOT " + std::to_string(a.NP2DMX));
    if (a.NDES < kNE || a.SKE.size() < static_cast<std::size_t>(kNE * kNE))
        pass_error(run, a.IIZLAZ,
                   "NDES = " + std::to_string(a.NDES) + " IS BELOW THE 40 ELEMENT DEGREES OF FREEDOM");
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        pass_error(run, a.IIZLAZ, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");

    const int ng = a.NGAUS;
    const double* gx = kGaussX + kGaussStart[ng - 1];
    const double* gw = kGaussW + kGaussStart[ng - 1];
    const bool penalty = a.PENALT > 0.0;
    const int nr = ng - 1; // reduced rule of the penalty term and of the face loads
    const double* rx = nr > 0 ? kGaussX + kGaussStart[nr - 1] : nullptr;
    const double* rw = nr > 0 ? kGaussW + kGaussStart[nr - 1] : nullptr;
    const int nface = penalty ? nr : ng;
    const double* fx = nface > 0 ? kGaussX + kGaussStart[nface - 1] : nullptr;
    const double* fw = nface > 0 ? kGaussW + kGaussStart[nface - 1] : nullptr;
    const bool transient = a.NSTAC == 0;
    const double alfa = a.ALFA;
    const double cc = a.CC;
    const hex3d::BrickMaterial material{a.GUSM, a.CC, a.AKT, a.FB2, a.FB3, 1.0 + a.BETA * a.TETAO};
    const int indfl = run.INDFL;
    const int row = a.NP2DMX + 1;
    // Messages on records that cannot be applied, once per step.
    const bool report = a.ITER == 0;

    // Element work storage, reused for every element.
    double xe[63] = {};
    double ev[4 * 21 + 8] = {}, evp[4 * 21 + 8] = {};
    double vm[3 * kN] = {};
    int LM[kNE];
    BrickBlocks b;
    double FE[kNE];
    double SP[kNE * (kNE + 1) / 2];
    HexPoint pt;
    BrickElement el{std::span<const double>(xe, 63),
                    std::span<const double>(ev, 4 * 21 + 8),
                    kN,
                    0,
                    a.AMI,
                    run.ILANG,
                    a.ISUPG};
    const std::span<double> ske = a.SKE.first(kNE * kNE);

    for (int e = 1; e <= a.NET; ++e) {
        // Gather.
        const int* rec = a.NEL.data() + static_cast<std::size_t>(e - 1) * row;
        for (int i = 0; i < kN; ++i) {
            const int nd = rec[i];
            if (nd < 1 || nd > a.NP)
                pass_error(run, a.IIZLAZ,
                           "ELEMENT " + std::to_string(e) + " HAS NODE " + std::to_string(nd) +
                               " OUTSIDE 1 TO NP");
            const double* c = a.CCORD.data() + 3 * static_cast<std::size_t>(nd - 1);
            xe[i] = c[0];
            xe[21 + i] = c[1];
            xe[42 + i] = c[2];
            auto gather = [&](int at, int dof) {
                evp[at] = a.GNODE[gnode_at(kPrevious, dof, nd)];
                ev[at] = a.GNODE[gnode_at(kCurrent, dof, nd)];
                LM[at] = a.ID[id_at(dof, nd)];
            };
            for (int d = 0; d < 3; ++d)
                gather(d * kN + i, d + 1);
            gather(kP + i, kPressure);
            gather(kT + i, kTemperature);
            if (a.IALE == 1) {
                const double* w = a.VMESH.data() + 3 * static_cast<std::size_t>(nd - 1);
                for (int d = 0; d < 3; ++d)
                    vm[d * kN + i] = w[d];
            }
        }
        b = BrickBlocks{};
        el.iel = e;

        // Volume integration.
        double mu = a.AMI;
        for (int ir = 0; ir < ng; ++ir)
            for (int is = 0; is < ng; ++is)
                for (int it = 0; it < ng; ++it) {
                    el.AMI = a.AMI;
                    SFHEXB(run, el, gx[ir], gx[is], gx[it], 0, pt);
                    check_brick_point(run, el, gx[ir], gx[is], gx[it], pt);
                    double v[3] = {pt.vx, pt.vy, pt.vz};
                    if (a.IALE == 1)
                        VDIF3D(std::span<const double>(ev, 3 * kN), std::span<const double>(vm, 3 * kN), v[0],
                               v[1], v[2], kN, std::span<const double>(pt.N, kN));
                    if (a.INDAMI == 1) {
                        // The apparent viscosity of this point; the model's AMI stays as it is.
                        mu = a.AMI;
                        CARR3D(std::span<const double>(pt.dN, 3 * kN), std::span<const double>(ev, 3 * kN),
                               mu, kN);
                    }
                    const double dv = gw[ir] * gw[is] * gw[it] * pt.det;
                    hex3d::add_brick_volume_point(b, pt, v, mu, material, dv);
                }

        // Penalty term, reduced rule.
        if (penalty && nr > 0) {
            el.AMI = a.AMI;
            for (int ir = 0; ir < nr; ++ir)
                for (int is = 0; is < nr; ++is)
                    for (int it = 0; it < nr; ++it) {
                        SFHEXB(run, el, rx[ir], rx[is], rx[it], 0, pt);
                        const double dv = a.PENALT * rw[ir] * rw[is] * rw[it] * pt.det;
                        hex3d::add_brick_penalty_point(b, pt, dv);
                    }
        }

        // Surface loads of the element's surface-traction records.
        if (indfl != 2 && nface > 0)
            for (int s = 1; s <= a.MAXSIL; ++s) {
                const int* g = a.NGPSI.data() + 8 * static_cast<std::size_t>(s - 1);
                if (g[0] != e)
                    continue;
                const int k = g[5];
                if (k < 1 || k > a.NTABFT || k > static_cast<int>(a.ITFMA.size())) {
                    if (report)
                        skip_traction_record(run, a.IIZLAZ, s, e,
                                             "TIME FUNCTION " + std::to_string(k) +
                                                 " OUTSIDE 1 TO NTABFT = " + std::to_string(a.NTABFT));
                    continue;
                }
                const int face = traction_record_face(run, a.NEL, a.NP2DMX, g, a.IIZLAZ, s, e, report);
                if (face == 0)
                    continue;
                // The load acts at the end of the step: the residual is total, so a constant
                // load keeps acting at every step.
                double f1 = 0.0, t1 = a.VVREME;
                TIMFUN(run, a.TABF, f1, t1, a.ITFMA[k - 1], k, a.NTABFT, a.IIZLAZ);
                const int kfix = kBrickFaceCoordinate[face - 1].kfix;
                for (int i1 = 0; i1 < nface; ++i1)
                    for (int i2 = 0; i2 < nface; ++i2) {
                        double x[3];
                        brick_face_point(face, fx[i1], fx[i2], x);
                        el.AMI = a.AMI;
                        SFHEXB(run, el, x[0], x[1], x[2], kfix, pt);
                        const double da = fw[i1] * fw[i2] * pt.area;
                        for (int i = 0; i < kN; ++i) {
                            const double w = pt.N[i] * da;
                            if (indfl == 1)
                                for (int d = 0; d < 3; ++d)
                                    b.S[d][i] -= f1 * pt.f[d] * w;
                            else
                                b.S[0][i] += 1000.0 * f1 * w;
                        }
                    }
            }

        // Element matrix, column by column: SKE(r, c) = ske[c * kNE + r], and the residual at the
        // current iterate; then the loads.
        std::fill(ske.begin(), ske.end(), 0.0);
        const double mdt = transient ? 1.0 / a.DT : 0.0;
        hex3d::brick_newton_system(b, alfa, transient, mdt, cc, std::span<const double>(ev, 4 * 21 + 8),
                                   std::span<const double>(evp, 4 * 21 + 8), kT, kNE, ske, FE);
        for (int i = 0; i < kN; ++i) {
            FE[kN + i] += b.BY[i];
            FE[2 * kN + i] += b.BZ[i];
            if (indfl == 1)
                for (int k = 0; k < 3; ++k)
                    FE[k * kN + i] += b.S[k][i];
            else if (indfl == 0)
                FE[kT + i] += b.S[0][i];
            FE[kP + i] = 0.0;
        }

        // Wall shear stresses of the element's wall faces.
        el.AMI = mu;
        HEXNOD(run, a.NEL, a.ID, el, std::span<const double>(kGaussX), std::span<const int>(kGaussStart), ng,
               a.V3AUX, a.INDEL, walls, pt);

        assemble_element(run, a.assembly, global_system(a), ske, std::span<const double>(FE, kNE),
                         std::span<const int>(LM, kNE), kNE, SP);
    }
}

} // namespace vykf
