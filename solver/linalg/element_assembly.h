#pragma once
// Element assembly: one element's matrix and vector into the global system of an iteration, on the
// path the step driver chooses once an iteration from the switches ISPARS, ISYMM, ISKIPF and the
// iteration number. Every element pass that assembles into the step's system ends each element with
// assemble_element.

#include <span>

namespace vykf {

struct Run;

// Where the element matrices and vectors of an iteration go.
struct AssemblyPath {
    enum class Into {
        Skyline,          // ADDSTF: the unsymmetric skyline pair SKYUP, SKYLO, and RHS
        SymmetricSkyline, // PACKUT and ADDSKY: the symmetric skyline SKYUP, and RHS
        Sparse,           // the sparse assembler, the vector through ADDVEC
        VectorOnly,       // ADDVEC alone: the matrix of the first iteration serves the step (ISKIPF 1)
    };
    Into into = Into::Skyline;
    bool symmetrise = false; // ISYMM 1: each element matrix is first replaced by its symmetric part
};

// The path of an iteration: the sparse assembler when ISPARS is 1; otherwise the vector alone when
// ISKIPF is 1 after the first iteration of a step (ITER above 0); otherwise the symmetric skyline
// when ISYMM is 1; otherwise the unsymmetric skyline. With ISYMM 1 the matrices are symmetrised on
// every path.
constexpr AssemblyPath assembly_path(int ISPARS, int ISYMM, int ISKIPF, int ITER) {
    using Into = AssemblyPath::Into;
    const Into into = ISPARS == 1               ? Into::Sparse
                      : ISKIPF == 1 && ITER > 0 ? Into::VectorOnly
                      : ISYMM == 1              ? Into::SymmetricSkyline
                                                : Into::Skyline;
    return AssemblyPath{into, ISYMM == 1};
}

// The arrays of the global system: the skyline parts (SKYLO empty on the symmetric path), the
// right-hand side by equation and the diagonal addresses of the profile.
struct GlobalSystem {
    std::span<double> SKYUP;
    std::span<double> SKYLO;
    std::span<double> RHS;
    std::span<const int> MAXA;
};

// Start of an element pass: on the sparse path the sparse assembler is emptied (sparse_init).
void begin_assembly(Run& run, const AssemblyPath& path);

// Assembles the element matrix SKE (order nd, column by column) and the element vector FE through the
// equation numbers LM (0 for a degree of freedom without an equation) on `path`. With symmetrise, SKE
// is replaced in place by its symmetric part, each pair by its mean; on the symmetric skyline it is
// then packed into PACKED (nd (nd + 1) / 2 doubles, the upper triangle row by row) for ADDSKY.
void assemble_element(Run& run, const AssemblyPath& path, const GlobalSystem& system, std::span<double> SKE,
                      std::span<const double> FE, std::span<const int> LM, int nd, std::span<double> PACKED);

} // namespace vykf
