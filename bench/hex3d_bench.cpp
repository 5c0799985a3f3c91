// The 8-node brick pass on a square duct: Navier-Stokes in the penalty formulation, flow only,
// parabolic-like inflow, no-slip walls, free outflow, Newton iterations. Per size and path: time of
// one iteration, of the element pass with its assembly, of the linear solve, and the peak memory.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <sys/resource.h>

#include "bench/mumps_orderings.h"
#include "fixtures/solver/brick_model.h"

namespace {

using vykf::testing_support::BrickModel;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Duct 0 <= x <= nx/4, cross-section 3 x 3 (ny = nz elements across); inflow at x = 0.
struct Duct {
    BrickModel m;
    Duct(int nx, int ny, int ispars) : m(nx, ny, ny, nx / 4.0, 3.0, 3.0) {
        m.GUSM = 1.0;
        m.AMI = 0.05;
        m.PENALT = 1e6;
        m.run.ISPARS = ispars;
        for (int n = 1; n <= m.NP; ++n) {
            const double y = m.y(n), z = m.z(n);
            const bool wall = y == 0.0 || y == 3.0 || z == 0.0 || z == 3.0;
            if (wall || m.x(n) == 0.0) {
                const double u = wall ? 0.0 : (y * (3.0 - y)) * (z * (3.0 - z)) / 5.0625;
                m.fix(n, 1, u, !wall);
                m.fix(n, 2, 0.0, !wall);
                m.fix(n, 3, 0.0, !wall);
            }
        }
        m.number();
    }
};

long peak_kib() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// One Newton iteration a benchmark iteration, the pass and the solve timed apart.
void run(benchmark::State& state, int ispars) {
    vykf::testing_support::ScratchDir dir;
    Duct d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), ispars);
    BrickModel& m = d.m;
    double pass = 0.0, solve = 0.0;
    int count = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        std::fill(m.RHS.begin(), m.RHS.end(), 0.0);
        std::fill(m.V3AUX.begin(), m.V3AUX.end(), 0.0);
        std::fill(m.SKYUP.begin(), m.SKYUP.end(), 0.0);
        std::fill(m.SKYLO.begin(), m.SKYLO.end(), 0.0);
        vykf::ElementGroupArgs a = m.args();
        vykf::G3HEX8(m.run, a);
        const auto t1 = Clock::now();
        if (ispars == 1) {
            // The instance kept from one iteration to the next, as the step driver keeps it.
            if (!m.run.sparse_solver)
                m.run.sparse_solver = std::make_shared<vykf::SparseSolver>();
            vykf::sparse_solve(m.run, *m.run.sparse_solver, m.RHS, m.NEQ);
        } else {
            vykf::UACTCL(m.SKYUP, m.SKYLO, m.RHS, m.MAXA, m.NEQ, 1);
            vykf::UACTCL(m.SKYUP, m.SKYLO, m.RHS, m.MAXA, m.NEQ, 2);
        }
        const auto t2 = Clock::now();
        for (int n = 1; n <= m.NP; ++n)
            for (int k = 1; k <= 3; ++k)
                if (const int q = m.id(k, n); q > 0)
                    m.value(2, k, n) += m.RHS[q - 1];
        ++m.ITER;
        pass += seconds(t0, t1);
        solve += seconds(t1, t2);
        ++count;
    }
    state.counters["bricks"] = m.NET;
    state.counters["NEQ"] = m.NEQ;
    state.counters["NWK"] = ispars == 1 ? 0 : m.NWK;
    state.counters["pass_s"] = pass / count;
    state.counters["solve_s"] = solve / count;
    state.counters["peak_MiB"] = peak_kib() / 1024.0;
}

void BM_BrickSkyline(benchmark::State& state) {
    run(state, 0);
}
void BM_BrickSparse(benchmark::State& state) {
    run(state, 1);
}

// MUMPS alone on the duct's matrix of the first Newton iteration, with every ordering.
void BM_BrickOrderings(benchmark::State& state) {
    vykf::testing_support::ScratchDir dir;
    Duct d(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 1);
    BrickModel& m = d.m;
    vykf::ElementGroupArgs a = m.args();
    vykf::G3HEX8(m.run, a);
    m.run.sparse_solver = std::make_shared<vykf::SparseSolver>();
    vykf::sparse_solve(m.run, *m.run.sparse_solver, m.RHS, m.NEQ);
    for (auto _ : state)
        bench::print_orderings(*m.run.sparse_solver, "the brick duct", 2, 1);
}

// Skyline where the profile fits in the work array (12.5 million doubles for both halves).
BENCHMARK(BM_BrickSkyline)->Args({40, 8})->Args({48, 10})->Unit(benchmark::kSecond)->Iterations(3);
// Up to the size of the semicircular-canal example, 12,600 bricks.
BENCHMARK(BM_BrickSparse)
    ->Args({40, 8})
    ->Args({60, 10})
    ->Args({56, 15})
    ->Unit(benchmark::kSecond)
    ->Iterations(3);
BENCHMARK(BM_BrickOrderings)->Args({56, 15})->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
