#include "solver/elements/hex3d/g3ale.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/library/brick_rules.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/hex_shape.h"
#include "solver/elements/library/traction_records.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/linalg/element_assembly.h"
#include "solver/step/group_pass.h"

namespace vykf {

namespace {

using namespace group3d;
constexpr const char* kPass = "G3ALE";
constexpr int NM = kMaxNodes; // 21
constexpr int NC = 8;         // corner (pressure) nodes

// The integrated blocks of one brick: row a = test function, column b.
struct Blocks {
    double M[NM][NM], C[NM][NM], D[NM][NM], H[NM][NM];
    double G[3][3][NM][NM]; // G[i][j]: rho N_a N_b dv_i/dx_j
    double Q[3][NM][NM];    // Q[j]: rho c N_a N_b dT/dx_j
    double B[3][NM][NC];    // B[j]: -dN_a/dx_j Np_b
    double P[3][3][NC][NC]; // P[i][j]: PENALT dN_a/dx_i dN_b/dx_j (reduced rule)
    double F[3][NM];        // face loads
    double body[2][NM];     // rho (1 + beta theta0) (FB2, FB3) int N_a
};

void check_group(Run& run, ElementGroupArgs& a) {
    const int N = a.NP2DMX;
    if (N != 8 && N != 21)
        pass_error(run, a, kPass, "THE PASS TAKES 8- AND 21-NODE BRICKS, NOT " + std::to_string(N));
    if (a.PENALT > 0.0 && N > NC)
        pass_error(run, a, kPass, "PENALTY TERMS (PENALT > 0) ARE FORMED FOR 8-NODE BRICKS ONLY");
    // The input check refuses these too; IALE is set by no card, so a run may reach the pass without it.
    if (a.ISYMM == 1)
        pass_error(run, a, kPass, "THE NEWTON SYSTEM IS UNSYMMETRIC; ISYMM = 1 CANNOT HOLD IT");
    if (a.NGAUS < 1 || a.NGAUS > kGaussMaxPoints)
        pass_error(run, a, kPass, "NGAUS = " + std::to_string(a.NGAUS) + " IS OUTSIDE 1 TO 5");
}

// The element former of the moving-mesh bricks: gathers a brick, integrates its blocks (volume on
// the main rule, penalty on the reduced rule, face loads), forms the Newton matrix and the negative
// residual, the nodal reactions and the wall shear stresses; its work storage is reused for every
// element.
class AleFormer {
public:
    AleFormer(Run& run, ElementGroupArgs& a, std::span<double> ske, std::size_t nw)
        : run_(run), a_(a), N_(a.NP2DMX), nd_(g3ale_element_dofs(N_)), P0_(3 * N_), T0_(3 * N_ + NC), nw_(nw),
          penalty_(a.PENALT > 0.0), mixed_(a.PENALT < 1.0), main_(a.NGAUS), reduced_(a.NGAUS - 1),
          face_(penalty_ ? a.NGAUS - 1 : a.NGAUS), tau_(a.NSTAC == 0 && a.DT != 0.0 ? 1.0 / a.DT : 0.0),
          body_(a.GUSM * (1.0 + a.BETA * a.TETAO)), ske_(ske),
          b_(std::make_unique<Blocks>()), el_{std::span<const double>(xe_, 63),
                                              std::span<const double>(U_, kMaxDofs),
                                              N_,
                                              0,
                                              a.AMI,
                                              run.ILANG,
                                              a.ISUPG} {}

    void gather(int e);
    void integrate();
    void form_matrix();
    void form_vector();
    void nodal_reactions();
    void wall_shear(const WallFlow& walls);
    std::span<double> matrix() { return ske_; }
    std::span<const double> vector() const { return {FE_, static_cast<std::size_t>(nd_)}; }
    std::span<const int> equations() const { return {LM_, static_cast<std::size_t>(nd_)}; }
    std::span<double> packed() { return packed_; }
    int dofs() const { return nd_; }

private:
    void integrate_volume();
    void integrate_penalty();
    void integrate_face_loads();
    void add_face_load(const int* g, int face);
    double& at(int r, int c) {
        return ske_[static_cast<std::size_t>(c) * static_cast<std::size_t>(nd_) +
                    static_cast<std::size_t>(r)];
    }

