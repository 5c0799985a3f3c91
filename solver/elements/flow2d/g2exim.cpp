#include "solver/elements/flow2d/g2exim.h"

#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/library/quad_shape.h"
#include "solver/linalg/skyline_unsym.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vykf {

using namespace flow2d;

namespace {

constexpr int K = kMaxNodes;

struct ExBlocks {
    double Kv[K][K], Kv2[K][K], C[K][K];
    double Bx[K][4], By[K][4], Lp[4][4];
    double fx[K], fy[K], fd[4];
    double Ae;
};

} // namespace

namespace {

// The explicit-implicit 2D step in its fractional steps 2 to 5: per step every element is gathered
// on the current coordinates, its blocks integrated and its share handed over (the explicit
// velocity forces spread to the nodes, or the pressure equations assembled), then the nodal values
// are updated. The work storage is reused for every element.
class Exim2DFormer {
public:
    Exim2DFormer(Run& run, Flow2DList& L, const G2EximTail& T)
        : run_(run), L_(L), T_(T), n_(std::clamp<int>(L.NDIM, 1, kMaxNodes)), nd_(3 * n_ + 4),
          ng_(std::clamp<int>(L.NGAUS, 1, 3)), nr_(std::max(ng_ - 1, 1)), body_(1.0 + L.BETA * L.TETAO),
          dtr_(L.DT / L.GUSM), np_(L.NP > 0 ? static_cast<std::size_t>(L.NP) : 0),
          ske_(L.SKE.first(static_cast<std::size_t>(nd_) * nd_)) {
        CLEAR(T.AMLUMP, static_cast<std::int64_t>(np_));
    }

    void start(int step);
    void gather(int e);
    void integrate();
    void hand_over(int e);
    void update();

private:
    void integrate_main_rule(const QuadElement& q);
    void integrate_penalty(const QuadElement& q);
    void list_loaded_edges(const QuadElement& q, int e);
    void viscous_forces();
    void convective_forces();
    void pressure_equations();
    void spread();
    // Velocity component d (1..3) of a node is free: its code in IDVEL, or its equation in ID when
    // the velocity codes were not prepared.
    bool free_velocity(int d, int node) const {
        if (!T_.IDVEL.empty())
            return T_.IDVEL[3 * static_cast<std::size_t>(node - 1) + d - 1] != 0;
        return L_.ID[id_at(d, node)] != 0;
    }
    void correct(int level);
    double& S(int row, int col) { return ske_[static_cast<std::size_t>(col) * nd_ + row]; }

