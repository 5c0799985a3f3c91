// The semicircular-canal example as a user runs it: Tesk's example builds the model with its
// defaults (12,600 bricks) and writes the card file "Vyk.dat" as Calculation/Run does, then the
// solver runs that card file as vykf does (input phase, every step, output), in this process. The
// time is split into the input phase, the element passes with their assembly, the sparse solver's
// analysis, factorisation and solve, and the rest (clearing, the scratch file, updates, convergence
// tests, output); with the peak resident memory.
//
// Usage: canal_bench [card file]   With a card file, that file is run instead (as "Vyk.dat"). The
// run is in a scratch folder of its own, removed afterwards.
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
#include "solver/linalg/sparse_solver.h"

#include <sys/resource.h>
#include <unistd.h>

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

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path given = argc > 1 ? fs::absolute(argv[1]) : fs::path();
    const fs::path dir = fs::temp_directory_path() / ("vykf_canal_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);

    const auto t0 = clock_type::now();
    if (!given.empty()) {
        fs::copy_file(given, "Vyk.dat");
    } else {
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
    }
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
    if (given.empty())
        std::printf("model and card file (Tesk): %.2f s\n", seconds(t1 - t0));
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
    std::printf("peak resident memory %.0f MB\n", u.ru_maxrss / 1024.0);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
    return status;
}
