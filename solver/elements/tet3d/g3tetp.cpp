#include "solver/elements/tet3d/g3tetp.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "solver/base/run.h"
#include "solver/elements/library/element_messages.h"
#include "solver/elements/library/tet_rules.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "solver/elements/tet3d/tet_face_load.h"
#include "solver/elements/tet3d/tet_pass_common.h"
#include "solver/linalg/element_assembly.h"

namespace vykf {

namespace {

using namespace tet3d;
constexpr int NM = kMaxNodes;

struct Blocks {
    double C[NM][NM], V[NM][NM], H[NM][NM], M[NM][NM];
    double L[3][3][NM][NM]; // L[d][g]: rho (dv_d/dx_g) N_a N_i
    double P[3][3][NM][NM]; // P[d][g]: PENALT dN_a/dx_d dN_i/dx_g
    double by[NM], bz[NM];
    double s[3][NM];
};

} // namespace

namespace {

constexpr const char* kPass = "G3TETP";

// The element former of the penalty tetrahedra: gathers an element, integrates its blocks with the
// first rule (everything but the penalty term), the second rule (the penalty term) and its loaded
// faces, and forms the Newton matrix and the negative residual; its work storage is reused for
// every element, and it sums the loaded area, the load and the volume of the pass.
class TetpFormer {
public:
    TetpFormer(Run& run, ElementGroupArgs& a)
        : run_(run), a_(a), N_(a.NP2DMX), npres_(N_ == 11 ? 11 : 4), nd_(tet_element_dofs(N_)),
          temp0_(3 * N_ + npres_), ske_(a.NET > 0 ? element_matrix(run, a, kPass, nd_) : std::span<double>()),
          rdt_(a.NSTAC == 0 && a.DT != 0.0 ? 1.0 / a.DT : 0.0), body_(a.GUSM * (1.0 + a.BETA * a.TETAO)),
          b_(std::make_unique<Blocks>()) {}

    void gather(int e);
    void integrate();
    void form_matrix();
    void form_vector();
    std::span<double> matrix() { return ske_; }
    std::span<const double> vector() const { return {FE_, static_cast<std::size_t>(nd_)}; }
    std::span<const int> equations() const { return {LM_, static_cast<std::size_t>(nd_)}; }
    std::span<double> packed() { return {packed_, static_cast<std::size_t>(nd_) * (nd_ + 1) / 2}; }
    int dofs() const { return nd_; }
    void report_totals() const;

private:
    void integrate_first_rule();
    void integrate_penalty();
    TetElement element(int nn) const {
        return {std::span<const double>(xe_, 63), std::span<const double>(U_, static_cast<std::size_t>(nd_)),
                nn, e_};
    }