    Run& run_;
    ElementGroupArgs& a_;
    const int N_, nd_, P0_, T0_; // nodes, degrees of freedom, first pressure and temperature positions
    const std::size_t nw_;       // FWALL values a node
    const bool penalty_, mixed_;
    const GaussRule main_, reduced_, face_;
    const double tau_;
    // The body force of the other 3D passes, so a mesh at rest gives their solution.
    const double body_;
    const std::span<double> ske_;
    int e_ = 0;
    std::unique_ptr<Blocks> b_;
    double xe_[63] = {}, U_[kMaxDofs] = {}, U0_[kMaxDofs] = {}, FE_[kMaxDofs];
    int LM_[kMaxDofs], nodes_[NM];
    double packed_[kMaxDofs * (kMaxDofs + 1) / 2];
    HexPoint pt_;
    BrickElement el_;
};

void AleFormer::gather(int e) {
    e_ = e;
    for (int i = 0; i < nd_; ++i)
        U_[i] = U0_[i] = FE_[i] = 0.0, LM_[i] = 0;
    for (int i = 0; i < N_; ++i) {
        const int n = element_node(run_, a_, kPass, e, i + 1);
        nodes_[i] = n;
        gather_node(a_, n, i, N_, T0_, xe_, U_, U0_, LM_);
        if (i < NC)
            gather_pressure(a_, n, P0_ + i, U_, U0_, LM_);
    }
    std::memset(b_.get(), 0, sizeof(Blocks));
    el_.iel = e;
}

void AleFormer::integrate() {
    integrate_volume();
    if (penalty_ && reduced_.n > 0)
        integrate_penalty();
    if (face_.n > 0)
        integrate_face_loads();
}

// Volume integrals on the main rule.
void AleFormer::integrate_volume() {
    const int N = N_;
    const bool mixed = mixed_;
    const double rho = a_.GUSM, cc = a_.CC, akt = a_.AKT, mu = a_.AMI, body = body_;
    const double fb2 = a_.FB2, fb3 = a_.FB3;
    const GaussRule& g = main_;
    Blocks& b = *b_;
    HexPoint& pt = pt_;
    for (int ir = 0; ir < g.n; ++ir)
        for (int is = 0; is < g.n; ++is)
            for (int it = 0; it < g.n; ++it) {
                SFHEXB(run_, el_, g.x[ir], g.x[is], g.x[it], 0, pt);
                check_brick_point(run_, el_, g.x[ir], g.x[is], g.x[it], pt);
                const double dv = g.w[ir] * g.w[is] * g.w[it] * pt.det;
                double adv[NM]; // v . grad N_b
                for (int j = 0; j < N; ++j)
                    adv[j] = pt.vx * pt.dN[3 * j] + pt.vy * pt.dN[3 * j + 1] + pt.vz * pt.dN[3 * j + 2];
                for (int i = 0; i < N; ++i) {
                    const double ni = pt.N[i] * dv;
                    const double* di = pt.dN + 3 * i;
                    b.body[0][i] += body * fb2 * ni;
                    b.body[1][i] += body * fb3 * ni;
                    for (int j = 0; j < N; ++j) {
                        const double* dj = pt.dN + 3 * j;
                        const double nn = ni * pt.N[j];
                        const double gg = (di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2]) * dv;
                        b.M[i][j] += rho * nn;
                        b.C[i][j] += rho * ni * adv[j];
                        b.D[i][j] += mu * gg;
                        b.H[i][j] += akt * gg;
                        for (int k = 0; k < 3; ++k) {
                            b.Q[k][i][j] += rho * cc * pt.dT[k] * nn;
                            for (int l = 0; l < 3; ++l)
                                b.G[k][l][i][j] += rho * pt.dv[3 * k + l] * nn;
                        }
                    }
                    if (mixed)
                        for (int c = 0; c < NC; ++c)
                            for (int k = 0; k < 3; ++k)
                                b.B[k][i][c] -= di[k] * pt.P[c] * dv;
                }
            }
}

// Penalty term on the reduced rule.
void AleFormer::integrate_penalty() {
    const GaussRule& r = reduced_;
    Blocks& b = *b_;
    HexPoint& pt = pt_;
    for (int ir = 0; ir < r.n; ++ir)
        for (int is = 0; is < r.n; ++is)
            for (int it = 0; it < r.n; ++it) {
                SFHEXB(run_, el_, r.x[ir], r.x[is], r.x[it], 0, pt);
                const double dv = a_.PENALT * r.w[ir] * r.w[is] * r.w[it] * pt.det;
                for (int i = 0; i < NC; ++i)
                    for (int j = 0; j < NC; ++j)
                        for (int k = 0; k < 3; ++k)
                            for (int l = 0; l < 3; ++l)
                                b.P[k][l][i][j] += pt.dN[3 * i + k] * pt.dN[3 * j + l] * dv;
            }
}

// Face loads of the element's surface-traction records; records that cannot be applied are
// reported once a step.
void AleFormer::integrate_face_loads() {
    const bool report = a_.ITER == 0;
    for (int s = 1; s <= a_.MAXSIL; ++s) {
        const std::size_t at8 = static_cast<std::size_t>(s - 1) * 8;
        if (at8 + 8 > a_.NGPSI.size())
            break;
        const int* g = a_.NGPSI.data() + at8;
        if (g[0] != e_)
            continue;
        const int face = traction_record_face(run_, a_.NEL, N_, g, a_.IIZLAZ, s, e_, report);
        if (face != 0)
            add_face_load(g, face);
    }
}

void AleFormer::add_face_load(const int* g, int face) {
    const double flag[3] = {static_cast<double>(g[5]), static_cast<double>(g[6]), static_cast<double>(g[7])};
    const int kfix = kBrickFaceCoordinate[face - 1].kfix;
    const GaussRule& f = face_;
    HexPoint& pt = pt_;
    for (int i1 = 0; i1 < f.n; ++i1)
        for (int i2 = 0; i2 < f.n; ++i2) {
            double x[3];
            brick_face_point(face, f.x[i1], f.x[i2], x);
            // SFHEXB leaves the face values as they are when it forms none (INDFL 2).
            pt.f[0] = pt.f[1] = pt.f[2] = 0.0;
            SFHEXB(run_, el_, x[0], x[1], x[2], kfix, pt);
            const double da = f.w[i1] * f.w[i2] * pt.area;
            for (int i = 0; i < N_; ++i)
                for (int d = 0; d < 3; ++d)
                    b_->F[d][i] += flag[d] * pt.f[d] * pt.N[i] * da;
        }
}

// Element matrix, column by column.
void AleFormer::form_matrix() {
    const int N = N_, P0 = P0_, T0 = T0_;
    const bool penalty = penalty_;
    const double tau = tau_, cc = a_.CC;
    const Blocks& b = *b_;
    std::fill(ske_.begin(), ske_.end(), 0.0);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            const double diag = b.C[i][j] + b.D[i][j] + tau * b.M[i][j];
            for (int k = 0; k < 3; ++k) {
                for (int l = 0; l < 3; ++l) {
                    double v = b.G[k][l][i][j];
                    if (k == l)
                        v += diag;
                    if (penalty && i < NC && j < NC)
                        v += b.P[k][l][i][j];
                    at(k * N + i, l * N + j) = v;
                }
                at(T0 + i, k * N + j) = b.Q[k][i][j];
            }
            at(T0 + i, T0 + j) = cc * tau * b.M[i][j] + cc * b.C[i][j] + b.H[i][j];
        }
    if (mixed_)
        for (int i = 0; i < N; ++i)
            for (int c = 0; c < NC; ++c)
                for (int k = 0; k < 3; ++k) {
                    at(k * N + i, P0 + c) = b.B[k][i][c];
                    at(P0 + c, k * N + i) = b.B[k][i][c];
                }
}