    Run& run_;
    Flow2DList& L_;
    const G2EximTail& T_;
    const int n_, nd_, ng_, nr_; // nodes, degrees of freedom, main and reduced rule
    const double body_, dtr_;
    const std::size_t np_;
    const std::span<double> ske_;
    int step_ = 0;
    Element2D el_;
    ExBlocks b_;
    QuadPoint pt_;
    double FE_[kMaxDof];
};

void Exim2DFormer::start(int step) {
    step_ = step;
    CLEAR(L_.SKYUP, std::min<std::int64_t>(L_.NWK, static_cast<std::int64_t>(L_.SKYUP.size())));
    CLEAR(L_.SKYLO, std::min<std::int64_t>(L_.NWK, static_cast<std::int64_t>(L_.SKYLO.size())));
    CLEAR(L_.RHS, std::min<std::int64_t>(L_.NEQ, static_cast<std::int64_t>(L_.RHS.size())));
    CLEAR(T_.FLUMP, static_cast<std::int64_t>(3 * np_));
    L_.NBREL = 1;
}

void Exim2DFormer::gather(int e) {
    L_.NBREL = e;
    gather_element(run_, L_, e, el_, T_.VMESH);
    std::memset(&b_, 0, sizeof b_);
    std::fill(el_.LM, el_.LM + kMaxDof, 0);
    std::fill(ske_.begin(), ske_.end(), 0.0);
    std::fill(FE_, FE_ + kMaxDof, 0.0);
    // The geometry is that of the current coordinates.
    for (int i = 0; i < n_; ++i) {
        el_.x[i] = T_.CCORD[xyz_at(1, el_.node[i])];
        el_.y[i] = T_.CCORD[xyz_at(2, el_.node[i])];
    }
}

void Exim2DFormer::integrate() {
    const QuadElement q = quad_element(L_, el_, n_, nd_);
    integrate_main_rule(q);
    std::memcpy(b_.Kv2, b_.Kv, sizeof b_.Kv);
    if (L_.PENALT > 0.0)
        integrate_penalty(q);
    list_loaded_edges(q, L_.NBREL);
}

void Exim2DFormer::integrate_main_rule(const QuadElement& q) {
    const int n = n_, ng = ng_;
    const double rho = L_.GUSM, mu = L_.AMI, gx = L_.FB2, gy = L_.FB3, body = body_;
    const bool mixed = L_.PENALT < 1.0;
    ExBlocks& b = b_;
    QuadPoint& pt = pt_;
    for (int ir = 0; ir < ng; ++ir)
        for (int is = 0; is < ng; ++is) {
            SFQUAD(run_, q, kXG[ng - 1][ir], kXG[ng - 1][is], 0, pt);
            double ur = 0.0, vr = 0.0;
            VDIF2D(std::span<const double>(el_.e1, 2 * n), std::span<const double>(el_.vm, 2 * n), ur, vr, n,
                   std::span<const double>(pt.N, n));
            const double w = kWG[ng - 1][ir] * kWG[ng - 1][is] * pt.det;
            b.Ae += w;
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    b.Kv[i][j] += mu * w * (pt.dNdx[i] * pt.dNdx[j] + pt.dNdy[i] * pt.dNdy[j]);
                    b.C[i][j] += rho * w * pt.N[i] * (ur * pt.dNdx[j] + vr * pt.dNdy[j]);
                }
                if (mixed)
                    for (int k = 0; k < 4; ++k) {
                        b.Bx[i][k] += w * pt.dNdx[i] * pt.P[k];
                        b.By[i][k] += w * pt.dNdy[i] * pt.P[k];
                    }
                b.fx[i] += rho * w * gx * body * pt.N[i];
                b.fy[i] += rho * w * gy * body * pt.N[i];
            }
            for (int k = 0; k < std::min(n, 4); ++k) {
                for (int l = 0; l < std::min(n, 4); ++l)
                    b.Lp[k][l] += w * (pt.dNdx[k] * pt.dNdx[l] + pt.dNdy[k] * pt.dNdy[l]);
                b.fd[k] += rho * w * (gx * pt.dNdx[k] + gy * pt.dNdy[k]);
            }
        }
}

