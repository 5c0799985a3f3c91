// The semicircular-canal example as a user runs it: Tesk's example builds the model with its
// defaults (12,600 bricks) and writes the card file "Vyk.dat" as Calculation/Run does, then the
// solver runs that card file as vykf does (input phase, every step, output), in a process of its
// own. The time is split into the input phase, the element passes with their assembly, the sparse
// solver's analysis, factorisation and solve, and the rest (clearing, the scratch file, updates,
// convergence tests, output); with the peak resident memory. After the run the same process times
// four factorisations of the run's last matrix by MUMPS alone on one BLAS thread with the solver's
// ordering.
//
// The run is made eight times, side by side: with the default thread settings and with
// OMP_NUM_THREADS = OPENBLAS_NUM_THREADS = 1 (twice each, in the order default, one, one, default;
// --rounds K repeats that cycle K times), with a summary of the medians and CPU times,
// on the machine as it is and while one busy process a core (started and stopped here) keeps every
// core loaded. Then MUMPS alone on the matrix with every
// ordering (ICNTL(7)) the library offers.
//
// Usage: canal_bench [--once | --orderings | --rounds K] [card file]   With a card file, that file is run
// instead (as "Vyk.dat"); --once makes one run with the settings of the environment, --orderings only the run
// on one thread followed by MUMPS alone with every ordering. Each run is in a scratch folder of its own,
// removed afterwards.
#include "bench/mumps_orderings.h"
#include "bench/solver_run.h"
#include "gui/document/tesk_doc.h"
#include "gui/examples/canal.h"
#include "platform/core/messages.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_dispatch.h"
#include "solver/control/mainfl.h"
#include "solver/control/time_loop.h"
#include "solver/linalg/solver_threads.h"
#include "solver/linalg/sparse_solver.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <vector>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using clock_type = std::chrono::steady_clock;
double seconds(clock_type::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Messages of the model building go to the standard error stream; every box is answered OK.
struct PrintingSink : platform::MessageSink {
    int Show(const CString& text, const CString&, UINT) override {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(text));
        return IDOK;
    }
};

// The busy processes of the loaded runs: one a core, each spinning until it is killed.
struct BusyLoad {
    std::vector<pid_t> pids;
    explicit BusyLoad(int n) {
        for (int k = 0; k < n; ++k) {
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL); // ends with the bench, however it ends
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (pid > 0)
                pids.push_back(pid);
        }
        ::sleep(2); // the load average and the scheduler see the load before the run starts
    }
    ~BusyLoad() {
        for (pid_t pid : pids)
            kill(pid, SIGKILL);
        for (pid_t pid : pids)
            waitpid(pid, nullptr, 0);
    }
};

std::string load_average() {
    std::ifstream in("/proc/loadavg");
    std::string a;
    in >> a;
    return a;
}

