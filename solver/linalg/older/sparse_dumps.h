#pragma once
// Dumps of the sparse path that no run calls: the element form of the matrix (the equations of
// each element on the first sparse scratch unit 987, its element matrices and vectors on the second,
// 988) and a residual check of a coordinate matrix read back from "FULLMATR.BIN". The routines of the
// element form write only when ISPARS is not 0, each to a unit the caller has opened (on a file of
// its choice); a unit that is not open stops the run with a message.
#include <span>
#include <string>
#include <vector>

namespace vykf {

struct Run;

// The equation numbers of an element in its own order: for each entry k of KINDS in turn, ID(k, node)
// of every node of NODES (6 entries of ID a node; a node slot of 0 is skipped). A node outside the
// table stops the run with a message naming `routine`.
std::vector<int> element_equations(std::span<const int> NODES, std::span<const int> ID,
                                   std::span<const int> KINDS, const char* routine);

// Rewinds unit 987 and writes one unformatted record (int32 N, int32 NET), then one record a element:
// the nonzero equation numbers of its NNODE nodes (records of NSTRIDE words in NEL) by KINDS.
void SPELTW(Run& run, std::span<const int> NEL, int NET, int NSTRIDE, int NNODE, std::span<const int> ID,
            std::span<const int> KINDS, int N);

// Appends the element matrix S (order NODES x KINDS, column by column, in the order of
// element_equations) to unit 988 as one unformatted record of the values whose row and column
// equations are both nonzero, column by column: the element matrix of the element form.
void SPMDMP(Run& run, std::span<const int> NODES, std::span<const int> ID, std::span<const int> KINDS,
            std::span<const double> S);

// Writes V(1..N) to unit 988 as one unformatted record.
void SPVDMP(Run& run, std::span<const double> V, int N);

// Reads int32 N, int32 NZ and NZ records (int32 row, int32 column, float64 value) from the binary
// file `input` on unit 107, forms r = A X - B over them (B is overwritten by r) and writes one line
// (I5,1PD20.12) a equation, its number and r, to the text file `output` on unit 78. A file that cannot
// be opened, a short file, an N other than the caller's or a row or column outside 1..N stops the run
// with a message naming the file and the record.
void SPRESC(Run& run, std::span<const double> X, std::span<double> B, int N, const std::string& output,
            const std::string& input = "FULLMATR.BIN");

} // namespace vykf
