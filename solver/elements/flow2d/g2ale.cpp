#include "solver/elements/flow2d/g2ale.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/elements/library/gpintp.h"
#include "solver/elements/library/viscosity_laws.h"
#include "solver/linalg/element_assembly.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace vykf {

using namespace flow2d;

namespace {

constexpr int K = kMaxNodes;
constexpr double kTwoPi = 6.283185307179586;

// The element blocks of one configuration (row = test function, column = trial function).
struct Blocks {
    double Kv[K][K], Kv2[K][K], C[K][K], M[K][K], Gx[K][K], Gy[K][K], KT[K][K], Au[K][K], Av[K][K];
    double Puv[K][K], Pvu[K][K], Pru[K][K], Prv[K][K];
    double Bx[K][4], By[K][4], Br[K][4];
    double fx[K], fy[K];
};

// One configuration of an element: its geometry and values for the point routine, and the mesh
// velocities the convection is taken relative to (empty: the absolute velocity).
struct Config {
    QuadElement q;
    std::span<const double> x;    // node abscissae (radius in axisymmetric groups)
    std::span<const double> mesh; // 2n values, x components first, or empty
    std::span<const double> e0;   // values handed to CASS2D
};

void integrate_reduced_rule(Run& run, const Flow2DList& L, const Config& cf, int n, int ng, Blocks& b,
                            QuadPoint& pt);

// The main rule (calling at_point(pt, w) at every point) and the reduced rule of one configuration.
template <class AtPoint>
void integrate_configuration(Run& run, const Flow2DList& L, const Config& cf, int n, int ng, Blocks& b,
                             AtPoint&& at_point) {
    std::memset(&b, 0, sizeof b);
    const double rho = L.GUSM, c = L.CC, kap = L.AKT, mu = L.AMI, beta = L.BETA;
    const bool axi = L.INDAX == 1;
    QuadPoint pt;
    for (int ir = 0; ir < ng; ++ir) {
        for (int is = 0; is < ng; ++is) {
            const auto [u, v, r] =
                convection_point(run, L, cf.q, cf.x, cf.mesh, cf.e0, n, kXG[ng - 1][ir], kXG[ng - 1][is], pt);
            const double w = kWG[ng - 1][ir] * kWG[ng - 1][is] * pt.det;
            at_point(pt, w);
            for (int i = 0; i < n; ++i) {
                const double Ni = pt.N[i], Nxi = pt.dNdx[i], Nyi = pt.dNdy[i];
                const double rwN = rho * w * Ni;
                for (int j = 0; j < n; ++j) {
                    const double Nj = pt.N[j], Nxj = pt.dNdx[j], Nyj = pt.dNdy[j];
                    const double grad = Nxi * Nxj + Nyi * Nyj;
                    const double NN = rwN * Nj;
                    b.Kv[i][j] += mu * w * grad;
                    b.Kv2[i][j] += mu * w * grad;
                    b.C[i][j] += rwN * (u * Nxj + v * Nyj);
                    b.M[i][j] += NN;
                    b.Gx[i][j] += c * pt.dTdx * NN;
                    b.Gy[i][j] += c * pt.dTdy * NN;
                    b.KT[i][j] += kap * w * grad;
                    if (axi) {
                        b.KT[i][j] -= kap * w * Ni * Nxj / r;
                        b.Au[i][j] -= mu * w * Ni * (Nxj / r - Nj / (r * r));
                        b.Av[i][j] -= mu * w * Ni * Nxj / r;
                    }
                }
                if (L.PENALT < 1.0)
                    for (int k = 0; k < 4; ++k) {
                        b.Bx[i][k] -= w * Nxi * pt.P[k];
                        b.By[i][k] -= w * Nyi * pt.P[k];
                        if (axi)
                            b.Br[i][k] -= w * Ni * pt.P[k] / r;
                    }
                b.fx[i] += rho * w * L.TETAO * L.FB2 * beta * Ni;
                b.fy[i] += rho * w * L.TETAO * L.FB3 * beta * Ni;
            }
        }
    }
    if (L.PENALT > 0.0)
        integrate_reduced_rule(run, L, cf, n, ng, b, pt);
}

// The reduced rule of the penalty and coupling terms.
void integrate_reduced_rule(Run& run, const Flow2DList& L, const Config& cf, int n, int ng, Blocks& b,
                            QuadPoint& pt) {
    const double lam = L.PENALT;
    const bool axi = L.INDAX == 1;
    const int nr = std::max(ng - 1, 1);
    for (int ir = 0; ir < nr; ++ir) {
        for (int is = 0; is < nr; ++is) {
            SFQUAD(run, cf.q, kXG[nr - 1][ir], kXG[nr - 1][is], 0, pt);
            const double r = radius_at(L, pt, cf.x, n);
            const double w = kWG[nr - 1][ir] * kWG[nr - 1][is] * pt.det;
            for (int i = 0; i < n; ++i) {
                for (int k = 0; k < 4; ++k) {
                    b.Bx[i][k] -= w * pt.dNdx[i] * pt.P[k];
                    b.By[i][k] -= w * pt.dNdy[i] * pt.P[k];
                    if (axi)
                        b.Br[i][k] -= w * pt.N[i] * pt.P[k] / r;
                }
                add_penalty_row(b, pt, n, i, lam, w, r, axi);
            }
        }
    }
}

// FE -= the operator terms of the residual applied to the values ev, and, in a transient analysis,
// the inertia M (ev - prev) / DT of the velocities (and c M (T - prev T) / DT when with_heat).
void subtract_operators(const Flow2DList& L, const Blocks& b, int n, const double* ev, const double* prev,
                        bool with_heat, double* FE) {
    const bool axi = L.INDAX == 1, pen = L.PENALT > 0.0, transient = L.NSTAC == 0;
    const double beta = L.BETA, c = L.CC;
    const int U0 = 0, V0 = n, P0 = 2 * n, T0 = 2 * n + 4;
    const double *u = ev + U0, *v = ev + V0, *p = ev + P0, *T = ev + T0;
    for (int i = 0; i < n; ++i) {
        double ru = 0.0, rv = 0.0, rt = 0.0;
        for (int j = 0; j < n; ++j) {
            ru += (b.Kv[i][j] + b.C[i][j]) * u[j] + b.Puv[i][j] * v[j] + beta * L.FB2 * b.M[i][j] * T[j];
            rv += (b.Kv2[i][j] + b.C[i][j]) * v[j] + b.Pvu[i][j] * u[j] + beta * L.FB3 * b.M[i][j] * T[j];
            rt += b.Gx[i][j] * u[j] + b.Gy[i][j] * v[j] + b.KT[i][j] * T[j];
            if (axi) {
                ru += b.Au[i][j] * u[j];
                rv += b.Av[i][j] * v[j];
                if (pen) {
                    ru += b.Pru[i][j] * u[j];
                    rv += b.Prv[i][j] * u[j];
                }
            }
            if (transient) {
                ru += b.M[i][j] * (u[j] - prev[U0 + j]) / L.DT;
                rv += b.M[i][j] * (v[j] - prev[V0 + j]) / L.DT;
                if (with_heat)
                    rt += c * b.M[i][j] * (T[j] - prev[T0 + j]) / L.DT;
            }
        }
        for (int k = 0; k < 4; ++k) {
            ru += b.Bx[i][k] * p[k];
            rv += b.By[i][k] * p[k];
        }
        FE[U0 + i] -= ru;
        FE[V0 + i] -= rv;
        FE[T0 + i] -= rt;
    }
    for (int k = 0; k < 4; ++k) {
        double rp = 0.0;
        for (int j = 0; j < n; ++j)
            rp += (b.Bx[j][k] + b.Br[j][k]) * u[j] + b.By[j][k] * v[j];
        FE[P0 + k] -= rp;
    }
}

// The element former of the moving-mesh 2D pass: gathers an element on the moved mesh with its
// mesh-related velocities, integrates the blocks of the current (and, for the two-level residual,
// of the start-of-step) configuration and the loaded edges, forms the Newton matrix and the
// residual, and adds the temperature rows and velocity reactions to the nodes; its work storage is
// reused for every element.
class Ale2DFormer {
public:
    Ale2DFormer(Run& run, Flow2DList& L, const G2AleTail& T, bool two_level)
        : run_(run), L_(L), T_(T), two_level_(two_level), n_(std::clamp<int>(L.NDIM, 1, kMaxNodes)),
          nd_(3 * n_ + 4), ng_(std::clamp<int>(L.NGAUS, 1, 3)), V0_(n_), T0_(2 * n_ + 4),
          ske_(L.SKE.first(static_cast<std::size_t>(nd_) * nd_)) {}