    Run& run_;
    ElementGroupArgs& a_;
    const int N_, npres_, nd_, temp0_;
    const std::span<double> ske_;
    const double rdt_, body_;
    int e_ = 0;
    double area_total_ = 0.0, force_total_ = 0.0, volume_total_ = 0.0;
    std::unique_ptr<Blocks> b_;
    double xe_[63], U_[kMaxDofs], U0_[kMaxDofs], FE_[kMaxDofs];
    int LM_[kMaxDofs], nodes_[NM];
    double packed_[kMaxDofs * (kMaxDofs + 1) / 2];
    TetPoint pt_, corner_pt_;
};

void TetpFormer::gather(int e) {
    e_ = e;
    gather_element(run_, a_, kPass, e, N_, npres_, xe_, U_, U0_, LM_, nodes_);
    std::fill(FE_, FE_ + kMaxDofs, 0.0);
    std::memset(b_.get(), 0, sizeof(Blocks));
}

void TetpFormer::integrate() {
    integrate_first_rule();
    integrate_penalty();
    add_element_face_loads(run_, a_, e_, N_, npres_, std::span<const double>(xe_, 63),
                           std::span<const double>(U_, static_cast<std::size_t>(nd_)), nodes_, b_->s,
                           area_total_, force_total_);
}

// First rule: everything but the penalty term.
void TetpFormer::integrate_first_rule() {
    const int N = N_;
    const double rho = a_.GUSM, mu = a_.AMI, lam = a_.AKT;
    const TetElement el = element(N);
    Blocks& b = *b_;
    for (int q = 1; q <= 4; ++q) {
        double r = 0, s = 0, t = 0, w = 0;
        TET4P(r, s, t, w, q);
        volume_shape(run_, el, N, r, s, t, pt_);
        // SFTET4 tests nothing: an inverted or flat 4-node element is reported here, once a call,
        // and enters with the magnitude of its volume.
        if (N == 4 && q == 1 && !(pt_.det > 0.0))
            elemlib::tet_determinant_message(run_, e_);
        const double dV = w * std::fabs(pt_.det);
        volume_total_ += dV;
        add_volume_terms(pt_, N, rho, mu, lam, body_ * a_.FB2, body_ * a_.FB3, dV, b.C, b.V, b.H, b.M, b.by,
                         b.bz);
        const TetPoint& pt = pt_;
        for (int j = 0; j < N; ++j) {
            const double Nj = pt.H[j];
            for (int i = 0; i < N; ++i) {
                const double Ni = pt.H[i];
                for (int d = 0; d < 3; ++d)
                    for (int gi = 0; gi < 3; ++gi)
                        b.L[d][gi][j][i] += rho * pt.dv[3 * d + gi] * Nj * Ni * dV;
            }
        }
    }
}

// Second rule: the penalty term.
void TetpFormer::integrate_penalty() {
    const int N = N_;
    const TetElement el = element(N), corners = element(4);
    const int npts = N == 11 ? 5 : 4;
    for (int q = 1; q <= npts; ++q) {
        double r = 0, s = 0, t = 0, w = 0;
        rule_point(N == 11, q, r, s, t, w);
        if (N == 10)
            SFTET4A(run_, corners, r, s, t, corner_pt_); // its determinant message only
        volume_shape(run_, el, N, r, s, t, pt_);
        const double dV = w * std::fabs(pt_.det);
        add_penalty_terms(pt_, N, a_.PENALT, dV, b_->P);
    }
}

void TetpFormer::form_matrix() {
    const int N = N_, nd = nd_, temp0 = temp0_;
    const double alfa = a_.ALFA, cc = a_.CC, rdt = rdt_;
    const Blocks& b = *b_;
    const std::span<double> ske = ske_;
    std::fill(ske.begin(), ske.end(), 0.0);
    auto S = [&](int r, int c) -> double& { return ske[static_cast<std::size_t>(c) * nd + r]; };
    for (int d = 0; d < 3; ++d)
        for (int j = 0; j < N; ++j)
            for (int gi = 0; gi < 3; ++gi)
                for (int i = 0; i < N; ++i) {
                    double v = alfa * (b.L[d][gi][j][i] + b.P[d][gi][j][i]);
                    if (d == gi)
                        v += alfa * (b.C[j][i] + b.V[j][i]) + b.M[j][i] * rdt;
                    S(d * N + j, gi * N + i) = v;
                }
    energy_matrix(b.C, b.H, b.M, N, nd, temp0, alfa, cc, rdt, ske);
}

// Element vector: the negative residual of the current iterate.
void TetpFormer::form_vector() {
    const int N = N_, temp0 = temp0_;
    const double cc = a_.CC, rdt = rdt_;
    const Blocks& b = *b_;
    const double* U = U_;
    const double* U0 = U0_;
    for (int d = 0; d < 3; ++d)
        for (int j = 0; j < N; ++j) {
            double f = b.s[d][j];
            for (int i = 0; i < N; ++i) {
                const double vi = U[d * N + i];
                f -= (b.C[j][i] + b.V[j][i]) * vi + b.M[j][i] * rdt * (vi - U0[d * N + i]);
                for (int gi = 0; gi < 3; ++gi)
                    f -= b.P[d][gi][j][i] * U[gi * N + i];
            }
            if (d == 1)
                f += b.by[j];
            if (d == 2)
                f += b.bz[j];
            FE_[d * N + j] = f;
        }
    energy_residual(b.C, b.H, b.M, N, temp0, cc, rdt, U, U0, FE_);
    if (a_.PASCOD == 5)
        for (int j = 0; j < N; ++j)
            FE_[j] = 0.0;
}

void TetpFormer::report_totals() const {
    run_.out(a_.IIZLAZ).list("povrs= ", area_total_);
    run_.out(a_.IIZLAZ).list("povrsila= ", force_total_);
    run_.out(a_.IIZLAZ).list("zapre= ", volume_total_);
}

} // namespace

void G3TETP(Run& run, ElementGroupArgs& a) {
    set_prescribed_values(run, a);
    const int N = a.NP2DMX;
    if (N != 4 && N != 10 && N != 11)
        pass_error(run, a, kPass, "THE PASS TAKES 4-, 10- AND 11-NODE TETRAHEDRA, NOT " + std::to_string(N));
    begin_assembly(run, a.assembly);
    TetpFormer former(run, a);
    for (int e = 1; e <= a.NET; ++e) {
        former.gather(e);
        former.integrate();
        former.form_matrix();
        former.form_vector();
        assemble_element(run, a.assembly, global_system(a), former.matrix(), former.vector(),
                         former.equations(), former.dofs(), former.packed());
    }
    former.report_totals();
}

} // namespace vykf
