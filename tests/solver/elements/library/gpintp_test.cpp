// The moving-mesh point terms on one linear element (a tetrahedron, NC = 3, and a triangle, NC = 2)
// with affine fields: velocity v = A x + b, previous velocity A0 x + b0, mesh velocity B x + c,
// reference mesh velocity Br x + cr, pressure p0 + g.x. Then every gradient is constant and every
// point value is the field at the point, and the five terms have closed forms in the matrices:
// with Dl = DT B, tau = tr Dl and S = tau A - A Dl,
//   volume change   rho W Na tau w
//   convection      rho W Na (-NC A d + S q - (A - A0) m)
//   pressure        W NC p(x) (Dl^T grad Na - tau grad Na)
//   grad-grad       W (S - A Dl^T) grad Na
//   continuity      W Pa diag(S)   (pressure nodes only)
// with q = v - vm, m = vm, d = vm - vref at the point.
#include "solver/elements/library/gpintp.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace vykf {
namespace {

using M3 = std::array<std::array<double, 3>, 3>;
using V3 = std::array<double, 3>;

V3 mul(const M3& a, const V3& x) {
    V3 y{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            y[i] += a[i][j] * x[j];
    return y;
}
M3 mul(const M3& a, const M3& b) {
    M3 c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}
M3 transpose(const M3& a) {
    M3 t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            t[i][j] = a[j][i];
    return t;
}

struct Affine {
    M3 A{};
    V3 b{};
    V3 at(const V3& x) const {
        V3 y = mul(A, x);
        for (int i = 0; i < 3; ++i)
            y[i] += b[i];
        return y;
    }
};

// Fields of one case; in 2D (NC = 2) the third rows and columns are ignored.
struct Fields {
    Affine v, v0, vm, vref;
    double p0 = 0.0;
    V3 pg{};
    V3 w{};
    double rho = 1.3, W = 0.37, DT = 0.1;
};

// One linear element: N = NC + 1 nodes, barycentric shape functions at the point xp.
struct Element {
    int NC = 3, N = 4;
    std::vector<V3> X;  // node coordinates
    std::vector<V3> gN; // constant gradients of the shape functions
    V3 xp{};
    std::vector<double> H; // shape functions at xp
    std::vector<std::int32_t> nodes;

    static Element make(int NC) {
        Element e;
        e.NC = NC;
        e.N = NC + 1;
        if (NC == 3)
            e.X = {{0.1, 0.2, -0.1}, {1.3, 0.1, 0.2}, {0.2, 1.1, 0.3}, {0.4, 0.3, 1.2}};
        else
            e.X = {{0.1, 0.2, 0.0}, {1.3, 0.4, 0.0}, {0.2, 1.1, 0.0}};
        // Gradients: inverse of the edge matrix J (columns X_a - X_0), rows of J^-1 give grad N_a.
        M3 J{};
        for (int a = 1; a <= 3; ++a)
            for (int i = 0; i < 3; ++i)
                J[i][a - 1] = a <= NC ? e.X[a][i] - e.X[0][i] : (i == 2 ? 1.0 : 0.0);
        const double det = J[0][0] * (J[1][1] * J[2][2] - J[1][2] * J[2][1]) -
                           J[0][1] * (J[1][0] * J[2][2] - J[1][2] * J[2][0]) +
                           J[0][2] * (J[1][0] * J[2][1] - J[1][1] * J[2][0]);
        M3 inv{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
                inv[i][j] = (J[i1][j1] * J[i2][j2] - J[i1][j2] * J[i2][j1]) / det;
            }
        e.gN.assign(e.N, V3{});
        for (int a = 1; a <= NC; ++a)
            for (int k = 0; k < NC; ++k) {
                e.gN[a][k] = inv[a - 1][k];
                e.gN[0][k] -= inv[a - 1][k];
            }
        // An interior point and its barycentric coordinates.
        const std::vector<double> bary =
            NC == 3 ? std::vector<double>{0.1, 0.2, 0.3, 0.4} : std::vector<double>{0.2, 0.3, 0.5};
        e.H = bary;
        for (int a = 0; a < e.N; ++a)
            for (int i = 0; i < 3; ++i)
                e.xp[i] += bary[a] * e.X[a][i];
        for (int a = 0; a < e.N; ++a)
            e.nodes.push_back(3 + 2 * a); // scattered global numbers
        return e;
    }
};

// Nodal arrays and element vectors of the fields, and the call.
struct Call {
    std::vector<double> D, GNODE, VMESH, VMREF, U, U0, P, w;
    GpintpPoint pt;
    Call(const Element& e, const Fields& f, int K) {
        const int np = 3 + 2 * e.N;
        GNODE.assign(12 * np, 0.0);
        VMESH.assign(3 * np, 0.0);
        VMREF.assign(3 * np, 0.0);
        U.assign(e.NC * e.N + 8, 0.0);
        U0 = U;
        for (int a = 0; a < e.N; ++a) {
            for (int k = 0; k < 3; ++k)
                D.push_back(k < e.NC ? e.gN[a][k] : 0.0);
            const V3 v = f.v.at(e.X[a]), v0 = f.v0.at(e.X[a]), vm = f.vm.at(e.X[a]), vr = f.vref.at(e.X[a]);
            const int g = e.nodes[a] - 1;
            for (int c = 0; c < 3; ++c) {
                GNODE[(g * 6 + c) * 2 + 1] = v[c];
                GNODE[(g * 6 + c) * 2] = v0[c];
                VMESH[3 * g + c] = vm[c];
                VMREF[3 * g + c] = vr[c];
            }
            for (int c = 0; c < e.NC; ++c) {
                U[a + c * e.N] = v[c];
                U0[a + c * e.N] = v0[c];
            }
        }
        for (int a = 0; a < K; ++a) {
            double pa = f.p0;
            for (int i = 0; i < 3; ++i)
                pa += f.pg[i] * e.X[a][i];
            U[e.NC * e.N + a] = pa;
            U0[e.NC * e.N + a] = pa;
        }
        P = e.H;
        w.assign(f.w.begin(), f.w.begin() + e.NC);
        pt = GpintpPoint{D, e.nodes, e.N, GNODE, VMESH, VMREF, U, e.H, K, e.NC, f.rho, f.W, P, f.DT, w, U0};
    }
};

struct Terms {
    std::vector<double> volume, convection, pressure, gradient, continuity;
    std::vector<double> sum() const {
        std::vector<double> s(volume.size());
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = volume[i] + convection[i] + pressure[i] + gradient[i] + continuity[i];
        return s;
    }
};

// The closed forms of the header, per entry a + c N.
Terms closed_form(const Element& e, const Fields& f, int K) {
    const int NC = e.NC, N = e.N;
    auto cut = [&](M3 a) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i >= NC || j >= NC)
                    a[i][j] = 0.0;
        return a;
    };
    const M3 A = cut(f.v.A), A0 = cut(f.v0.A);
    M3 Dl = cut(f.vm.A);
    for (auto& r : Dl)
        for (double& x : r)
            x *= f.DT;
    double tau = 0.0;
    for (int j = 0; j < NC; ++j)
        tau += Dl[j][j];
    M3 S = mul(A, Dl);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            S[i][j] = tau * A[i][j] - S[i][j];
    const M3 ADt = mul(A, transpose(Dl));
    M3 dA{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            dA[i][j] = A[i][j] - A0[i][j];
    const V3 v = f.v.at(e.xp), vm = f.vm.at(e.xp), vr = f.vref.at(e.xp);
    V3 q{}, d{};
    for (int i = 0; i < 3; ++i)
        q[i] = v[i] - vm[i], d[i] = vm[i] - vr[i];
    const V3 Ad = mul(A, d), Sq = mul(S, q), Rm = mul(dA, vm);
    double p = f.p0;
    for (int i = 0; i < 3; ++i)
        p += f.pg[i] * e.xp[i];
    const double ph = K > 0 ? NC * p : 0.0;

    Terms t;
    for (auto* x : {&t.volume, &t.convection, &t.pressure, &t.gradient, &t.continuity})
        x->assign(NC * N, 0.0);
    for (int a = 0; a < N; ++a) {
        const V3 g = e.gN[a];
        const V3 Dtg = mul(transpose(Dl), g), Sg = mul(S, g), ADg = mul(ADt, g);
        for (int c = 0; c < NC; ++c) {
            const int at = a + c * N;
            t.volume[at] = f.rho * f.W * e.H[a] * tau * f.w[c];
            t.convection[at] = f.rho * f.W * e.H[a] * (-NC * Ad[c] + Sq[c] - Rm[c]);
            t.pressure[at] = f.W * ph * (Dtg[c] - tau * g[c]);
            t.gradient[at] = f.W * (Sg[c] - ADg[c]);
            if (a < K)
                t.continuity[at] = f.W * e.H[a] * S[c][c];
        }
    }
    return t;
}

Fields general() {
    Fields f;
    f.v.A = {{{0.3, -1.2, 0.7}, {0.5, 0.4, -0.3}, {-0.8, 0.2, 0.9}}};
    f.v.b = {0.2, -0.1, 0.4};
    f.v0.A = {{{0.1, -0.9, 0.5}, {0.6, 0.2, -0.1}, {-0.5, 0.3, 0.7}}};
    f.v0.b = {0.1, 0.0, 0.3};
    f.vm.A = {{{0.4, 0.9, -0.2}, {-0.6, 0.1, 0.5}, {0.3, -0.7, 0.8}}};
    f.vm.b = {-0.3, 0.2, 0.1};
    f.vref.A = {{{0.1, 0.0, 0.2}, {0.0, -0.3, 0.1}, {0.2, 0.1, 0.0}}};
    f.vref.b = {0.05, -0.02, 0.03};
    f.p0 = 1.5;
    f.pg = {0.4, -0.7, 0.2};
    f.w = {0.6, -0.4, 0.25};
    return f;
}

void expect_near(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size());
    double scale = 1e-12;
    for (double x : want)
        scale = std::max(scale, std::fabs(x));
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-12 * scale) << what << " entry " << i;
}

