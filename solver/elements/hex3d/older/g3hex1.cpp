#include "solver/elements/hex3d/older/g3hex1.h"

#include <algorithm>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/hex3d/brick_blocks.h"
#include "solver/elements/hex3d/older/brick_pass_parts.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"

namespace vykf {

namespace {

using namespace hex3d;
constexpr int kN = kBrickNodes;
constexpr int kNE = kHex1Dofs;
constexpr int kP = 3 * kN;     // the element pressure (0-based)
constexpr int kT = 3 * kN + 1; // first temperature

} // namespace

void G3HEX1(Run& run, ElementGroupArgs& a) {
    constexpr const char* pass = "G3HEX1";
    const WallFlow walls = brick_wall_flow(
        a.GNODE, a.CCORD, a.IALE == 1 ? std::span<const double>(a.VMESH) : std::span<const double>(), a.ID,
        a.NP);
    wall_face_counts(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID, walls);
    begin_assembly(run, a.assembly);
    if (a.NET <= 0)
        return;
    if (a.NP2DMX != kN)
        group3d::pass_error(run, a, pass, "THE PASS TAKES 8-NODE BRICKS, NOT " + std::to_string(a.NP2DMX));
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        group3d::pass_error(run, a, pass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");
    const std::span<double> ske = group3d::element_matrix(run, a, pass, kNE);

    const int ng = a.NGAUS, nr = ng - 1; // the volume rule; the reduced rule of coupling, penalty, faces
    const double* gx = kGaussX + kGaussStart[ng - 1];
    const double* gw = kGaussW + kGaussStart[ng - 1];
    const double* rx = nr > 0 ? kGaussX + kGaussStart[nr - 1] : nullptr;
    const double* rw = nr > 0 ? kGaussW + kGaussStart[nr - 1] : nullptr;
    const bool mixed = 1.0 > a.PENALT, penalty = a.PENALT > 0.0;
    const bool transient = a.NSTAC == 0;
    const double mdt = transient ? 1.0 / a.DT : 0.0;
    const int indfl = run.INDFL;
    const BrickMaterial material{a.GUSM, a.CC, a.AKT, a.FB2, a.FB3, 1.0 + a.BETA * a.TETAO};
    // The factor of the last prescribed value applied in this call, which the conduction term of a
    // loaded face takes; none has been applied yet.
    double last_f = 0.0;

    BrickWork w(kN, a, run.ILANG);
    BrickBlocks b;
    double G[3][kN];
    HexPoint pt;

    for (int e = 1; e <= a.NET; ++e) {
        // The prescribed values of the element's nodes, before its values are gathered.
        for (int i = 0; i < kN; ++i) {
            const int n = group3d::element_node(run, a, pass, e, i + 1);
            for (int z = 1; z <= a.NUMZAD; ++z) {
                const int dof = a.NZAD[static_cast<std::size_t>(z - 1) * 3 + 1];
                if (a.NZAD[static_cast<std::size_t>(z - 1) * 3] != n || dof < 1 || dof > 6)
                    continue;
                last_f = group3d::prescribed_factor(run, a, z);
                group3d::gnode(a, 2, dof, n) = last_f * a.ZADVR[static_cast<std::size_t>(z - 1)];
            }
        }
        gather_brick(run, a, pass, e, kN, 1, w.xe, w.U, w.U0, w.LM, w.nodes);
        brick_layout(w.U, kN, 1, w.ev);
        if (a.IALE == 1)
            gather_mesh_velocities(a, kN, w.nodes, w.vm);
        b = BrickBlocks{};
        std::fill(&G[0][0], &G[0][0] + 3 * kN, 0.0);
        w.el.iel = e;
        w.el.AMI = a.AMI;

        // Volume integration.
        for (int ir = 0; ir < ng; ++ir)
            for (int is = 0; is < ng; ++is)
                for (int it = 0; it < ng; ++it) {
                    SFHEX(run, w.el, gx[ir], gx[is], gx[it], 0, 1, pt);
                    double v[3] = {pt.vx, pt.vy, pt.vz};
                    if (a.IALE == 1)
                        VDIF3D(std::span<const double>(w.U, 3 * kN), std::span<const double>(w.vm, 3 * kN),
                               v[0], v[1], v[2], kN, std::span<const double>(pt.N, kN));
                    add_brick_volume_point(b, pt, v, a.AMI, material, gw[ir] * gw[is] * gw[it] * pt.det);
                }
        // The velocity-pressure coupling and the penalty term, reduced rule.
        if ((mixed || penalty) && nr > 0)
            for (int ir = 0; ir < nr; ++ir)
                for (int is = 0; is < nr; ++is)
                    for (int it = 0; it < nr; ++it) {
                        SFHEX(run, w.el, rx[ir], rx[is], rx[it], 0, 1, pt);
                        const double dv = rw[ir] * rw[is] * rw[it] * pt.det;
                        if (mixed)
                            for (int k = 0; k < 3; ++k)
                                for (int i = 0; i < kN; ++i)
                                    G[k][i] -= pt.dN[3 * i + k] * dv;
                        if (penalty)
                            add_brick_penalty_point(b, pt, a.PENALT * dv);
                    }
        // Loaded faces, reduced rule.
        if (indfl == 0 || indfl == 1)
            for_each_face_point(run, a, pass, e, w.el, 1, nr, [&](const HexPoint& p, double weight) {
                const double da = weight * p.area;
                for (int i = 0; i < kN; ++i) {
                    if (indfl == 1)
                        for (int k = 0; k < 3; ++k)
                            b.S[k][i] += p.f[k] * p.N[i] * da;
                    else
                        b.K[i][i] -= (last_f - last_f * 0.5 / 100.0) * p.N[i] * da;
                }
            });

        // Element matrix and residual, the coupling and the loads.
        std::fill(ske.begin(), ske.end(), 0.0);
        std::fill(w.FE, w.FE + kNE, 0.0);
        auto at = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * kNE + r]; };
        brick_newton_system(b, a.ALFA, transient, mdt, a.CC, std::span<const double>(w.U, kNE),
                            std::span<const double>(w.U0, kNE), kT, kNE, ske, w.FE);
        if (mixed)
            for (int k = 0; k < 3; ++k)
                for (int i = 0; i < kN; ++i) {
                    at(k * kN + i, kP) = a.ALFA * G[k][i];
                    at(kP, k * kN + i) = a.ALFA * G[k][i];
                    w.FE[k * kN + i] -= G[k][i] * w.U[kP];
                    w.FE[kP] -= G[k][i] * w.U[k * kN + i];
                }
        for (int i = 0; i < kN; ++i) {
            w.FE[kN + i] += b.BY[i];
            w.FE[2 * kN + i] += b.BZ[i];
            if (indfl == 1)
                for (int k = 0; k < 3; ++k)
                    w.FE[k * kN + i] += b.S[k][i];
        }

        // Wall shear stresses of the element's wall faces.
        HEXNOD(run, a.NEL, a.ID, w.el, std::span<const double>(kGaussX), std::span<const int>(kGaussStart),
               ng, a.V3AUX, a.INDEL, walls, pt);

        assemble_brick(run, a, ske, w, kNE);
    }
}

} // namespace vykf
