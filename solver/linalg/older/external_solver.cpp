#include "solver/linalg/older/external_solver.h"

#include "solver/base/card_decoder.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/older/dump_files.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace vykf {

namespace {

constexpr const char* kParams = "params.txt";
constexpr const char* kResult = "RESENJE.OUT";
constexpr const char* kElementForm = "VykF_Elemental";

[[noreturn]] void refuse(const std::string& why) {
    stop_run("EXTSOL: " + why);
}

// The three lines of the parameter file, as the outside program expects them to be there.
void read_params() {
    std::ifstream in(kParams, std::ios::binary);
    if (!in)
        refuse(std::string("cannot open \"") + kParams + "\"");
    std::string value;
    for (long line = 1; line <= 3; ++line) {
        std::string text;
        if (!std::getline(in, text))
            refuse(std::string("\"") + kParams + "\" ends before line " + std::to_string(line));
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        read_list_partial(Card(text, kParams, line), value);
        value.resize(55, ' ');
    }
}

void run_program(const std::string& program) {
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(kElementForm), nullptr};
    pid_t pid = 0;
    const int err = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0)
        refuse("cannot start \"" + program + "\": " + std::strerror(err));
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            refuse("lost the program \"" + program + "\": " + std::strerror(errno));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        refuse("the program \"" + program + "\" failed (" +
               (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                  : "signal " + std::to_string(WTERMSIG(status))) +
               ")");
}

} // namespace

void EXTSOL(Run& run, std::span<double> V, int N, const std::string& PROGRAM) {
    (void)run;
    if (N < 0 || static_cast<std::size_t>(N) > V.size())
        refuse(std::to_string(N) + " values asked of a vector of " + std::to_string(V.size()));
    read_params();
    if (PROGRAM.empty())
        refuse("no outside solver program is configured; the solve is refused");
    run_program(PROGRAM);
    std::ifstream in(kResult, std::ios::binary);
    if (!in)
        refuse(std::string("cannot open \"") + kResult + "\"");
    dump::BinaryReader values(in, kResult, "EXTSOL");
    for (int i = 0; i < N; ++i)
        V[static_cast<std::size_t>(i)] = values.f64("value " + std::to_string(i + 1));
}

} // namespace vykf