    void gather(int e);
    void integrate();
    void form_matrix();
    void form_vector();
    void nodal_reactions();
    std::span<double> matrix() { return ske_; }
    std::span<const double> vector() const { return {FE_, static_cast<std::size_t>(nd_)}; }
    std::span<const int> equations() const { return {el_.LM, static_cast<std::size_t>(nd_)}; }
    std::span<double> packed() { return packed_; }
    int dofs() const { return nd_; }

private:
    void integrate_loaded_edges(const QuadElement& q);
    double& S(int row, int col) { return ske_[static_cast<std::size_t>(col) * nd_ + row]; }

    Run& run_;
    Flow2DList& L_;
    const G2AleTail& T_;
    const bool two_level_;
    const int n_, nd_, ng_;
    static constexpr int U0_ = 0;
    const int V0_, T0_; // first v and temperature positions
    const std::span<double> ske_;
    int e_ = 0;
    Element2D el_;
    Blocks b_, bo_;
    QuadPoint pt_;
    double R_[kMaxDof], FE_[kMaxDof], tx_[K], ty_[K], packed_[kMaxDof * (kMaxDof + 1) / 2];
    double xo_[K], yo_[K], vm_[2 * K], vref_[2 * K], vold2_[2 * K];
};

void Ale2DFormer::gather(int e) {
    e_ = e;
    L_.NBREL = e;
    gather_element(run_, L_, e, el_, {});
    // Geometry of the moved mesh, and the nodal mesh-related velocities.
    const int n = n_;
    for (int i = 0; i < n; ++i) {
        const std::size_t g = xyz_at(1, el_.node[i]);
        el_.x[i] = T_.CCORD[g];
        el_.y[i] = T_.CCORD[g + 1];
        vref_[i] = T_.VMREF[g];
        vref_[n + i] = T_.VMREF[g + 1];
        vold2_[i] = T_.VOLD2[g];
        vold2_[n + i] = T_.VOLD2[g + 1];
        if (two_level_) {
            vm_[i] = T_.VMESH[g];
            vm_[n + i] = T_.VMESH[g + 1];
            xo_[i] = T_.XOLD[g];
            yo_[i] = T_.XOLD[g + 1];
        }
    }
    std::fill(R_, R_ + kMaxDof, 0.0);
    std::fill(tx_, tx_ + K, 0.0);
    std::fill(ty_, ty_ + K, 0.0);
}

void Ale2DFormer::integrate() {
    const int n = n_;
    const QuadElement q = quad_element(L_, el_, n, nd_);
    const std::span<const double> xs(el_.x, n);
    const std::span<const double> e0(el_.e0, nd_);
    // Main and reduced rules on the current configuration, with the moving-mesh terms.
    const Config cur{q, xs, two_level_ ? std::span<const double>(vm_, 2 * n) : std::span<const double>(), e0};
    integrate_configuration(run_, L_, cur, n, ng_, b_, [&](const QuadPoint& p, double w) {
        GPALE2(R_, p, el_, L_.GNODE, T_.VMESH, T_.VMREF, std::span<const double>(vold2_, 2 * n), L_.GUSM, w,
               L_.DT);
    });
    // The start-of-step configuration (two-level residual only).
    if (two_level_) {
        QuadElement qo = q;
        qo.x = std::span<const double>(xo_, n);
        qo.y = std::span<const double>(yo_, n);
        qo.ev = e0;
        const Config old{qo, qo.x, std::span<const double>(vref_, 2 * n), e0};
        integrate_configuration(run_, L_, old, n, ng_, bo_, [](const QuadPoint&, double) {});
    }
    integrate_loaded_edges(q);
}

// Loaded edges: the viscous normal flux times the record's two direction indicators.
void Ale2DFormer::integrate_loaded_edges(const QuadElement& q) {
    for_each_loaded_edge(L_, el_, e_, [&](const std::int32_t* f, bool on_r, double coord) {
        const bool heat = f[3] == 3;
        for_each_edge_point(L_, ng_, on_r, coord, [&](double r, double s, double w) {
            SFQUAD(run_, q, r, s, heat ? 2 : 1, pt_);
            const double we = w * pt_.edge_len;
            if (!heat)
                for (int i = 0; i < n_; ++i) {
                    tx_[i] += f[3] * we * pt_.flux_x * pt_.N[i];
                    ty_[i] += f[4] * we * pt_.flux_y * pt_.N[i];
                }
            run_.out(L_.IIZLAZ).list("NBREL= ", L_.NBREL, "TAU= ", pt_.tau);
        });
        L_.PGAUS = pt_.pressure;
    });
}

// Element matrix. The penalty cross terms Puv, Pvu belong to the Jacobian of the residual below:
// without them a penalty model's iterations do not converge.
void Ale2DFormer::form_matrix() {
    const int n = n_, V0 = V0_, T0 = T0_;
    const double c = L_.CC, beta = L_.BETA;
    const bool transient = L_.NSTAC == 0;
    const Blocks& b = b_;
    std::fill(ske_.begin(), ske_.end(), 0.0);
    auto S = [this](int row, int col) -> double& { return this->S(row, col); };
    put_velocity_pressure_blocks(b, L_, n, S);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            S(T0 + i, T0 + j) = b.KT[i][j] + c * b.C[i][j] + (transient ? c * b.M[i][j] / L_.DT : 0.0);
            S(T0 + i, U0_ + j) = b.Gx[i][j];
            S(T0 + i, V0 + j) = b.Gy[i][j];
            S(U0_ + i, T0 + j) = beta * L_.FB2 * b.M[i][j];
            S(V0 + i, T0 + j) = beta * L_.FB3 * b.M[i][j];
        }
}