std::vector<double> run(const Element& e, const Fields& f, int K, std::vector<double> AK = {}) {
    Call call(e, f, K);
    if (AK.empty())
        AK.assign(e.NC * e.N, 0.0);
    GPINTP(AK, call.pt);
    return AK;
}

TEST(Gpintp, AffineFieldsGiveTheClosedFormsOfAllFiveTerms) {
    for (int NC : {3, 2}) {
        const Element e = Element::make(NC);
        const Fields f = general();
        expect_near(run(e, f, e.N), closed_form(e, f, e.N).sum(), NC == 3 ? "tet" : "triangle");
    }
}

// Each term alone, by a choice of fields that switches the others off.
TEST(Gpintp, EachTermAloneMatchesItsClosedForm) {
    const Element e = Element::make(3);
    struct Case {
        const char* name;
        Fields f;
        std::vector<double> Terms::*term;
    };
    std::vector<Case> cases;
    {
        Fields f; // fluid at rest, mesh dilating with the reference velocity: volume change only
        f.vm.A = {{{0.5, 0.1, 0.0}, {0.0, 0.3, 0.2}, {0.1, 0.0, 0.4}}};
        f.vref = f.vm;
        f.w = {0.6, -0.4, 0.25};
        cases.push_back({"volume change", f, &Terms::volume});
    }
    {
        Fields f; // pressure in a fluid at rest on a moving mesh
        f.vm.A = {{{0.5, 0.1, 0.0}, {0.0, 0.3, 0.2}, {0.1, 0.0, 0.4}}};
        f.vref = f.vm;
        f.p0 = 2.0;
        f.pg = {0.5, 0.0, -0.3};
        cases.push_back({"pressure", f, &Terms::pressure});
    }
    {
        Fields f = general(); // rigid translation of the mesh: no mesh gradient
        f.vm.A = {};
        f.p0 = 0.0;
        f.pg = {};
        cases.push_back({"convection", f, &Terms::convection});
    }
    for (const Case& c : cases) {
        const Terms t = closed_form(e, c.f, e.N);
        expect_near(run(e, c.f, e.N), t.*c.term, c.name);
        expect_near(t.sum(), t.*c.term, c.name); // the others vanish indeed
    }
}

