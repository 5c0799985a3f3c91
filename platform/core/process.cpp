#include "platform/core/process.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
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

namespace {

// Cuts the program's output into lines: a line feed, a carriage return or both end a line.
class LineSplitter {
public:
    explicit LineSplitter(const std::function<void(const std::string&)>& onLine) : m_onLine(onLine) {}
    void Feed(const char* text, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text[i];
            if (c == '\n' && m_afterReturn) {
                m_afterReturn = false;
                continue;
            }
            m_afterReturn = c == '\r';
            if (c == '\n' || c == '\r')
                Emit();
            else
                m_line += c;
        }
    }
    // The last line, when the output did not end with a line end.
    void Finish() {
        if (!m_line.empty())
            Emit();
    }

private:
    void Emit() {
        if (m_onLine)
            m_onLine(m_line);
        m_line.clear();
    }
    const std::function<void(const std::string&)>& m_onLine;
    std::string m_line;
    bool m_afterReturn = false;
};

// Stops the process group: asked first, forced when it has not ended within two seconds.
void StopGroup(pid_t pid, int& status) {
    kill(-pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(-pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

ProcessResult RunAndWatch(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory, const std::function<void(const std::string&)>& onLine,
                          const std::function<bool()>& keepGoing) {
    ProcessResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    // A process group of its own, so that stopping it reaches what it started; the signals the
    // caller may ignore or block are back to their defaults there.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD})
        sigaddset(&defaults, sig);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<std::string> args = arguments;
    std::vector<char*> argv = ArgumentVector(args);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return result;
    }
    result.started = true;

    LineSplitter lines(onLine);
    int status = 0;
    bool ended = false, open = true;
    char buffer[4096];
    while (!ended) {
        if (open) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 50) > 0) {
                const ssize_t n = read(fds[0], buffer, sizeof buffer);
                if (n > 0)
                    lines.Feed(buffer, static_cast<std::size_t>(n));
                else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    open = false;
                }
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            ended = true;
        } else if (keepGoing && !keepGoing()) {
            StopGroup(pid, status);
            result.stopped = true;
            ended = true;
        }
    }
    // What the program wrote last and is still in the pipe; a program it left running does not keep
    // the caller waiting.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    for (ssize_t n; open && (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        lines.Feed(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    lines.Finish();
    if (WIFEXITED(status)) {
        result.exited = true;
        result.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

} // namespace platform