// Negative residual at the current iterate, with the face loads and the body forces (the
// material's GX column acts in y, GY in z, as in the other 3D passes).
void AleFormer::form_vector() {
    const int N = N_, P0 = P0_, T0 = T0_;
    const bool penalty = penalty_, mixed = mixed_;
    const double tau = tau_, cc = a_.CC;
    const Blocks& b = *b_;
    const double* U = U_;
    const double* U0 = U0_;
    for (int i = 0; i < N; ++i) {
        double fv[3] = {b.F[0][i], b.F[1][i] + b.body[0][i], b.F[2][i] + b.body[1][i]};
        double ft = 0.0;
        for (int j = 0; j < N; ++j) {
            const double cd = b.C[i][j] + b.D[i][j];
            for (int k = 0; k < 3; ++k) {
                fv[k] -= cd * U[k * N + j] + tau * b.M[i][j] * (U[k * N + j] - U0[k * N + j]);
                if (penalty && i < NC && j < NC)
                    for (int l = 0; l < 3; ++l)
                        fv[k] -= b.P[k][l][i][j] * U[l * N + j];
                ft -= b.Q[k][i][j] * U[k * N + j];
            }
            ft -= b.H[i][j] * U[T0 + j] + cc * tau * b.M[i][j] * (U[T0 + j] - U0[T0 + j]);
        }
        if (mixed)
            for (int c = 0; c < NC; ++c)
                for (int k = 0; k < 3; ++k)
                    fv[k] -= b.B[k][i][c] * U[P0 + c];
        for (int k = 0; k < 3; ++k)
            FE_[k * N + i] = fv[k];
        FE_[T0 + i] = ft;
    }
    if (mixed)
        for (int c = 0; c < NC; ++c) {
            double fp = 0.0;
            for (int i = 0; i < N; ++i)
                for (int k = 0; k < 3; ++k)
                    fp -= b.B[k][i][c] * U[k * N + i];
            FE_[P0 + c] = fp;
        }
}