// A uniform dilation vm = beta x, dv = delta I with delta = DT beta: the pressure term is
// W NC p (1 - NC) delta grad Na, and for a velocity field of zero divergence the gradient term is
// (NC - 2) delta W A grad Na (nothing in the plane).
TEST(Gpintp, UniformDilationOfTheMesh) {
    for (int NC : {3, 2}) {
        const Element e = Element::make(NC);
        Fields f;
        const double beta = 0.7, delta = f.DT * beta;
        for (int i = 0; i < 3; ++i)
            f.vm.A[i][i] = beta;
        f.vref = f.vm;
        f.p0 = 1.25;
        const auto pres = run(e, f, e.N);
        for (int a = 0; a < e.N; ++a)
            for (int c = 0; c < NC; ++c)
                EXPECT_NEAR(pres[a + c * e.N], f.W * NC * f.p0 * (1 - NC) * delta * e.gN[a][c], 1e-13) << NC;

        Fields g;
        g.vm = f.vm;
        g.vref = f.vm;
        g.v.A = {{{0.4, -1.1, 0.6}, {0.9, -0.1, 0.2}, {0.3, 0.5, NC == 3 ? -0.3 : 0.0}}};
        if (NC == 2)
            g.v.A[1][1] = -0.4;
        g.v.b = {0.0, 0.0, 0.0};
        // Only the gradient and continuity parts remain beside convection; compare the gradient part.
        const Terms t = closed_form(e, g, 0);
        for (int a = 0; a < e.N; ++a)
            for (int c = 0; c < NC; ++c) {
                double Ag = 0.0;
                for (int k = 0; k < NC; ++k)
                    Ag += g.v.A[c][k] * e.gN[a][k];
                EXPECT_NEAR(t.gradient[a + c * e.N], (NC - 2) * delta * g.W * Ag, 1e-13);
            }
        expect_near(run(e, g, 0), t.sum(), "dilation, K = 0");
    }
}

