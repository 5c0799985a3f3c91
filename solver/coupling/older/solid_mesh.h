#pragma once
// The solid mesh-deformation solve: a 2D mesh moved as a linear elastic solid in plane strain. The
// nodes of an interface get prescribed displacements, the stiffness of 4- to 9-node quadrilaterals
// with two displacements a node is assembled into a symmetric skyline and solved, and the
// displacements are added to the coordinates, which also go to "SOLID.OUT". The constraint codes
// come from "SOLID.DAT". No run calls these routines.
//
// Layouts (entries from 1): coordinates X(k, node) = X[(node-1)*3 + k-1]; IDS(j, node) =
// IDS[(node-1)*3 + j-1]; element records NE x (NN + 1) integers, the NN nodes first; prescribed
// records LIST(1..3, c) = (node, direction 1..3, time function) with VALUES(c).
//
// "SOLID.DAT" (unit 31): card 1 (2I5) NP; then NP node cards (I5,1X,3I2): node number and the codes
// for x, y and z, 0 free, any other value fixed. The z code is always taken as fixed, since the solid
// carries x and y only. "SOLID.OUT" (unit 32): per call " RESULTS " and a line (I5,3D13.5) a node.
// Both files are opened by the first call of a run and stay open: "SOLID.DAT" is read from its first
// card on every call, and every call appends its RESULTS block to "SOLID.OUT".

#include <cstdint>
#include <span>

namespace vykf {

struct Run;

inline constexpr int kSolidDatUnit = 31;
inline constexpr int kSolidOutUnit = 32;

// SOLDRV: the interface pairs (PAIRS: node that receives the displacement, node index of its
// coordinates in X and X0) become NPAIR x NC prescribed records: for component i of pair k the
// equation e = TABLE(k + 50, i) (leading dimension LD) gives the target displacement IVAL(e) (0 when
// e is 0), prescribed less the displacement X - X0 the mesh already has; then SOLIDM with E =
// 2,000,000.0 and nu = 0.3. LIST and VALUES receive the records. Bad counts, indices or sizes stop the
// run with a message naming the routine.
void SOLDRV(Run& run, std::span<double> X, std::span<int> LIST, std::span<double> VALUES,
            std::span<const int> NELS, std::span<int> IDS, std::span<const int> PAIRS,
            std::span<const int> TABLE, std::span<const double> IVAL, std::span<const double> X0, int NN,
            int NE, std::int32_t& LMAX, int LD, std::int32_t NTOT, int& NP, int NC, int NPAIR);

// SOLIDM: sets INDFOR to 2 and IDEBUG to 0, reads NP and the codes of the listed nodes from
// "SOLID.DAT" into IDS (every other node of the first NP has no equation) and numbers the equations
// in card order, reserves the profile, the element arrays, the skyline, the right-hand side and the
// displacements past LMAX (RESERV's messages on unit 32), builds the profile (COLHTS), calls SOLASM,
// adds the displacements to X and writes the RESULTS block. A missing or short file, a node outside
// 1..NP or given twice, an NP beyond the mesh, a node count NN outside 4 to 9, an element node or a
// prescribed record outside the mesh stop the run with a message naming the file or routine.
void SOLIDM(Run& run, std::span<double> X, std::span<const int> LIST, std::span<const double> VALUES,
            std::span<const int> NELS, std::span<int> IDS, int NN, int NZ, int NE, std::int32_t& LMAX,
            int& NP, double E, double nu, std::int32_t NTOT);

// SOLASM: assembles w B^T D B of every element (2 x 2 Gauss points for NN = 4, 3 x 3 otherwise) into
// the skyline SKY addressed by MAXA, imposes the prescribed displacements with 1.0e35 on the diagonal
// and in the right-hand side, solves with SKYSYM and adds the solution to U. SKE (ND x ND) and
// PACKED (ND (ND + 1)/2) are the element work arrays, ND = 2 NN.
void SOLASM(Run& run, std::span<const double> X, std::span<const int> IDS, std::span<const int> NELS,
            std::span<const int> MAXA, std::span<double> U, std::span<double> SKY, std::span<double> RHS,
            std::span<const int> LIST, std::span<const double> VALUES, std::span<double> SKE,
            std::span<double> PACKED, int NE, int NN, int ND, int NEQ, int NZ, double E, double nu, int NWK);

// SOLUPD: " RESULTS " on UNIT, then for every node 1..NP its displacements U(IDS(j, node)) added to X
// and the line (I5,3D13.5) of the node number and X(1..3).
void SOLUPD(Run& run, std::span<double> X, std::span<const double> U, std::span<const int> IDS, int NP,
            int UNIT);

} // namespace vykf
