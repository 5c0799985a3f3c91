#pragma once
// Sparse direct solver driver of the sparse path: a MUMPS instance (sequential, double precision,
// unsymmetric, centralised assembled matrix) fed from "sparse.bin".
//
// Calling order of one solve on a new instance: SOLINI, SOLRDS, SOLFAC, SOLSOL, SOLKIL on one
// SparseSolver object (`MUMPAR`). The step driver keeps its instance from one solve to the next
// (Run::sparse_solver): while the sparse assembler's pattern is the one it was analysed with, a
// solve only factorises again and solves. An instance still alive when the object is destroyed (the end
// of the run, or a stop in the middle of a solve) is ended then, without messages.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vykf {

struct Run;

class SparseSolver {
public:
    SparseSolver();
    ~SparseSolver();
    SparseSolver(const SparseSolver&) = delete;
    SparseSolver& operator=(const SparseSolver&) = delete;

    bool alive() const; // an instance exists (between SOLINI and SOLKIL)
    int N() const;
    int NZ() const;
    int INFO1() const;      // INFO(1) of the last library call
    int ICNTL(int i) const; // ICNTL(i), i from 1
    int analyses() const;   // analyses (JOB 1) run by this object

    // The arrays reserved by SOLINI: NZ row and column indices and values, N right-hand-side terms.
    std::vector<int> IRN, JCN;
    std::vector<double> A, RHS;
    // The generation of the assembler's pattern (SparseAssembly::generation) whose rows and columns
    // the instance was analysed with; 0 when it took those of the file.
    std::uint64_t analysed_pattern = 0;
    // Seconds spent in the library's analysis (JOB 1), factorisation (JOB 2) and solve (JOB 3) calls.
    double analysis_s = 0.0, factorisation_s = 0.0, solve_s = 0.0;
    // The factors go into a workspace the object keeps from one factorisation to the next (the
    // library's WK_USER), so that its pages are not handed back and cleared again by the system for
    // every factorisation. Its size is asked for in per cent of the library's estimate after the
    // analysis (INFO(8)); 250 is the estimate with the 150 % that ICNTL(14) lets the library add. A
    // factorisation that needs more runs again with a larger workspace.
    int workspace_percent = 250;
    std::size_t workspace_terms() const { return workspace_size_; }
    int workspace_retries() const { return workspace_retries_; }

    struct Instance; // the library's instance record

private:
    friend void SOLINI(Run&, SparseSolver&, int, int);
    friend void SOLRDS(Run&, SparseSolver&, int);
    friend void SOLFAC(Run&, SparseSolver&);
    friend void SOLSOL(Run&, SparseSolver&, std::span<double>);
    friend void SOLKIL(Run&, SparseSolver&);
    friend void refactorise(Run&, SparseSolver&);
    void call(int job);
    void end(); // ends the instance, releases the arrays and stops the message-passing stub
    void provide_workspace(std::size_t terms);
    std::unique_ptr<Instance> id_;
    bool alive_ = false;
    int analyses_ = 0;
    std::unique_ptr<double[]> workspace_;
    std::size_t workspace_size_ = 0;
    int workspace_retries_ = 0;
};

// Writes "Initializing solver...", starts the message-passing stub, creates the instance (COMM 9,
// SYM 0, PAR 1, JOB -1), stores N and NZ and reserves IRN, JCN, A (NZ each) and RHS (N).
void SOLINI(Run& run, SparseSolver& MUMPAR, int N, int NZ);

// Reads NZ triplets (int32 row, int32 column, float64 value) from "sparse.bin" into IRN, JCN, A.
// A file that cannot be opened, a short file or an index outside 1..N stops the run.
void SOLRDS(Run& run, SparseSolver& MUMPAR, int NZ);

// Analysis (JOB 1) and factorisation (JOB 2). When INFO(1) is not 0 afterwards the instance is ended
// ("Killing solver..."), "ERROR IN SOLVER EXECUTION - STOPPING CALCULATION" is written and the run
// stops.
void SOLFAC(Run& run, SparseSolver& MUMPAR);

// Solves for RHS (N terms) in place (JOB 3). A failed solve ends the instance as SOLFAC does and
// stops the run, leaving RHS unchanged.
void SOLSOL(Run& run, SparseSolver& MUMPAR, std::span<double> RHS);

// Writes "Killing solver...", ends the instance (JOB -2), releases its arrays and stops the stub.
void SOLKIL(Run& run, SparseSolver& MUMPAR);

// Factorisation (JOB 2) of new values on the analysis the instance holds, with the failure handling
// of SOLFAC.
void refactorise(Run& run, SparseSolver& MUMPAR);

// One linear solve of the sparse path on a kept instance: sparse_count, sparse_write and sparse_kill,
// then, when NEQ >= 1, the solve of RHS (NEQ terms). The instance takes every (row, column) pair of
// the assembler's pattern, the values of "sparse.bin" at theirs and 0.0 at the others. While MUMPAR
// holds an analysis of NEQ equations on the pattern in use, only the new values are read, factorised
// (refactorise) and solved (SOLSOL); otherwise an instance alive is ended (SOLKIL) and SOLINI, the
// reading of the file, SOLFAC and SOLSOL run. The instance stays alive afterwards. An empty set with
// equations present stops the run instead of leaving RHS unsolved.
void sparse_solve(Run& run, SparseSolver& MUMPAR, std::span<double> RHS, int NEQ);

// One linear solve on an instance of its own: sparse_count, sparse_write and sparse_kill, then, when
// NEQ >= 1, SOLINI .. SOLKIL on the entries of the file. An empty set with equations present stops
// the run.
void sparse_solve(Run& run, std::span<double> RHS, int NEQ);

} // namespace vykf
