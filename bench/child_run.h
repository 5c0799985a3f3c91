#pragma once
// A benchmark run in a child process of its own, so that each starts from a fresh heap and its peak
// resident size is its own: the run's plain figures come back through a pipe.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <type_traits>

namespace bench {

// Runs `run` (returning the figures) in a child; with `quiet` the child's standard output is
// discarded. Figures whose run failed to report have status 1.
template <class Figures, class Body> Figures in_child(const Body& run, bool quiet = false) {
    static_assert(std::is_trivially_copyable_v<Figures>);
    int fd[2];
    if (pipe(fd) != 0)
        std::exit(1);
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fd[0]);
        if (quiet) {
            const int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0)
                dup2(devnull, STDOUT_FILENO);
        }
        const Figures f = run();
        if (write(fd[1], &f, sizeof f) != static_cast<ssize_t>(sizeof f))
            _exit(1);
        _exit(0);
    }
    close(fd[1]);
    Figures f;
    if (read(fd[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f))
        f.status = 1;
    close(fd[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    return f;
}

// A scratch folder named after `prefix` and the process, made the current directory.
inline std::filesystem::path enter_scratch(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    return dir;
}

// Leaves the scratch folder and removes it.
inline void leave_scratch(const std::filesystem::path& dir) {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(dir);
}

// The peak resident size of this process, in kB.
inline long peak_resident_kb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace bench