// Residual at the current iterate; the two-level variant subtracts the operator of the
// start-of-step configuration applied to the previous values once more; then the moving-mesh terms.
void Ale2DFormer::form_vector() {
    const int n = n_;
    std::fill(FE_, FE_ + kMaxDof, 0.0);
    for (int i = 0; i < n; ++i) {
        FE_[U0_ + i] = b_.fx[i] + tx_[i];
        FE_[V0_ + i] = b_.fy[i] + ty_[i];
    }
    subtract_operators(L_, b_, n, el_.e1, el_.e0, true, FE_);
    if (two_level_) {
        double prev[kMaxDof] = {};
        std::copy(vold2_, vold2_ + 2 * n, prev);
        subtract_operators(L_, bo_, n, el_.e0, prev, false, FE_);
    }
    for (int k = 0; k < nd_; ++k)
        FE_[k] -= R_[k];
}

// The temperature rows applied to the current values, and the velocity reactions.
void Ale2DFormer::nodal_reactions() {
    const int n = n_, nd = nd_, V0 = V0_, T0 = T0_;
    const bool transient = L_.NSTAC == 0;
    const double f2pi = L_.INDAX == 1 ? kTwoPi : 1.0;
    for (int i = 0; i < n; ++i) {
        double st = 0.0, ru = 0.0, rv = 0.0;
        for (int col = 0; col < nd; ++col) {
            st += S(T0 + i, col) * el_.e1[col];
            ru += S(U0_ + i, col) * el_.e1[col];
            rv += S(V0 + i, col) * el_.e1[col];
        }
        if (transient)
            for (int j = 0; j < n; ++j) {
                ru -= b_.M[i][j] * el_.e0[U0_ + j] / L_.DT;
                rv -= b_.M[i][j] * el_.e0[V0 + j] / L_.DT;
            }
        const std::size_t g = static_cast<std::size_t>(el_.node[i] - 1);
        L_.V3AUX[3 * g] += st;
        L_.FWALL[2 * g] -= ru / f2pi;
        L_.FWALL[2 * g + 1] -= rv / f2pi;
    }
}