// One solver run of `cards` in a scratch folder of its own, with its figures; then MUMPS alone on its
// last matrix (every ordering when `orderings`).
int run_once(const std::filesystem::path& cards, bool orderings) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vykf_canal_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);
    fs::copy_file(cards, "Vyk.dat");
    rusage u0{};
    getrusage(RUSAGE_SELF, &u0);
    const auto t1 = clock_type::now();
    std::istringstream in("Vyk.dat\n\n\n");
    std::ostringstream out, err;
    vykf::Run run(vykf::kNTOT, in, out, err);
    vykf::flush_denormals_to_zero();
    vykf::ElementPasses passes = vykf::default_element_passes();
    double pass_s = 0.0;
    int passes_run = 0;
    for (vykf::StepRoutine* r : {&passes.G3TETR, &passes.G3SPLT, &passes.G3TETP, &passes.G3HEX8,
                                 &passes.G3SPL4, &passes.G3ALE, &passes.G3EXIM}) {
        if (!*r)
            continue;
        *r = [inner = *r, &pass_s, &passes_run](vykf::Run& rr, vykf::StepData& s) {
            const auto start = clock_type::now();
            inner(rr, s);
            pass_s += seconds(clock_type::now() - start);
            ++passes_run;
        };
    }
    double input_s = 0.0;
    const vykf::RunStop stop = bench::run_cards(run, passes, input_s);
    const int status = stop.kind() == vykf::StopKind::Normal ? 0 : 1;
    if (status != 0)
        std::fprintf(stderr, "the run stopped: %s\n", stop.message().c_str());
    const auto t3 = clock_type::now();
    run.units.close_all();
    const double total = seconds(t3 - t1);
    const vykf::SparseSolver* mumps = run.sparse_solver.get();
    const double an = mumps ? mumps->analysis_s : 0.0, fa = mumps ? mumps->factorisation_s : 0.0,
                 so = mumps ? mumps->solve_s : 0.0;
    const std::string console = out.str();
    auto count = [&console](const std::string& what) {
        int n = 0;
        for (auto at = console.find(what); at != std::string::npos; at = console.find(what, at + 1))
            ++n;
        return n;
    };
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto cpu = [](const rusage& r) {
        return r.ru_utime.tv_sec + r.ru_stime.tv_sec + 1e-6 * (r.ru_utime.tv_usec + r.ru_stime.tv_usec);
    };
    const double cpu_s = cpu(u) - cpu(u0);
    std::printf("equations NEQF %d, element passes %d, analyses %d, factorisations %d%s\n",
                run.imodel(vykf::im::NEQF), passes_run, count(" Starting analysis..."),
                count(" Starting factorization..."), status == 0 ? "" : "  (RUN FAILED)");
    std::printf("%-34s %8s\n", "solver run", "s");
    std::printf("%-34s %8.2f\n", "input phase", input_s);
    std::printf("%-34s %8.2f\n", "element passes with assembly", pass_s);
    std::printf("%-34s %8.2f\n", "MUMPS analysis", an);
    std::printf("%-34s %8.2f\n", "MUMPS factorisation", fa);
    std::printf("%-34s %8.2f\n", "MUMPS solve", so);
    std::printf("%-34s %8.2f\n", "other (file, updates, output)", total - input_s - pass_s - an - fa - so);
    std::printf("%-34s %8.2f\n", "whole solver run", total);
    std::printf("%-34s %8.2f\n", "CPU time of the run (all threads)", cpu_s);
    std::printf("peak resident memory %.0f MB\n", u.ru_maxrss / 1024.0);
    double alone_s = 0.0;
    if (mumps && !mumps->A.empty()) {
        bench::blas_threads(1);
        const bench::OrderingTime alone = bench::time_ordering(*mumps, mumps->ICNTL(7), 4);
        std::printf("MUMPS alone, ICNTL(7) %d (%s), one BLAS thread: analysis %.2f s, 4 factorisations %.2f s"
                    "; the run is %.2f times those four\n",
                    mumps->ICNTL(7), bench::ordering_name(alone.used), alone.analysis_s,
                    alone.factorisations_s, total / alone.factorisations_s);
        if (orderings)
            bench::print_orderings(*mumps, "the canal", 2, 1);
        alone_s = alone.factorisations_s;
    }
    if (const char* report = std::getenv("CANAL_BENCH_REPORT"))
        std::ofstream(report) << total << ' ' << cpu_s << ' ' << alone_s << '\n';
    std::fflush(stdout);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return status;
}

// What a child reports of its solver run: wall and CPU seconds, four single-thread factorisations
// of its matrix by MUMPS alone.
struct Figures {
    double wall = 0.0, cpu = 0.0, alone = 0.0;
};

