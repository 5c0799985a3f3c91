#include "solver/linalg/sparse_solver.h"

#include "solver/base/scratch_files.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/solver_threads.h"
#include "solver/linalg/sparse_assembler.h"

#include <dmumps_c.h>
#include <mpi.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

namespace vykf {

struct SparseSolver::Instance {
    DMUMPS_STRUC_C rec;
};

namespace {

constexpr int kJobInit = -1, kJobEnd = -2, kJobAnalyse = 1, kJobFactorise = 2, kJobSolve = 3;
constexpr std::size_t kMaxEntries = 0x7fffffff; // NZ is a 32-bit count
constexpr int kOrdering = 2;                    // ICNTL(7): AMF
constexpr int kWorkspaceRetries = 16;           // factorisations again with a larger workspace
constexpr int kNotEnoughWorkspace = -9;         // INFO(1) when the factors do not fit

// Terms of a size field of the library: a negative value counts millions.
std::size_t mumps_terms(int v) {
    return v < 0 ? static_cast<std::size_t>(-static_cast<long long>(v)) * 1000000u
                 : static_cast<std::size_t>(v);
}

void mpi_start() {
    int argc = 0;
    char** argv = nullptr;
    MPI_Init(&argc, &argv);
}

void mpi_stop() {
    MPI_Finalize();
}

// A little-endian word of the scratch file.
template <class U> U get_le(const unsigned char* p) {
    U v = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&v, p, sizeof v);
    } else {
        for (std::size_t b = sizeof v; b-- > 0;)
            v = static_cast<U>(v << 8 | p[b]);
    }
    return v;
}

} // namespace

SparseSolver::SparseSolver() : id_(std::make_unique<Instance>()) {
    std::memset(&id_->rec, 0, sizeof id_->rec);
}

SparseSolver::~SparseSolver() {
    if (alive_)
        end();
}

bool SparseSolver::alive() const {
    return alive_;
}
int SparseSolver::N() const {
    return id_->rec.n;
}
int SparseSolver::NZ() const {
    return id_->rec.nz;
}
int SparseSolver::INFO1() const {
    return id_->rec.info[0];
}
int SparseSolver::ICNTL(int i) const {
    return id_->rec.icntl[i - 1];
}
int SparseSolver::analyses() const {
    return analyses_;
}

void SparseSolver::call(int job) {
    id_->rec.job = job;
    const auto start = std::chrono::steady_clock::now();
    dmumps_c(&id_->rec);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (job == kJobAnalyse)
        analysis_s += s;
    else if (job == kJobFactorise)
        factorisation_s += s;
    else if (job == kJobSolve)
        solve_s += s;
}

// At least `terms` terms of workspace for the factors; beyond the library's 32-bit size the library
// keeps its own.
void SparseSolver::provide_workspace(std::size_t terms) {
    DMUMPS_STRUC_C& id = id_->rec;
    if (terms > static_cast<std::size_t>(INT32_MAX)) {
        workspace_.reset();
        workspace_size_ = 0;
        id.wk_user = nullptr;
        id.lwk_user = 0;
        return;
    }
    if (terms > workspace_size_) {
        workspace_.reset(); // the old one goes first, so both are never held at once
        workspace_size_ = 0;
        workspace_.reset(new double[terms]);
        workspace_size_ = terms;
    }
    id.wk_user = workspace_.get();
    id.lwk_user = static_cast<int>(workspace_size_);
}

void SparseSolver::end() {
    call(kJobEnd);
    alive_ = false;
    workspace_.reset();
    workspace_size_ = 0;
    IRN = {};
    JCN = {};
    A = {};
    RHS = {};
    mpi_stop();
}

void SOLINI(Run& run, SparseSolver& MUMPAR, int N, int NZ) {
    run.out(kConsole).list("Initializing solver...");
    if (MUMPAR.alive_)
        MUMPAR.end();
    mpi_start();
    DMUMPS_STRUC_C& id = MUMPAR.id_->rec;
    id.comm_fortran = 9;
    id.sym = 0;
    id.par = 1;
    MUMPAR.call(kJobInit);
    if (id.info[0] < 0) {
        mpi_stop();
        stop_run("The sparse solver could not be started (INFO(1) = " + std::to_string(id.info[0]) + ")");
    }
    MUMPAR.alive_ = true;
    id.n = N;
    id.nz = NZ;
    id.nnz = NZ;
    MUMPAR.IRN.assign(static_cast<std::size_t>(std::max(NZ, 0)), 0);
    MUMPAR.JCN.assign(static_cast<std::size_t>(std::max(NZ, 0)), 0);
    MUMPAR.A.assign(static_cast<std::size_t>(std::max(NZ, 0)), 0.0);
    MUMPAR.RHS.assign(static_cast<std::size_t>(std::max(N, 0)), 0.0);
    id.irn = MUMPAR.IRN.data();
    id.jcn = MUMPAR.JCN.data();
    id.a = MUMPAR.A.data();
    id.rhs = MUMPAR.RHS.data();
}

