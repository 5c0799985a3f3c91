#pragma once
// Runs the built solver as a user does: in a folder of its own, its answers on standard input, its
// console and error streams kept in files, optionally under a file-size limit.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/solver/text_files.h"

namespace vykf::testing_support {

struct ProcessRun {
    int status = -1; // exit status, or -1 when the program did not exit (a signal)
    int signal = 0;  // the signal that ended it, 0 when it exited
    std::string console, errors;
};

// Runs `program` in `dir` with `answers` on its standard input; console.txt and errors.txt in dir
// keep its output streams. A file_size_limit above 0 limits every file it writes to that many
// bytes (as `ulimit -f` does).
inline ProcessRun run_program_in(const std::filesystem::path& dir, const std::string& program,
                                 const std::string& answers, long file_size_limit = 0);

// Starts `program` in `dir` with the descriptors `in`, `out` and `err` as its standard streams and
// returns its process id without waiting for it; `in_child` runs in the new process just before the
// program starts (to set its environment, say). Descriptors the caller opens for it should be
// close-on-exec (pipe2 with O_CLOEXEC), so the program does not hold, say, the writing end of its own
// input pipe; the caller closes its copies when they are no longer needed.
template <class InChild>
pid_t spawn_program(const std::filesystem::path& dir, const std::string& program, int in, int out, int err,
                    InChild in_child) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0)
            ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        in_child();
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

inline pid_t spawn_program(const std::filesystem::path& dir, const std::string& program, int in, int out,
                           int err) {
    return spawn_program(dir, program, in, out, err, [] {});
}

// Opens `path` close-on-exec for the standard stream of a program: reading for its input, else
// writing (created or emptied).
inline int open_stream_file(const std::filesystem::path& path, bool input) {
    return input ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC)
                 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
}

// Starts `program` as run_program_in does and returns its process id without waiting for it; a
// `tag` is added to the names of the answers, console and error files, so runs that share a
// folder keep theirs apart.
inline pid_t start_program_in(const std::filesystem::path& dir, const std::string& program,
                              const std::string& answers, long file_size_limit = 0,
                              const std::string& tag = {}) {
    std::ofstream(dir / ("answers" + tag + ".txt"), std::ios::binary) << answers;
    const int fin = open_stream_file(dir / ("answers" + tag + ".txt"), true);
    const int fout = open_stream_file(dir / ("console" + tag + ".txt"), false);
    const int ferr = open_stream_file(dir / ("errors" + tag + ".txt"), false);
    const pid_t pid = spawn_program(dir, program, fin, fout, ferr, [file_size_limit] {
        // The program is started as a shell would start it: with the default action of SIGXFSZ.
        std::signal(SIGXFSZ, SIG_DFL);
        if (file_size_limit > 0) {
            const rlimit limit{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    for (int fd : {fin, fout, ferr})
        if (fd >= 0)
            ::close(fd);
    return pid;
}

// Waits for a program started by start_program_in and collects its status and streams.
inline ProcessRun wait_program_in(const std::filesystem::path& dir, pid_t pid, const std::string& tag = {}) {
    ProcessRun r;
    int st = 0;
    if (pid > 0 && ::waitpid(pid, &st, 0) == pid) {
        if (WIFEXITED(st))
            r.status = WEXITSTATUS(st);
        else if (WIFSIGNALED(st))
            r.signal = WTERMSIG(st);
    }
    r.console = read_file(dir / ("console" + tag + ".txt"));
    r.errors = read_file(dir / ("errors" + tag + ".txt"));
    return r;
}

inline ProcessRun run_program_in(const std::filesystem::path& dir, const std::string& program,
                                 const std::string& answers, long file_size_limit) {
    return wait_program_in(dir, start_program_in(dir, program, answers, file_size_limit));
}

} // namespace vykf::testing_support
