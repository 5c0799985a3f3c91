#include "solver/linalg/solver_threads.h"

#include <dlfcn.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace vykf {

namespace {

// The "procs_running" count of /proc/stat (runnable threads of the whole machine, the caller
// included), or -1 when it cannot be read.
int procs_running() {
    std::FILE* f = std::fopen("/proc/stat", "r");
    if (!f)
        return -1;
    char line[256];
    int n = -1;
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, "procs_running ", 14) == 0) {
            n = std::atoi(line + 14);
            break;
        }
    }
    std::fclose(f);
    return n;
}

int usable_cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

int env_threads(const char* name) {
    const char* env = std::getenv(name);
    if (!env)
        return 0;
    char* end = nullptr;
    const long n = std::strtol(env, &end, 10);
    return end != env && n > 0 ? static_cast<int>(std::min<long>(n, 256)) : 0;
}

namespace {

// The last full look at the load and when it was taken: the factorisations of one Newton iteration
// after another, a few tens of milliseconds apart, take it again instead of sleeping for a new one.
constexpr auto kLoadLookKept = std::chrono::milliseconds(100);
std::mutex g_look_mutex;
std::chrono::steady_clock::time_point g_look_time;
int g_look_idle = 0;

} // namespace

int idle_cores(int samples) {
    samples = std::max(samples, 1);
    const auto now = std::chrono::steady_clock::now();
    if (samples > 1) {
        const std::lock_guard lock(g_look_mutex);
        if (g_look_idle > 0 && now - g_look_time < kLoadLookKept)
            return g_look_idle;
    }
    const int idle = look_at_idle_cores(samples);
    if (samples > 1) {
        const std::lock_guard lock(g_look_mutex);
        g_look_time = std::chrono::steady_clock::now();
        g_look_idle = idle;
    }
    return idle;
}

int look_at_idle_cores(int samples) {
    const int cores = usable_cores();
    samples = std::max(samples, 1);
    int sum = 0, got = 0;
    for (int k = 0; k < samples; ++k) {
        if (k > 0) {
            // Waited for on the core, not asleep: on a busy machine a thread that sleeps gives its
            // core away and waits for it again at every look.
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(500);
            while (std::chrono::steady_clock::now() < until) {
            }
        }
        const int n = procs_running();
        if (n < 1)
            continue;
        sum += n - 1; // less the calling thread
        ++got;
    }
    if (got == 0)
        return cores;
    const int busy = (sum + got / 2) / got;
    return std::clamp(cores - busy, 1, cores);
}

int factorisation_threads(int samples) {
    if (const int n = env_threads("OMP_NUM_THREADS"))
        return n;
    return std::min(idle_cores(samples), kMaxSolverThreads);
}

int set_blas_threads() {
    if (env_threads("OPENBLAS_NUM_THREADS") || env_threads("OMP_NUM_THREADS"))
        return 0;
    using set_fn = void (*)(int);
    static const auto set = reinterpret_cast<set_fn>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"));
    if (!set)
        return 0;
    const int n = factorisation_threads();
    set(n);
    return n;
}

namespace {
constexpr const char* kStartedAlone = "VYKF_BLAS_STARTED_ALONE";

// True when the mapping of this process that holds this function's code is the file `path`.
bool holds_this_code(const char* path) {
    struct stat want {};
    if (stat(path, &want) != 0)
        return false;
    const auto here = reinterpret_cast<std::uintptr_t>(&holds_this_code);
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return false;
    char line[4096 + 256];
    bool same = false;
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0, offset = 0, inode = 0;
        unsigned major = 0, minor = 0;
        char perms[8] = {};
        if (std::sscanf(line, "%lx-%lx %7s %lx %x:%x %lu", &from, &to, perms, &offset, &major, &minor,
                        &inode) != 7)
            continue;
        if (here < from || here >= to)
            continue;
        same = inode == want.st_ino && makedev(major, minor) == want.st_dev;
        break;
    }
    std::fclose(maps);
    return same;
}
} // namespace

void start_blas_alone(char** argv) {
    if (std::getenv(kStartedAlone)) {
        // The second image: the thread count was set here, not by the user.
        unsetenv("OPENBLAS_NUM_THREADS");
        unsetenv(kStartedAlone);
        return;
    }
    if (!argv || !argv[0] || std::getenv("OPENBLAS_NUM_THREADS") || std::getenv("OMP_NUM_THREADS"))
        return;
    if (setenv("OPENBLAS_NUM_THREADS", "1", 1) != 0 || setenv(kStartedAlone, "1", 1) != 0) {
        unsetenv("OPENBLAS_NUM_THREADS");
        unsetenv(kStartedAlone);
        return;
    }
    // By its own path, so that the process keeps the program's name; only when that file is the one
    // this code was loaded from (not a loader or tool that started the program).
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        self[n] = '\0';
        if (holds_this_code(self))
            execv(self, argv);
    }
    // Not run again: go on with the library's own threads.
    unsetenv("OPENBLAS_NUM_THREADS");
    unsetenv(kStartedAlone);
}

} // namespace vykf
