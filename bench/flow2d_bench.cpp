// The steady lid-driven cavity at Re = 100 on n x n meshes of 9-node elements, run as the solver
// runs a card file (input phase, step loop with the implicit 2D pass, skyline or sparse solves,
// output), one size a child process so that each reports its own peak memory, with the minimum of
// u on the vertical centre line x = 0.5 and where it lies.
//
// Usage: flow2d_bench [--sparse] [n ...]   (default 8 16 24, then larger n by 2 until the work array
// is full). --sparse sets ISPARS 1 (sparse assembler and MUMPS) on the basic data card.
// --no-stream leaves out the stream function after convergence (a solve of its own, on the sparse
// path with --sparse).
//        flow2d_bench [--sparse] --cards n   writes the card file of size n on standard output.
// --orderings (with --sparse) times MUMPS alone on each size's last matrix with every ordering.
#include "bench/child_run.h"
#include "bench/mumps_orderings.h"
#include "bench/solver_run.h"
#include "solver/base/layouts.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_dispatch.h"
#include "solver/control/mainfl.h"
#include "solver/control/time_loop.h"
#include "solver/linalg/solver_threads.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using clock_type = std::chrono::steady_clock;
double seconds(clock_type::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The card file of the cavity: unit square, lid u = 1 (lid corners at rest), no-slip walls,
// pressure 0 at (0, 0), density 1, viscosity 0.01, mixed, pressures last, EPSTR 1e-6.
std::string cavity_cards(int n, int ispars) {
    const int g = 2 * n + 1, np = g * g;
    std::ostringstream c;
    char buf[256];
    c << "C LID-DRIVEN CAVITY BENCHMARK\nLID-DRIVEN CAVITY RE 100, " << n << " X " << n << " 9-NODE\n";
    c << "    1\n";
    std::snprintf(buf, sizeof buf, "%10d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n", np, 1, 1, 1, 1, 0, 1, 0, 0, 0);
    c << buf;
    std::snprintf(buf, sizeof buf,
                  "    1    0    0   30 0.000e+00 1.000e-06    1    1    0    0%5d 0.000e+00\n", ispars);
    c << buf;
    c << "    1    0\n    1 1.000e+00\n";
    std::vector<std::pair<int, double>> lid;
    for (int j = 0; j < g; ++j)
        for (int i = 0; i < g; ++i) {
            const int k = j * g + i + 1;
            const bool wall = i == 0 || j == 0 || i == g - 1 || j == g - 1;
            const int cp = ((i % 2) || (j % 2) || (i == 0 && j == 0)) ? 1 : 0;
            std::snprintf(buf, sizeof buf, "%10d%5d%5d%5d%5d%5d %.12f %.12f 0.0\n", k, wall, wall, 1, cp, 1,
                          double(i) / (g - 1), double(j) / (g - 1));
            c << buf;
            if (j == g - 1 && i > 0 && i < g - 1)
                lid.push_back({k, 1.0});
        }
    std::snprintf(buf, sizeof buf, "%5d%10d%5d%5d%5d\n", 2, n * n, 0, 0, 0);
    c << buf;
    c << "    1    1    9 0.000e+00\n";
    auto id = [&](int i, int j) { return j * g + i + 1; };
    int e = 0;
    for (int ey = 0; ey < n; ++ey)
        for (int ex = 0; ex < n; ++ex) {
            const int i0 = 2 * ex, j0 = 2 * ey;
            std::snprintf(buf, sizeof buf, "%10d%10d%10d%10d%10d%10d\n", ++e, id(i0 + 2, j0 + 2),
                          id(i0, j0 + 2), id(i0, j0), id(i0 + 2, j0), 0);
            c << buf;
            std::snprintf(buf, sizeof buf, "%5d%5d%5d%5d%5d\n", id(i0 + 1, j0 + 2), id(i0, j0 + 1),
                          id(i0 + 1, j0), id(i0 + 2, j0 + 1), id(i0 + 1, j0 + 1));
            c << buf;
        }
    c << " 1.000e+00    0\n 0.000e+00 0.000e+00 0.000e+00 1.000e-02 0.000e+00 0.000e+00\n";
    std::snprintf(buf, sizeof buf, "%5d%5d\n", static_cast<int>(lid.size()), 0);
    c << buf;
    for (auto [k, v] : lid) {
        std::snprintf(buf, sizeof buf, "%10d%5d%5d %.6f\n", k, 1, 1, v);
        c << buf;
    }
    c << "     0.000     0.000     0.000     0.000     0.000\n";
    c << "    1    2\n    1    2\n 0.000e+00 1.000e+00\n 1.000e+09 1.000e+00\nSTOP\n";
    return c.str();
}

// What a run of the bench solves: ISPARS, and whether the stream function follows convergence.
struct Options {
    int ispars = 0;
    bool stream = true;
    bool orderings = false;
};

struct Figures {
    int status = 1; // 0 converged run, 2 work array too small, 1 other failure
    int neq = 0, nwk = 0, iterations = 0;
    double input_s = 0, pass_s = 0, step_s = 0, post_s = 0, total_s = 0;
    long peak_kb = 0;
    double min_u = 0, y_min = 0; // the least u on x = 0.5 and its y
};

// One run in this process (the child): the card file in a scratch directory, the figures out.
Figures run_size(int n, const Options& o) {
    Figures f;
    const auto dir = bench::enter_scratch("vykf_cavity_");
    std::ofstream("cavity.dat") << cavity_cards(n, o.ispars);
    std::istringstream in("cavity.dat\n\n\n");
    std::ostringstream out, err;
    vykf::Run run(vykf::kNTOT, in, out, err);
    vykf::flush_denormals_to_zero();
    vykf::ElementPasses passes = vykf::default_element_passes();
    const vykf::StepRoutine impl = passes.G2IMPL, corr = passes.G2CORR, strm = passes.STRM2D;
    passes.G2IMPL = [&](vykf::Run& r, vykf::StepData& s) {
        const auto t0 = clock_type::now();
        impl(r, s);
        f.pass_s += seconds(clock_type::now() - t0);
        ++f.iterations;
    };
    passes.G2CORR = [&](vykf::Run& r, vykf::StepData& s) {
        const auto t0 = clock_type::now();
        corr(r, s);
        f.post_s += seconds(clock_type::now() - t0);
    };
    passes.STRM2D = [&](vykf::Run& r, vykf::StepData& s) {
        if (!o.stream)
            return;
        const auto t0 = clock_type::now();
        strm(r, s);
        f.post_s += seconds(clock_type::now() - t0);
    };
    const auto t0 = clock_type::now();
    const vykf::RunStop stop = bench::run_cards(run, passes, f.input_s);
    f.status = stop.kind() == vykf::StopKind::Normal ? 0 : 1;
    f.neq = run.imodel(vykf::im::NEQF);
    f.nwk = run.imodel(vykf::im::NWKF);
    const auto t2 = clock_type::now();
    run.units.close_all();
    if (o.orderings && run.sparse_solver && !run.sparse_solver->A.empty()) {
        const std::string model = "the cavity n = " + std::to_string(n);
        bench::print_orderings(*run.sparse_solver, model.c_str(), 2, 1);
    }
    if (f.status == 0) {
        // The nodes of the centre line are column i = n of the (2n + 1) x (2n + 1) grid.
        const int g = 2 * n + 1;
        const auto gnode = run.A.reals(run.imodel(vykf::im::LGNODE), 12LL * g * g);
        f.min_u = 1e30;
        for (int j = 0; j < g; ++j) {
            const double u = gnode[vykf::gnode_at(vykf::kCurrent, vykf::kVx, j * g + n + 1)];
            if (u < f.min_u) {
                f.min_u = u;
                f.y_min = double(j) / (g - 1);
            }
        }
    }
    if (out.str().find("NO MEMORY FOR SOLVING THE PROBLEM") != std::string::npos)
        f.status = 2;
    if (f.status == 0 && out.str().find("WITHOUT MAKING CONVERGENCE") != std::string::npos)
        f.status = 1;
    f.step_s = seconds(t2 - t0) - f.input_s;
    f.total_s = seconds(t2 - t0);
    f.peak_kb = bench::peak_resident_kb();
    bench::leave_scratch(dir);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // As vykf does: the BLAS library starts without its worker threads unless a count is set.
    vykf::start_blas_alone(argv);
    std::vector<int> sizes;
    Options o;
    bool cards = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--sparse")
            o.ispars = 1;
        else if (std::string(argv[i]) == "--orderings")
            o.orderings = true;
        else if (std::string(argv[i]) == "--no-stream")
            o.stream = false;
        else if (std::string(argv[i]) == "--cards")
            cards = true;
        else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (cards) {
        for (int n : sizes)
            std::fputs(cavity_cards(n, o.ispars).c_str(), stdout);
        return 0;
    }
    const bool search = sizes.empty();
    if (search)
        sizes = {8, 16, 24};
    std::printf("%4s %8s %11s %6s %12s %12s %12s %10s %10s %9s %9s %6s\n", "n", "NEQ", "NWK", "iter",
                "s/iteration", "pass s/iter", "solve s/iter", "input s", "run s", "peak MB", "min u", "at y");
    auto report = [](int n, const Figures& f) {
        const double per = f.iterations ? (f.step_s - f.post_s) / f.iterations : 0.0;
        const double pass = f.iterations ? f.pass_s / f.iterations : 0.0;
        std::printf("%4d %8d %11d %6d %12.4f %12.4f %12.4f %10.3f %10.3f %9.1f %9.5f %6.3f  %s\n", n, f.neq,
                    f.nwk, f.iterations, per, pass, per - pass, f.input_s, f.total_s, f.peak_kb / 1024.0,
                    f.min_u, f.y_min,
                    f.status == 0   ? ""
                    : f.status == 2 ? "does not fit the work array"
                                    : "FAILED");
        std::fflush(stdout);
    };
    int last = 0;
    for (int n : sizes) {
        const Figures f = bench::in_child<Figures>([&] { return run_size(n, o); });
        report(n, f);
        if (f.status == 0)
            last = n;
    }
    if (search) {
        for (int n = 26;; n += 2) {
            const Figures f = bench::in_child<Figures>([&] { return run_size(n, o); });
            report(n, f);
            if (f.status != 0)
                break;
            last = n;
        }
        std::printf("largest n that fits the work array of %d words: %d\n", vykf::kNTOT, last);
    }
    return 0;
}