void ale_pass(Run& run, Flow2DList& L, const G2AleTail& T, bool two_level) {
    L.NBREL = 1;
    if (L.NET < 1)
        return;
    // The step blocks of the moving mesh must hold every node (they are reserved for IALE 2 only).
    const std::size_t np3 = 3 * static_cast<std::size_t>(std::max(L.NP, 0));
    if (T.CCORD.size() < np3 || T.VMESH.size() < np3 || T.VMREF.size() < np3 || T.VOLD2.size() < np3 ||
        (two_level && T.XOLD.size() < np3))
        stop_run(std::string(two_level ? "G2ALER" : "G2ALE") +
                 ": THE MOVING-MESH BLOCKS (CCORD, VMESH, VMREF, VOLD2) DO NOT HOLD ALL NODES; THEY ARE "
                 "RESERVED FOR IALE = 2 ONLY");
    Ale2DFormer former(run, L, T, two_level);
    begin_assembly(run, L.assembly);
    for (int e = 1; e <= L.NET; ++e) {
        former.gather(e);
        former.integrate();
        former.form_matrix();
        former.form_vector();
        former.nodal_reactions();
        assemble_element(run, L.assembly, global_system(L), former.matrix(), former.vector(),
                         former.equations(), former.dofs(), former.packed());
    }
    L.NBREL = L.NET + 1;
}

} // namespace