// Nodal reactions of the momentum rows, before the assembly (which may rework the matrix):
// R = SKE U - tau M U0, the momentum residual with the capacity term of a transient step
// (tau M (U - U0)), so that a converged state gives the force the nodes take up.
void AleFormer::nodal_reactions() {
    const int N = N_, nd = nd_;
    const double tau = tau_;
    const Blocks& b = *b_;
    for (int i = 0; i < N; ++i)
        for (int k = 0; k < 3; ++k) {
            const int r = k * N + i;
            double s = 0.0;
            for (int c = 0; c < nd; ++c)
                s += at(r, c) * U_[c];
            for (int j = 0; j < N; ++j)
                s -= tau * b.M[i][j] * U0_[k * N + j];
            a_.FWALL[static_cast<std::size_t>(nodes_[i] - 1) * nw_ + static_cast<std::size_t>(k)] -= s;
        }
}

void AleFormer::wall_shear(const WallFlow& walls) {
    HEXNOD(run_, a_.NEL, a_.ID, el_, std::span<const double>(kGaussX), std::span<const int>(kGaussStart),
           a_.NGAUS, a_.V3AUX, a_.INDEL, walls, pt_);
}

} // namespace

void G3ALE(Run& run, ElementGroupArgs& a) {
    // The wall faces of the wall shear, relative to the moving mesh, and their counts at the nodes.
    const WallFlow walls = brick_wall_flow(a.GNODE, a.CCORD, a.VMESH, a.ID, a.NP);
    wall_face_counts(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID, walls);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    check_group(run, a);
    const std::span<double> ske = element_matrix(run, a, kPass, g3ale_element_dofs(a.NP2DMX));
    const std::size_t nw = static_cast<std::size_t>(a.NETIP > 0 ? a.NETIP : 0);
    if (nw < 3 || a.FWALL.size() < nw * static_cast<std::size_t>(a.NP))
        pass_error(run, a, kPass, "FWALL HOLDS FEWER THAN 3 VALUES A NODE");
    AleFormer former(run, a, ske, nw);
    for (int e = 1; e <= a.NET; ++e) {
        former.gather(e);
        former.integrate();
        former.form_matrix();
        former.form_vector();
        former.nodal_reactions();
        former.wall_shear(walls);
        assemble_element(run, a.assembly, global_system(a), former.matrix(), former.vector(),
                         former.equations(), former.dofs(), former.packed());
    }
}

} // namespace vykf