// Penalty and reduced coupling terms.
void Exim2DFormer::integrate_penalty(const QuadElement& q) {
    const int n = n_, nr = nr_;
    const double lam = L_.PENALT;
    ExBlocks& b = b_;
    QuadPoint& pt = pt_;
    for (int ir = 0; ir < nr; ++ir)
        for (int is = 0; is < nr; ++is) {
            SFQUAD(run_, q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
            const double w = kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
            for (int i = 0; i < n; ++i) {
                for (int k = 0; k < 4; ++k) {
                    b.Bx[i][k] -= w * pt.dNdx[i] * pt.P[k];
                    b.By[i][k] -= w * pt.dNdy[i] * pt.P[k];
                }
                for (int j = 0; j < n; ++j) {
                    b.Kv[i][j] += lam * w * pt.dNdx[i] * pt.dNdx[j];
                    b.Kv2[i][j] += lam * w * pt.dNdy[i] * pt.dNdy[j];
                }
            }
        }
}

// Loaded edges give only their listing lines.
void Exim2DFormer::list_loaded_edges(const QuadElement& q, int e) {
    for_each_loaded_edge(L_, el_, e, [&](const std::int32_t* f, bool on_r, double coord) {
        const int code = f[3] == 3 ? 2 : 1;
        for_each_edge_point(L_, ng_, on_r, coord, [&](double r, double s, double) {
            SFQUAD(run_, q, r, s, code, pt_);
            L_.PGAUS = pt_.pressure;
            run_.out(L_.IIZLAZ).list("NBREL= ", L_.NBREL, "TAU= ", pt_.tau);
        });
    });
}

void Exim2DFormer::hand_over(int e) {
    if (step_ == 2) {
        viscous_forces();
        ELPNOD(T_.AMLUMP, b_.Ae, L_.NEL, n_, e, 2);
        spread();
    } else if (step_ == 3) {
        convective_forces();
        spread();
    } else if (step_ == 4) {
        pressure_equations();
    } else {
        viscous_forces();
        spread();
    }
}

void Exim2DFormer::viscous_forces() {
    const int n = n_;
    const double* u = el_.e1;
    const double* v = el_.e1 + n;
    const double* p = el_.e1 + 2 * n;
    for (int i = 0; i < n; ++i) {
        double fu = b_.fx[i], fv = b_.fy[i];
        for (int j = 0; j < n; ++j) {
            fu -= b_.Kv[i][j] * u[j];
            fv -= b_.Kv2[i][j] * v[j];
        }
        for (int k = 0; k < 4; ++k) {
            fu += b_.Bx[i][k] * p[k];
            fv += b_.By[i][k] * p[k];
        }
        FE_[i] = dtr_ * fu;
        FE_[n + i] = dtr_ * fv;
    }
}

void Exim2DFormer::convective_forces() {
    const int n = n_;
    const double* uo = el_.e0;
    const double* vo = el_.e0 + n;
    for (int i = 0; i < n; ++i) {
        double fu = 0.0, fv = 0.0;
        for (int j = 0; j < n; ++j) {
            fu += b_.C[i][j] * uo[j];
            fv += b_.C[i][j] * vo[j];
        }
        FE_[i] = -dtr_ * fu;
        FE_[n + i] = -dtr_ * fv;
    }
}

// The pressure equations of the element, assembled on the unsymmetric skyline.
void Exim2DFormer::pressure_equations() {
    const int n = n_, P0 = 2 * n_;
    const double rho = L_.GUSM;
    const double* u = el_.e1;
    const double* v = el_.e1 + n;
    for (int k = 0; k < 4; ++k) {
        el_.LM[P0 + k] = L_.ID[id_at(kPressure, el_.node[k])];
        double div = 0.0;
        for (int i = 0; i < n; ++i)
            div += b_.Bx[i][k] * u[i] + b_.By[i][k] * v[i];
        FE_[P0 + k] = -(rho / L_.DT) * div + b_.fd[k];
        for (int l = 0; l < 4; ++l)
            S(P0 + k, P0 + l) = b_.Lp[k][l];
    }
    ADDSTF(run_, L_.SKYUP, L_.RHS, L_.SKYLO, ske_, std::span<const double>(FE_, nd_), L_.MAXA,
           std::span<const int>(el_.LM, nd_), nd_, 1);
}

// The element's explicit forces to its free velocity components.
void Exim2DFormer::spread() {
    for (int i = 0; i < n_; ++i)
        for (int d = 1; d <= 2; ++d)
            if (free_velocity(d, el_.node[i]))
                T_.FLUMP[3 * static_cast<std::size_t>(el_.node[i] - 1) + d - 1] += FE_[(d - 1) * n_ + i];
}

// GNODE(2, d, k) := GNODE(level, d, k) + FLUMP(d, k) / AMLUMP(k); a node without area keeps it.
void Exim2DFormer::correct(int level) {
    for (std::size_t k = 1; k <= np_; ++k) {
        const double m = T_.AMLUMP[k - 1];
        for (int d = 1; d <= 3; ++d) {
            const int node = static_cast<int>(k);
            const double f = m != 0.0 ? T_.FLUMP[3 * (k - 1) + d - 1] / m : 0.0;
            L_.GNODE[gnode_at(kCurrent, d, node)] = L_.GNODE[gnode_at(level, d, node)] + f;
        }
    }
}

// The nodal values after the step: the velocity corrections, or the solved pressures.
void Exim2DFormer::update() {
    L_.NBREL = L_.NET + 1;
    if (step_ == 2 || step_ == 3) {
        correct(1);
    } else if (step_ == 4) {
        if (L_.NEQ > 0) {
            UACTCL(run_, L_.SKYUP, L_.SKYLO, L_.RHS, L_.MAXA, L_.NEQ, 1);
            UACTCL(run_, L_.SKYUP, L_.SKYLO, L_.RHS, L_.MAXA, L_.NEQ, 2);
        }
        for (std::size_t k = 1; k <= np_; ++k) {
            const int eq = L_.ID[id_at(kPressure, static_cast<int>(k))];
            if (eq != 0)
                L_.GNODE[gnode_at(kCurrent, kPressure, static_cast<int>(k))] =
                    L_.RHS[static_cast<std::size_t>(eq - 1)];
        }
    } else {
        correct(2);
    }
    run_.out(kConsole).list("ISTEP= ", step_);
}

} // namespace

void G2EXIM(Run& run, Flow2DList& L, const G2EximTail& T) {
    Exim2DFormer former(run, L, T);
    for (int step = 2; step <= 5; ++step) {
        former.start(step);
        for (int e = 1; e <= L.NET; ++e) {
            former.gather(e);
            former.integrate();
            former.hand_over(e);
        }
        former.update();
    }
}

} // namespace vykf
