#pragma once
// An older assembly, which no run calls, for 2D quadrilateral groups with 4 degrees of freedom a node
// (vx, vy, p and T, entries 1, 2, 4 and 5 of ID): each matrix row is built from the elements around
// its equation into coordinate lists, and prescribed values keep their equations with a diagonal of
// 1e35. Arrays keep the solver's numbering from 1.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace vykf {

struct Run;

// The entries of ID that carry the 4 degrees of freedom a node of this assembly.
inline constexpr int kRowAssemblyDofs[4] = {1, 2, 4, 5};

// TABLE(9 (i - 1) + 1) := the number of elements that contain equation i, followed by those element
// numbers in ascending order (at most 8), for the NEQ equations of the 4 degrees of freedom of every
// node (ID 6 a node). An equation in more than 8 elements, an equation or node number out of range or
// a TABLE shorter than 9 NEQ stops the run with a message.
void EQELEM(std::span<std::int32_t> TABLE, int NEQ, std::span<const int> ID, int NP, std::span<const int> NEL,
            int NET, int NDIM);

// When a prescribed-value record (node, dof, function; 3 integers each, NUMZAD records) names
// equation EQ through ID, V(EQ) := 1e35. A record outside the node table stops the run.
void PRESBG(int EQ, std::span<const int> NZAD, int NUMZAD, std::span<const int> ID, std::span<double> V);

// The sum over the first COUNT records of TABLE (RECLEN words each) of FACTOR times the record's
// first word. Records beyond the table stop the run.
std::int64_t SUMSIZ(std::span<const std::int32_t> TABLE, int RECLEN, int COUNT, std::int64_t FACTOR);

// What the element routine gives for one element: its order N, equation numbers LM (0: not
// assembled), matrix S (column by column) and vector FE.
struct ElementArrays {
    int N = 0;
    std::span<const int> LM;
    std::span<const double> S;
    std::span<const double> FE;
};
using RowElementRoutine = std::function<ElementArrays(int e)>;

// The assembled system in coordinate form: NZ terms (value, row, column) row by row with the columns
// ascending, the position (from 0) of each equation's diagonal term, and the right-hand side.
struct CoordinateSystem {
    std::vector<double> value;
    std::vector<std::int32_t> row, col;
    std::vector<std::int64_t> diagonal;
    std::vector<double> rhs;
    std::int64_t NZ = 0;
};

// For each equation i in turn: the row of every element of its TABLE list (the element routine
// recomputed for each) is summed into a dense row and the element vectors into rhs(i); a prescribed
// equation (PRESBG) takes the diagonal 1e35; then the terms above 1e-12 in magnitude, and the
// diagonal always, are appended to the coordinate lists. An element equation above NEQ stops the
// run.
void ROWASM(Run& run, int NEQ, std::span<const std::int32_t> TABLE, const RowElementRoutine& element,
            std::span<const int> NZAD, int NUMZAD, std::span<const int> ID, CoordinateSystem& out);

} // namespace vykf
