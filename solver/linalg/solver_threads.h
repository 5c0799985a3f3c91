#pragma once
// Thread counts of the factorisations. A thread is a speed-up only while a core is free for it: on a
// busy machine a thread that is not running holds up the others, and a run with many threads
// becomes slower than one with a single thread. So, unless OMP_NUM_THREADS (or, for the BLAS,
// OPENBLAS_NUM_THREADS) fixes the count, each factorisation takes as many threads as there are
// cores idle at its start, at most kMaxSolverThreads.

namespace vykf {

// More threads than this buy little in the factorisations of the solver's models.
inline constexpr int kMaxSolverThreads = 8;

// The positive number the environment variable `name` holds, else 0.
int env_threads(const char* name);

// The cores this process may run on that no other runnable thread of the machine occupies
// (the mean of `samples` looks, half a millisecond apart), counting the calling thread's own core as
// idle; at least 1. A count of several looks taken less than 100 ms before is given again.
int idle_cores(int samples = 8);
// The same, always from new looks.
int look_at_idle_cores(int samples);

// Threads for a factorisation: OMP_NUM_THREADS when it is set, otherwise the idle cores (from
// `samples` looks), at most kMaxSolverThreads. Work of a few milliseconds takes a single look.
int factorisation_threads(int samples = 8);

// Sets the BLAS thread count (OpenBLAS's, looked up at run time; other BLAS libraries are left
// alone) to factorisation_threads(), unless OPENBLAS_NUM_THREADS or OMP_NUM_THREADS is set, which
// the library then follows itself. The count set, or 0 when none was.
int set_blas_threads();

// OpenBLAS starts a worker thread for every core as it loads, unless OPENBLAS_NUM_THREADS or
// OMP_NUM_THREADS gives a count, and those workers spin before they sleep: about 1.4 CPU seconds at
// every start on 15 cores, taken from the machine's other work and from the run. Called first in
// main: when neither variable is set, the program runs itself again in the same process
// (its own file, the same arguments) with OPENBLAS_NUM_THREADS=1, so that the library starts
// alone; in the new image the variable is removed again, so the environment is the user's and
// set_blas_threads gives each factorisation the threads it can use. Returns in the image that goes
// on (the first one too, if it cannot run itself again).
void start_blas_alone(char** argv);
} // namespace vykf
