#include "solver/base/interrupted_run.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace vykf {

namespace {

constexpr int kSlots = 32;
constexpr std::size_t kPathBytes = 4096;

// Fixed slots, so the handler touches no heap and calls only async-signal-safe functions.
char g_paths[kSlots][kPathBytes];
volatile std::sig_atomic_t g_used[kSlots];

void say(const char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0) {
        const ssize_t w = ::write(2, text, n);
        if (w <= 0)
            return;
        text += w;
        n -= static_cast<std::size_t>(w);
    }
}

extern "C" void on_interrupt(int sig) {
    for (int k = 0; k < kSlots; ++k)
        if (g_used[k])
            ::unlink(g_paths[k]);
    say("\n*** THE RUN WAS INTERRUPTED BY ");
    say(sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "SIGHUP");
    say(": THE FILES IT WAS WRITING ARE REMOVED; FILES OF THE SAME NAMES FROM EARLIER RUNS ARE KEPT\n");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

} // namespace

void install_interrupt_handlers() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction sa {};
        sa.sa_handler = on_interrupt;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
    }
}

void register_partial_file(const std::string& path) {
    if (path.size() >= kPathBytes)
        return;
    for (int k = 0; k < kSlots; ++k)
        if (!g_used[k]) {
            std::memcpy(g_paths[k], path.c_str(), path.size() + 1);
            g_used[k] = 1;
            return;
        }
}

void forget_partial_file(const std::string& path) {
    for (int k = 0; k < kSlots; ++k)
        if (g_used[k] && path == g_paths[k]) {
            g_used[k] = 0;
            return;
        }
}

} // namespace vykf
