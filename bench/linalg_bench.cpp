// Skyline and sparse solves of the system of a structured 2D mesh: square meshes of 4-node
// quadrilaterals with two equations a node (numbered node by node), assembled from unsymmetric,
// diagonally dominant element matrices. For each size: the skyline profile length NWK, assembly,
// factorisation (UACTCL 1) and solve (UACTCL 2) times with the factorisation rate, and the whole
// sparse path (assembler, "sparse.bin", MUMPS) on the same matrix. The profiles are held in ordinary
// vectors, outside the work array. BM_SkylineSymmetric factorises (SKYSYM 1) the symmetric part of
// the same matrices on the profile of scheme S, and times the serial path on the same profile.
#include "solver/base/run.h"
#include "solver/linalg/element_vector.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_assembler.h"
#include "solver/linalg/sparse_solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <vector>

namespace {

using namespace vykf;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Mesh {
    int side = 0; // nodes along a side
    int np = 0, ne = 0, neq = 0;
    std::vector<int> id;  // 6 entries a node
    std::vector<int> nel; // 4 nodes + 1 word a record

    explicit Mesh(int neq_target) {
        side = std::max(2, static_cast<int>(std::lround(std::sqrt(neq_target / 2.0))));
        np = side * side;
        ne = (side - 1) * (side - 1);
        neq = 2 * np;
        id.assign(6 * static_cast<size_t>(np), 0);
        for (int n = 0; n < np; ++n) {
            id[6 * static_cast<size_t>(n)] = 2 * n + 1;
            id[6 * static_cast<size_t>(n) + 1] = 2 * n + 2;
        }
        for (int j = 0; j + 1 < side; ++j)
            for (int i = 0; i + 1 < side; ++i) {
                const int n1 = j * side + i + 1;
                nel.insert(nel.end(), {n1, n1 + 1, n1 + side + 1, n1 + side, 0});
            }
    }
    // LM of element e: vx of its 4 nodes, then vy.
    void lm(int e, int* out) const {
        for (int k = 0; k < 4; ++k) {
            const int node = nel[5 * static_cast<size_t>(e) + k];
            out[k] = id[6 * static_cast<size_t>(node - 1)];
            out[k + 4] = id[6 * static_cast<size_t>(node - 1) + 1];
        }
    }
};

// Unsymmetric element matrix of order 8, column by column, strictly diagonally dominant.
void element_matrix(int e, double* s) {
    const double shift = 0.05 * std::sin(0.37 * e);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            s[8 * c + r] = r == c ? 8.0 + shift : -0.9 + 0.05 * ((r * 3 + c) % 5 - 2) + shift;
}

void element_vector(int e, double* fe) {
    for (int i = 0; i < 8; ++i)
        fe[i] = std::cos(0.1 * e + i);
}

// Largest |b - A x| over the equations, A applied element by element.
double residual(const Mesh& m, const std::vector<double>& x) {
    std::vector<double> r(m.neq);
    int lm[8];
    double s[64], fe[8];
    for (int e = 0; e < m.ne; ++e) {
        m.lm(e, lm);
        element_matrix(e, s);
        element_vector(e, fe);
        for (int i = 0; i < 8; ++i) {
            double ax = 0.0;
            for (int j = 0; j < 8; ++j)
                ax += s[8 * j + i] * x[lm[j] - 1];
            r[lm[i] - 1] += fe[i] - ax;
        }
    }
    double worst = 0.0;
    for (double v : r)
        worst = std::max(worst, std::fabs(v));
    return worst;
}

// Floating-point operations of UACTCL KKK = 1 on this profile: per term above the diagonal two inner
// products of the common height and one division, per diagonal one inner product.
double factor_flops(const std::vector<int>& maxa, int nn) {
    double flops = 0.0;
    for (int j = 1; j < nn; ++j) {
        const int d = maxa[j - 1];
        const int h = maxa[j] - d - 1;
        if (h < 1)
            continue;
        const int top = j - h;
        for (int r = top; r < j; ++r) {
            const int hr = r > 0 ? maxa[r] - maxa[r - 1] - 1 : 0;
            flops += 4.0 * std::min(hr, r - top) + 1.0;
        }
        flops += 2.0 * h;
    }
    return flops;
}

void BM_Skyline(benchmark::State& state) {
    const Mesh m(static_cast<int>(state.range(0)));
    std::vector<int> maxa(m.neq + 1), mht(m.neq + 1);
    int nwk = 0;
    MAXATE(maxa, mht, m.id, m.nel, m.ne, 4, m.neq, nwk, 6, 5, 56);
    const double flops = factor_flops(maxa, m.neq);
    double t_asm = 0, t_fac = 0, t_sol = 0, res = 0;
    for (auto _ : state) {
        std::vector<double> up(nwk), lo(nwk), rhs(m.neq);
        auto t0 = Clock::now();
        int lm[8];
        double s[64], fe[8];
        for (int e = 0; e < m.ne; ++e) {
            m.lm(e, lm);
            element_matrix(e, s);
            element_vector(e, fe);
            ADDSTF(up, rhs, lo, s, fe, maxa, lm, 8, 1);
        }
        t_asm = seconds_since(t0);
        t0 = Clock::now();
        UACTCL(up, lo, rhs, maxa, m.neq, 1);
        t_fac = seconds_since(t0);
        t0 = Clock::now();
        UACTCL(up, lo, rhs, maxa, m.neq, 2);
        t_sol = seconds_since(t0);
        benchmark::DoNotOptimize(rhs.data());
        state.PauseTiming();
        res = residual(m, rhs);
        state.ResumeTiming();
    }
    state.counters["NEQ"] = m.neq;
    state.counters["NWK"] = nwk;
    state.counters["assembly_s"] = t_asm;
    state.counters["factor_s"] = t_fac;
    state.counters["solve_s"] = t_sol;
    state.counters["factor_GFLOPs"] = flops / t_fac * 1e-9;
    state.counters["max_residual"] = res;
}

// Operations of SKYSYM KKK = 1 on a profile of scheme S: per term above the diagonal one inner product
// of the common height, then per column a division, a multiplication and an addition a term.
double symmetric_flops(const std::vector<int>& maxa, int nn) {
    double flops = 0.0;
    for (int n = 1; n <= nn; ++n) {
        const int h = maxa[n] - maxa[n - 1] - 1; // terms above the diagonal
        const int top = n - h;
        for (int k = top + 1; k < n; ++k)
            flops += 2.0 * std::min(k - top, maxa[k] - maxa[k - 1] - 1);
        flops += 3.0 * h;
    }
    return flops;
}

void BM_SkylineSymmetric(benchmark::State& state) {
    const Mesh m(static_cast<int>(state.range(0)));
    std::vector<int> maxa(m.neq + 1), mht(m.neq + 1);
    int nwk = 0;
    COLHTS(maxa, mht, m.id, m.nel, m.ne, 4, m.neq, nwk, 6);
    const double flops = symmetric_flops(maxa, m.neq);
    double t_fac = 0, t_serial = 0;
    std::ostringstream console;
    for (auto _ : state) {
        std::vector<double> up(nwk), rhs(m.neq);
        int lm[8];
        double s[64], st[64], sp[36], fe[8];
        for (int e = 0; e < m.ne; ++e) {
            m.lm(e, lm);
            element_matrix(e, s);
            for (int c = 0; c < 8; ++c)
                for (int r = 0; r < 8; ++r)
                    st[8 * c + r] = 0.5 * (s[8 * c + r] + s[8 * r + c]);
            element_vector(e, fe);
            PACKUT(st, sp, 8);
            ADDSKY(up, maxa, rhs, sp, fe, lm, 8, 1);
        }
        std::vector<double> serial = up;
        auto t0 = Clock::now();
        factorise_symmetric(serial, maxa, m.neq, 1, 1, console);
        t_serial = seconds_since(t0);
        t0 = Clock::now();
        SKYSYM(up, rhs, maxa, m.neq, nwk, 1, 1, console);
        t_fac = seconds_since(t0);
        SKYSYM(up, rhs, maxa, m.neq, nwk, 2, 1, console);
        benchmark::DoNotOptimize(rhs.data());
    }
    state.counters["NEQ"] = m.neq;
    state.counters["NWK"] = nwk;
    state.counters["factor_s"] = t_fac;
    state.counters["factor_GFLOPs"] = flops / t_fac * 1e-9;
    state.counters["serial_s"] = t_serial; // the one-column path that small profiles take
    state.counters["serial_GFLOPs"] = flops / t_serial * 1e-9;
}

void BM_Sparse(benchmark::State& state) {
    const Mesh m(static_cast<int>(state.range(0)));
    std::istringstream in;
    std::ostringstream out, err;
    Run run(1000, in, out, err);
    double t_asm = 0, t_sol = 0, res = 0;
    int nz = 0;
    for (auto _ : state) {
        std::vector<double> rhs(m.neq);
        auto t0 = Clock::now();
        sparse_init(run, 0);
        int lm[8];
        double s[64], fe[8];
        for (int e = 0; e < m.ne; ++e) {
            m.lm(e, lm);
            element_matrix(e, s);
            element_vector(e, fe);
            sparse_add_element(run, 8, lm, s);
            ADDVEC(rhs, fe, lm, 8);
        }
        sparse_count(run, nz);
        t_asm = seconds_since(t0);
        t0 = Clock::now();
        sparse_solve(run, rhs, m.neq);
        t_sol = seconds_since(t0);
        benchmark::DoNotOptimize(rhs.data());
        state.PauseTiming();
        res = residual(m, rhs);
        out.str({});
        state.ResumeTiming();
    }
    state.counters["NEQ"] = m.neq;
    state.counters["NZ"] = nz;
    state.counters["assembly_s"] = t_asm;
    state.counters["file_and_mumps_s"] = t_sol;
    state.counters["max_residual"] = res;
}

constexpr int kSizes[] = {5000, 20000, 50000, 100000, 200000};

void sizes(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Arg(n);
    b->Iterations(1)->Unit(benchmark::kSecond);
}

BENCHMARK(BM_Skyline)->Apply(sizes);
BENCHMARK(BM_SkylineSymmetric)->Apply(sizes);
BENCHMARK(BM_Sparse)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();