namespace {

// Reads nz triplets of "sparse.bin" and hands each to entry(k, row, column, value), which returns
// false to stop early; false when it did. A file that cannot be opened, a short file or an index
// outside 1..n stops the run.
template <class Entry> bool read_entries(const std::string& name, std::size_t nz, int n, Entry entry) {
    std::ifstream file(name, std::ios::binary);
    if (!file) {
        stop_run("Cannot open the sparse matrix scratch file \"" + name + "\" for reading");
    }
    constexpr std::size_t record = 16;
    constexpr std::size_t block_records = 1 << 16;
    std::vector<unsigned char> block(record * block_records);
    for (std::size_t k = 0; k < nz;) {
        const std::size_t want = std::min(block_records, nz - k);
        file.read(reinterpret_cast<char*>(block.data()), static_cast<std::streamsize>(want * record));
        const std::size_t got = static_cast<std::size_t>(file.gcount()) / record;
        for (std::size_t b = 0; b < got; ++b, ++k) {
            const unsigned char* p = block.data() + b * record;
            const int row = static_cast<std::int32_t>(get_le<std::uint32_t>(p));
            const int col = static_cast<std::int32_t>(get_le<std::uint32_t>(p + 4));
            const std::uint64_t bits = get_le<std::uint64_t>(p + 8);
            if (row < 1 || row > n || col < 1 || col > n) {
                stop_run("Entry " + std::to_string(k + 1) + " of \"" + name + "\" has row " +
                         std::to_string(row) + " and column " + std::to_string(col) + " outside 1.." +
                         std::to_string(n));
            }
            if (!entry(k, row, col, std::bit_cast<double>(bits)))
                return false;
        }
        if (got < want) {
            stop_run("The sparse matrix scratch file \"" + name + "\" ends after " + std::to_string(k) +
                     " of " + std::to_string(nz) + " entries");
        }
    }
    return true;
}

} // namespace

void SOLRDS(Run& run, SparseSolver& MUMPAR, int NZ) {
    const std::size_t nz = static_cast<std::size_t>(std::max(NZ, 0));
    if (nz > MUMPAR.IRN.size())
        stop_run("The sparse solver holds room for " + std::to_string(MUMPAR.IRN.size()) + " entries, not " +
                 std::to_string(nz));
    read_entries(sparse_scratch_name(run), nz, MUMPAR.N(),
                 [&MUMPAR](std::size_t k, int row, int col, double value) {
                     MUMPAR.IRN[k] = row;
                     MUMPAR.JCN[k] = col;
                     MUMPAR.A[k] = value;
                     return true;
                 });
}

void SOLFAC(Run& run, SparseSolver& MUMPAR) {
    DMUMPS_STRUC_C& id = MUMPAR.id_->rec;
    id.icntl[14 - 1] = 150;
    id.icntl[1 - 1] = -1;
    id.icntl[2 - 1] = -1;
    id.icntl[3 - 1] = -1;
    id.icntl[4 - 1] = 0;
    // The fill-reducing ordering: AMF, the fastest of the library's orderings on the canal and as
    // fast as any on the 2D models (bench/README.md); PORD, faster on some 3D models, ends the
    // process on the smallest matrices. The ordering changes the factors by round-off only.
    id.icntl[7 - 1] = kOrdering;
    run.out(kConsole).list("Starting analysis...");
    set_blas_threads();
    MUMPAR.call(kJobAnalyse);
    ++MUMPAR.analyses_;
    refactorise(run, MUMPAR);
}

void refactorise(Run& run, SparseSolver& MUMPAR) {
    DMUMPS_STRUC_C& id = MUMPAR.id_->rec;
    run.out(kConsole).list("Starting factorization...");
    set_blas_threads();
    const std::size_t estimate = mumps_terms(id.info[8 - 1]);
    MUMPAR.provide_workspace(
        estimate * static_cast<std::size_t>(std::max(MUMPAR.workspace_percent, 1)) / 100 + 1);
    MUMPAR.call(kJobFactorise);
    for (int again = 0; again < kWorkspaceRetries && id.info[0] == kNotEnoughWorkspace && id.lwk_user > 0;
         ++again) {
        // The shortage reported is that of the moment the factors ran out: at least double.
        const std::size_t missing = mumps_terms(id.info[1]);
        MUMPAR.provide_workspace(std::max(2 * MUMPAR.workspace_terms(), MUMPAR.workspace_terms() + missing));
        ++MUMPAR.workspace_retries_;
        MUMPAR.call(kJobFactorise);
    }
    if (id.info[0] != 0) {
        const int info1 = id.info[0], info2 = id.info[1];
        run.out(kConsole).list("Killing solver...");
        MUMPAR.end();
        run.out(kConsole).list(stopping_text("ERROR IN SOLVER EXECUTION"));
        stop_run("The sparse factorisation failed (INFO(1) = " + std::to_string(info1) +
                 ", INFO(2) = " + std::to_string(info2) + ")");
    }
}