void GPALE2(std::span<double> R, const QuadPoint& pt, const Element2D& el, std::span<const double> GNODE,
            std::span<const double> VMESH, std::span<const double> VMREF, std::span<const double> vold2,
            double GUSM, double w, double DT) {
    const int n = el.n;
    double D[3 * K];
    for (int i = 0; i < n; ++i) {
        D[3 * i] = pt.dNdx[i];
        D[3 * i + 1] = pt.dNdy[i];
        D[3 * i + 2] = 0.0;
    }
    // The velocity change of the previous step at the point; none without a step size.
    double a[2] = {};
    for (int i = 0; i < n && DT != 0.0; ++i) {
        a[0] += pt.N[i] * (el.e0[i] - vold2[i]) / DT;
        a[1] += pt.N[i] * (el.e0[n + i] - vold2[n + i]) / DT;
    }
    const int npress = n == 9 ? 4 : 1;
    GpintpPoint p;
    p.D = std::span<const double>(D, 3 * n);
    p.nodes = std::span<const std::int32_t>(el.node, n);
    p.N = n;
    p.GNODE = GNODE;
    p.VMESH = VMESH;
    p.VMREF = VMREF;
    p.U = std::span<const double>(el.e1, el.ndes);
    p.H = std::span<const double>(pt.N, n);
    p.K = npress;
    p.NC = 2;
    p.GUSM = GUSM;
    p.W = w;
    p.P = std::span<const double>(pt.P, 4);
    p.DT = DT;
    p.w = std::span<const double>(a, 2);
    p.U0 = std::span<const double>(el.e0, el.ndes);
    GPINTP(R.first(2 * n), p);
}

void G2ALE(Run& run, Flow2DList& L, const G2AleTail& T) {
    ale_pass(run, L, T, false);
}

void G2ALER(Run& run, Flow2DList& L, const G2AleTail& T) {
    ale_pass(run, L, T, true);
}

} // namespace vykf