// The edge cases: a mesh at rest adds only the d-part of the convection (rho W Na NC A vref);
// K = 0 adds no pressure or continuity term; NC = 2 changes the first 2N entries only; the
// routine adds to what AK holds.
TEST(Gpintp, MeshAtRestAddsOnlyTheReferenceVelocityPartOfConvection) {
    for (int NC : {3, 2}) {
        const Element e = Element::make(NC);
        Fields f = general();
        f.vm = Affine{};
        f.w = {};
        const auto got = run(e, f, e.N);
        const V3 vr = f.vref.at(e.xp);
        for (int a = 0; a < e.N; ++a)
            for (int c = 0; c < NC; ++c) {
                double Avr = 0.0;
                for (int k = 0; k < NC; ++k)
                    Avr += f.v.A[c][k] * vr[k];
                EXPECT_NEAR(got[a + c * e.N], f.rho * f.W * e.H[a] * NC * Avr, 1e-13);
            }
        f.vref = Affine{};
        for (double x : run(e, f, e.N))
            EXPECT_EQ(x, 0.0);
    }
}

TEST(Gpintp, NoPressureNodesNoPressureOrContinuityTerms) {
    const Element e = Element::make(3);
    const Fields f = general();
    const Terms t = closed_form(e, f, e.N);
    std::vector<double> want(t.volume.size());
    for (std::size_t i = 0; i < want.size(); ++i)
        want[i] = t.volume[i] + t.convection[i] + t.gradient[i];
    expect_near(run(e, f, 0), want, "K = 0");
}

TEST(Gpintp, PlaneElementTouchesOnlyItsFirstTwoBlocksAndAdds) {
    const Element e = Element::make(2);
    const Fields f = general();
    std::vector<double> AK(3 * e.N + 8, 7.0); // room for a third block and pressures
    AK = run(e, f, e.N, AK);
    const auto want = closed_form(e, f, e.N).sum();
    for (int i = 0; i < 2 * e.N; ++i)
        EXPECT_NEAR(AK[i], 7.0 + want[i], 1e-12) << i;
    for (std::size_t i = 2 * e.N; i < AK.size(); ++i)
        EXPECT_EQ(AK[i], 7.0) << i;
}

} // namespace
} // namespace vykf
