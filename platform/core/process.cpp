#include "platform/core/process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return argv;
}

} // namespace

bool RunAndWait(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    std::vector<char*> argv = ArgumentVector(args);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}

bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> args = arguments;
    std::vector<char*> argv = ArgumentVector(args);
    // A short-lived intermediate process starts the program and ends at once, so the program is
    // adopted by the system and never waited for here.
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    const pid_t middle = fork();
    if (middle < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return false;
    }
    if (middle == 0) {
        close(pipeFds[0]);
        pid_t pid = 0;
        const char started = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
        [[maybe_unused]] const ssize_t n = write(pipeFds[1], &started, 1);
        _exit(0);
    }
    close(pipeFds[1]);
    char started = 0;
    const bool answered = read(pipeFds[0], &started, 1) == 1;
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    return answered && started;
}

} // namespace platform
