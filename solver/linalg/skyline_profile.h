#pragma once
// Skyline profile of the global matrix: column heights MHT, diagonal addresses MAXA and the number of
// stored terms NWK, from the element connectivity NEL and the node equation table ID.
//
// Arrays keep the solver's numbering from 1: element k of an array is span[k - 1]. ID holds NDOF
// entries a node (ID(m, node) = ID[(node - 1) * NDOF + m - 1]); NEL holds NE records of NSTRID words,
// the first NNODE of a record being the element's node numbers (0 for an empty slot).
//
// Scheme U (unsymmetric path): column j runs from its top row down to the diagonal, which is the
// last term of the column; entry (r, j), r <= j, is at MAXA(j) - j + r, and the lower triangle uses
// the same addresses row by row in SKYLO. Scheme S (symmetric path): column j starts with its
// diagonal at MAXA(j) and runs upwards; entry (r, j), r <= j, is at MAXA(j) + j - r.

#include <span>

namespace vykf {

struct Run;

// Scheme U. Out: MAXA(1..NEQ), MHT(1..NEQ), NWK = MAXA(NEQ) (0 when NEQ = 0). IOUT is not used.
// MAXA and MHT need NEQ + 1 entries; MAXA(NEQ + 1) is left alone.
void MAXATE(std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL,
            int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int IOUT);
// The same, first writing the trace text "MAXATE" when IDEBUG is above 0.
void MAXATE(Run& run, std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID,
            std::span<const int> NEL, int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int IOUT);

// Scheme S. Out: MAXA(1..NEQ + 1), NWK = MAXA(NEQ + 1) - 1, and MHT(1..NEQ + 1) overwritten by a copy
// of MAXA. Element records are NNODE + 1 words long. No trace.
void COLHTS(std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL,
            int NE, int NNODE, int NEQ, int& NWK, int NDOF);

// Scheme U from the single entry ID(KDOF, node) of each element node (older build of MAXATE).
void MAXAT1(std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID, std::span<const int> NEL,
            int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int KDOF);
void MAXAT1(Run& run, std::span<int> MAXA, std::span<int> MHT, std::span<const int> ID,
            std::span<const int> NEL, int NE, int NNODE, int NEQ, int& NWK, int NDOF, int NSTRID, int KDOF);

} // namespace vykf