// Runs this program on `cards` in a child process (`--run`), with OMP_NUM_THREADS and
// OPENBLAS_NUM_THREADS 1 when `one_thread`; its figures go to `figures` when given.
int spawn(const std::filesystem::path& cards, bool one_thread, bool orderings, Figures* figures = nullptr) {
    std::fflush(stdout);
    const std::string report =
        (std::filesystem::temp_directory_path() / ("vykf_canal_report_" + std::to_string(::getpid())))
            .string();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("CANAL_BENCH_REPORT", report.c_str(), 1);
        if (one_thread) {
            setenv("OMP_NUM_THREADS", "1", 1);
            setenv("OPENBLAS_NUM_THREADS", "1", 1);
        }
        std::vector<std::string> args = {"canal_bench", "--run", cards.string()};
        if (orderings)
            args.emplace_back("--orderings");
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    if (figures) {
        std::ifstream in(report);
        in >> figures->wall >> figures->cpu >> figures->alone;
    }
    std::filesystem::remove(report);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 1;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// The runs of one machine state, default and one thread side by side.
void summary(const char* state, const std::vector<Figures>& def, const std::vector<Figures>& one) {
    auto col = [](const std::vector<Figures>& f, double Figures::*m) {
        std::vector<double> v;
        for (const Figures& x : f)
            v.push_back(x.*m);
        return v;
    };
    std::printf("\n== %s: whole solver run (s), default threads:", state);
    for (const Figures& f : def)
        std::printf(" %.2f", f.wall);
    std::printf("; one thread:");
    for (const Figures& f : one)
        std::printf(" %.2f", f.wall);
    const double md = median(col(def, &Figures::wall)), mo = median(col(one, &Figures::wall));
    std::printf(
        "\n   median %.2f against %.2f: default / one thread = %.2f; CPU median %.2f against %.2f s\n", md,
        mo, mo > 0 ? md / mo : 0.0, median(col(def, &Figures::cpu)), median(col(one, &Figures::cpu)));
    std::printf("   default run / four single-thread factorisations by MUMPS alone: median %.2f\n", [&] {
        std::vector<double> r;
        for (const Figures& f : def)
            if (f.alone > 0)
                r.push_back(f.wall / f.alone);
        return median(r);
    }());
}

} // namespace

int main(int argc, char** argv) {
    // As vykf does: the BLAS library starts without its worker threads unless a count is set.
    vykf::start_blas_alone(argv);
    namespace fs = std::filesystem;
    bool once = false, child = false, orderings = false;
    int rounds = 2; // cycles of default, one, one, default a machine state
    fs::path given;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--once")
            once = true;
        else if (a == "--run")
            child = true;
        else if (a == "--orderings")
            orderings = true;
        else if (a == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            given = fs::absolute(a);
    }
    if (child)
        return run_once(given, orderings);

    const fs::path dir = fs::temp_directory_path() / ("vykf_canal_cards_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path cards = dir / "Vyk.dat";
    if (!given.empty()) {
        fs::copy_file(given, cards);
    } else {
        const auto t0 = clock_type::now();
        fs::current_path(dir);
        PrintingSink sink;
        platform::ScopedMessageSink quiet(sink);
        CTeskDoc doc;
        doc.OnNewDocument();
        CSCC canal;
        canal.AttachDocument(&doc);
        canal.Generate();
        if (doc.ExportFluidInput("Vyk.dat") != -1) {
            std::fprintf(stderr, "the card file could not be written\n");
            return 1;
        }
        std::printf("model and card file (Tesk): %.2f s\n", seconds(clock_type::now() - t0));
        fs::current_path(fs::temp_directory_path());
    }
    int status = 0;
    if (orderings) {
        std::printf("-- MUMPS alone, load average %s\n", load_average().c_str());
        status = spawn(cards, true, true);
    } else if (once) {
        std::printf("-- one run, settings of the environment, load average %s\n", load_average().c_str());
        status = spawn(cards, false, false);
    } else {
        const int cores = static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
        for (bool loaded : {false, true}) {
            std::unique_ptr<BusyLoad> load;
            if (loaded)
                load = std::make_unique<BusyLoad>(cores);
            // Default, one thread, one thread, default: a drift of the machine's load during the
            // four runs favours neither.
            std::vector<Figures> def, single;
            for (int round = 0; round < rounds; ++round)
                for (bool one : {false, true, true, false}) {
                    std::printf("\n-- %s, %s, load average %s\n",
                                loaded ? "every core busy" : "machine as it is",
                                one ? "OMP_NUM_THREADS = OPENBLAS_NUM_THREADS = 1" : "default threads",
                                load_average().c_str());
                    Figures f;
                    status |= spawn(cards, one, false, &f);
                    (one ? single : def).push_back(f);
                }
            summary(loaded ? "every core busy" : "machine as it is", def, single);
        }
        std::printf("\n-- MUMPS alone, load average %s\n", load_average().c_str());
        status |= spawn(cards, true, true);
    }
    fs::remove_all(dir);
    return status;
}
