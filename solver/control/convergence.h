#pragma once
// Convergence test of one kind of nodal value after a linear solve: the norm of the solution
// against the norm of the iterate, over the equations of that kind.
//
// U (the iterate TT1) and DU (the solution RHS) are indexed by equation number from 1 (U(e) =
// U[e - 1]); ID(dof, node) = ID[(node - 1) * NDOF + dof - 1].

#include <span>

namespace vykf {

struct Run;

// ICONV := 1 when the solution norm is not above EPSTR times the iterate norm, or when both norms
// are below 1e-10 (a kind without equations, or a zero iterate that no longer changes, counts as
// converged, silently); otherwise 0 (an iterate near zero that still moves is not converged). When
// the test is made, two lines follow an empty line on the console in the language ILANG (0 Serbian,
// 1 English, other: none). A sum of squares at or below 1e-10 is used as the norm without its root.
// A norm that is not a number (NaN or infinite) stops the run: the iteration has diverged.
void CONVCK(Run& run, std::span<const double> U, std::span<const double> DU, int& ICONV, int KIND,
            std::span<const int> ID, int ITER, int NP, double EPSTR, int ILANG, int NDOF);

// CONVCK on (1 - RELAX) x DU: the test of the relaxed pressure correction of the segregated method.
void CONVCR(Run& run, std::span<const double> U, std::span<const double> DU, int& ICONV, int KIND,
            std::span<const int> ID, int ITER, int NP, double EPSTR, int ILANG, int NDOF, double RELAX);

} // namespace vykf
