#pragma once
// MUMPS alone on a matrix the solver assembled (the triplets its sparse-solver instance holds after a
// run): for each fill-reducing ordering (ICNTL(7)) the library is asked for, the ordering it used
// (INFOG(7)), the seconds of the analysis and of each factorisation on one BLAS thread, and the
// floating-point operations of the factorisation (RINFOG(3)). Other controls as the solver sets them.
#include "solver/linalg/sparse_solver.h"

#include <dlfcn.h>
#include <dmumps_c.h>
#include <mpi.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace bench {

struct OrderingTime {
    int asked = 0, used = 0; // ICNTL(7) and INFOG(7)
    double analysis_s = 0.0, best_factorisation_s = 0.0, factorisations_s = 0.0, flops = 0.0;
    int status = 0; // INFO(1) of the last call
};

// The BLAS thread count, when the BLAS is OpenBLAS (looked up at run time, so any BLAS links).
inline void blas_threads(int n) {
    using set_fn = void (*)(int);
    if (auto set = reinterpret_cast<set_fn>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads")))
        set(n);
}

// Analysis and `factorisations` factorisations of the matrix in `s` with ordering `ordering`.
inline OrderingTime time_ordering(const vykf::SparseSolver& s, int ordering, int factorisations) {
    using clock = std::chrono::steady_clock;
    OrderingTime t;
    t.asked = ordering;
    int argc = 0;
    char** argv = nullptr;
    MPI_Init(&argc, &argv);
    DMUMPS_STRUC_C id;
    std::memset(&id, 0, sizeof id);
    id.comm_fortran = 9;
    id.sym = 0;
    id.par = 1;
    id.job = -1;
    dmumps_c(&id);
    std::vector<int> irn = s.IRN, jcn = s.JCN;
    std::vector<double> a = s.A;
    id.n = s.N();
    id.nz = static_cast<int>(a.size());
    id.nnz = static_cast<int>(a.size());
    id.irn = irn.data();
    id.jcn = jcn.data();
    id.a = a.data();
    id.icntl[1 - 1] = id.icntl[2 - 1] = id.icntl[3 - 1] = -1;
    id.icntl[4 - 1] = 0;
    id.icntl[14 - 1] = 150;
    id.icntl[7 - 1] = ordering;
    auto timed = [&](int job) {
        id.job = job;
        const auto t0 = clock::now();
        dmumps_c(&id);
        return std::chrono::duration<double>(clock::now() - t0).count();
    };
    t.analysis_s = timed(1);
    t.used = id.infog[7 - 1];
    t.status = id.info[0];
    for (int k = 0; k < factorisations && t.status == 0; ++k) {
        const double f = timed(2);
        t.status = id.info[0];
        t.factorisations_s += f;
        t.best_factorisation_s = k == 0 ? f : std::min(t.best_factorisation_s, f);
    }
    t.flops = id.rinfog[3 - 1];
    id.job = -2;
    dmumps_c(&id);
    MPI_Finalize();
    return t;
}

inline const char* ordering_name(int k) {
    switch (k) {
    case 0:
        return "AMD";
    case 1:
        return "given";
    case 2:
        return "AMF";
    case 3:
        return "SCOTCH";
    case 4:
        return "PORD";
    case 5:
        return "METIS";
    case 6:
        return "QAMD";
    case 7:
        return "automatic";
    default:
        return "?";
    }
}

// Prints one line an ordering (every one the library knows but the given permutation), on one BLAS
// thread; `threads` is the BLAS thread count restored afterwards.
inline void print_orderings(const vykf::SparseSolver& s, const char* model, int factorisations, int threads) {
    blas_threads(1);
    std::printf("MUMPS alone on the matrix of %s (N %d, NZ %zu), one BLAS thread, %d factorisations each\n",
                model, s.N(), s.A.size(), factorisations);
    std::printf("%-10s %-10s %11s %14s %14s %12s\n", "ICNTL(7)", "used", "analysis s", "factorisation s",
                "all factor. s", "flops");
    for (int k : {0, 2, 3, 4, 5, 6, 7}) {
        const OrderingTime t = time_ordering(s, k, factorisations);
        std::printf("%d %-8s %-10s %11.3f %14.3f %14.3f %12.3g%s\n", k, ordering_name(k),
                    ordering_name(t.used), t.analysis_s, t.best_factorisation_s, t.factorisations_s, t.flops,
                    t.status == 0 ? "" : "  (FAILED)");
        std::fflush(stdout);
    }
    blas_threads(threads);
}

} // namespace bench