void SOLSOL(Run& run, SparseSolver& MUMPAR, std::span<double> RHS) {
    DMUMPS_STRUC_C& id = MUMPAR.id_->rec;
    const std::size_t n = MUMPAR.RHS.size();
    std::copy_n(RHS.begin(), n, MUMPAR.RHS.begin());
    MUMPAR.call(kJobSolve);
    if (id.info[0] != 0) {
        const int info1 = id.info[0], info2 = id.info[1];
        run.out(kConsole).list("Killing solver...");
        MUMPAR.end();
        run.out(kConsole).list(stopping_text("ERROR IN SOLVER EXECUTION"));
        stop_run("The sparse solve failed (INFO(1) = " + std::to_string(info1) +
                 ", INFO(2) = " + std::to_string(info2) + ")");
    }
    std::copy_n(MUMPAR.RHS.begin(), n, RHS.begin());
}

void SOLKIL(Run& run, SparseSolver& MUMPAR) {
    run.out(kConsole).list("Killing solver...");
    if (MUMPAR.alive_)
        MUMPAR.end();
}

namespace {

// Reads the nz entries of "sparse.bin" into the values of the instance, whose rows and columns hold
// every one of them in the same ascending order; the values of the others become 0.0. False when an
// entry is not among them.
bool read_values(const std::string& name, SparseSolver& MUMPAR, int nz) {
    std::size_t p = 0;
    const std::size_t np = MUMPAR.IRN.size();
    const bool ok = read_entries(name, static_cast<std::size_t>(nz), MUMPAR.N(),
                                 [&](std::size_t, int row, int col, double value) {
                                     while (p < np && (MUMPAR.IRN[p] != row || MUMPAR.JCN[p] != col))
                                         MUMPAR.A[p++] = 0.0;
                                     if (p == np)
                                         return false;
                                     MUMPAR.A[p++] = value;
                                     return true;
                                 });
    std::fill(MUMPAR.A.begin() + static_cast<std::ptrdiff_t>(p), MUMPAR.A.end(), 0.0);
    return ok;
}

// sparse_count, sparse_write and sparse_kill: the entries go to the scratch file and the assembler is
// emptied. Their count, or 0 when there are no equations; an empty set with equations present
// stops the run.
int hand_over_entries(Run& run, int NEQ) {
    int nz = 0;
    sparse_count(run, nz);
    sparse_write(run);
    sparse_kill(run);
    if (NEQ < 1)
        return 0;
    if (nz < 1) {
        stop_run("The sparse matrix of " + std::to_string(NEQ) + " equations has no entries");
    }
    return nz;
}

} // namespace

void sparse_solve(Run& run, SparseSolver& MUMPAR, std::span<double> RHS, int NEQ) {
    const int nz = hand_over_entries(run, NEQ);
    if (nz < 1)
        return;
    const SparseAssembly* pattern = run.sparse_assembly.get();
    const bool same_pattern = MUMPAR.alive() && MUMPAR.N() == NEQ && pattern &&
                              MUMPAR.analysed_pattern == pattern->generation &&
                              read_values(sparse_scratch_name(run), MUMPAR, nz);
    if (same_pattern) {
        refactorise(run, MUMPAR);
    } else {
        if (MUMPAR.alive())
            SOLKIL(run, MUMPAR);
        const std::size_t rows = pattern ? pattern->row_start.size() - 1 : 0;
        if (pattern && rows <= static_cast<std::size_t>(NEQ) && pattern->cols.size() <= kMaxEntries) {
            // The instance takes every pair of the pattern, so that values which are exactly 0.0 in
            // one solve (a velocity still zero) and not in the next leave its analysis valid.
            SOLINI(run, MUMPAR, NEQ, static_cast<int>(pattern->cols.size()));
            std::size_t k = 0;
            for (std::size_t r = 1; r <= rows; ++r)
                for (std::int64_t q = pattern->row_start[r - 1]; q < pattern->row_start[r]; ++q, ++k) {
                    MUMPAR.IRN[k] = static_cast<int>(r);
                    MUMPAR.JCN[k] = pattern->cols[static_cast<std::size_t>(q)];
                }
            if (!read_values(sparse_scratch_name(run), MUMPAR, nz))
                stop_run("The sparse matrix scratch file \"" + sparse_scratch_name(run) +
                         "\" holds an entry outside the assembler's pattern");
            MUMPAR.analysed_pattern = pattern->generation;
        } else {
            SOLINI(run, MUMPAR, NEQ, nz);
            SOLRDS(run, MUMPAR, nz);
            MUMPAR.analysed_pattern = 0;
        }
        SOLFAC(run, MUMPAR);
    }
    SOLSOL(run, MUMPAR, RHS);
}

void sparse_solve(Run& run, std::span<double> RHS, int NEQ) {
    const int nz = hand_over_entries(run, NEQ);
    if (nz < 1)
        return;
    SparseSolver MUMPAR;
    SOLINI(run, MUMPAR, NEQ, nz);
    SOLRDS(run, MUMPAR, nz);
    SOLFAC(run, MUMPAR);
    SOLSOL(run, MUMPAR, RHS);
    SOLKIL(run, MUMPAR);
}

} // namespace vykf
