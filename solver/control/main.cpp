// vykf: finite element analysis of incompressible viscous flow with heat transfer.
// The program takes no command-line arguments; it asks for its files on the console.
#include "solver/base/console_stream.h"
#include "solver/base/interrupted_run.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/mainfl.h"
#include "solver/linalg/solver_threads.h"

#include <csignal>
#include <exception>
#include <iostream>
#include <memory>

int main(int, char** argv) {
    vykf::start_blas_alone(argv);
    vykf::flush_denormals_to_zero();
    // A file-size limit then makes a write fail, which the run reports, instead of killing it.
    std::signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    // Each console line reaches the terminal, file or pipe as soon as it is complete.
    vykf::LineBufferedOutput console(1);
    std::streambuf* const standard = std::cout.rdbuf(&console);
    vykf::install_interrupt_handlers();
    std::unique_ptr<vykf::Run> run;
    int status = 1;
    try {
        run = std::make_unique<vykf::Run>(vykf::kNTOT, std::cin, std::cout, std::cerr);
        vykf::MAINFL(*run);
    } catch (const vykf::RunStop& stop) {
        if (!stop.message().empty()) {
            std::cerr << stop.message() << '\n';
            // The listing keeps the reason as well, after everything already written to it.
            if (!stop.on_listing() && run && run->units.is_open(vykf::kListingUnit))
                run->units.out(vykf::kListingUnit) << stop.message() << '\n';
        }
        status = stop.exit_status();
    } catch (const std::bad_alloc&) {
        std::cerr << "*** NOT ENOUGH MEMORY FOR THE WORK ARRAY\n";
    } catch (const std::exception& e) {
        std::cerr << "*** INTERNAL ERROR: " << e.what() << '\n';
    }
    if (run) {
        run->units.close_all();
        // A file that could not be written whole is a failed run, whatever the run's own end.
        for (const std::string& name : run->units.write_failures()) {
            std::cerr << vykf::write_failure_message(name) << '\n';
            status = 1;
        }
    }
    std::cout.flush();
    run.reset();
    std::cout.rdbuf(standard);
    return status;
}
