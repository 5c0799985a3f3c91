#pragma once
// Edits of node coordinates and nodal values in place: prescribed values scattered into a per-node
// table, uniform scalings, a grading of node rows, a time-stepped wall compression, a pulsating
// wall, and reshapings of fixed node ranges of one layered model (layer shifts, a bulge, copies of
// a layer). Nothing in the solver calls them; none reads or writes a file.
//
// Layouts (nodes from 1): coordinates 3 a node (x, y, z); GNODE(level, dof, node) =
// GNODE[(node-1)*12 + (dof-1)*2 + level-1] with level 1 the previous and 2 the current one;
// ID(dof, node) = ID[(node-1)*6 + dof-1], 0 for a prescribed degree of freedom.
//
// The fixed node ranges belong to one model; a node outside the arrays handed over stops the run
// with a message naming the routine and the node, as does a division by zero.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

// T(K(2, i), K(1, i)) = V(i) for i = 1 .. n: each prescribed value goes to its node's component
// given by the record's degree of freedom (1 .. 3). T holds three values a node.
void ZADSET(std::span<double> T, std::span<const double> V, std::span<const std::int32_t> K, std::int32_t n);
// Wall compression at step k: nodes below z = 0 get half their initial z; y is scaled from 1.5 to
// 0.225 times its initial value over steps 0 .. 20, and nodes above z = 0 get the matching vz.
void WALMOV(std::span<const double> CORD, std::int32_t NP, std::span<double> CCORD, std::int32_t k,
            std::span<double> GNODE);
// Five fixed node ranges (nodes 13 323 .. 15 807) shifted layer by layer by growing steps.
void LAYSHF(std::span<double> X);
// Grading of rows 0 .. 5 of every layer of N x N nodes: the three nodes next to each row end at
// thirds of the even spacing from that end (x and y).
void ROWGRD(std::span<double> X, std::int32_t NP, std::int32_t N);
// z of the first four rows of every layer of N x N nodes divided by 3.
void ZDIV3(std::span<double> X, std::int32_t NP, std::int32_t N);
// Every coordinate of nodes 1 .. NP multiplied by 0.0001.
void SCALE4(std::span<double> X, std::int32_t NP);
// Pulsating wall at time t: the halves of the tube layers 1 .. 9 (nodes from 6547) scaled about
// their layer-0 centres, with the velocities of that motion on nodes whose vx, vy and vz are
// prescribed. Reads IBMOT (nothing happens when 0) and the period T (BR22) and parameter a (BR20)
// of the first boundary-motion card from run.BMPAR.
void PULSWL(const Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const std::int32_t> ID, double t);
// A bulge in the ten-layer tube of nodes 6415 .. 7734.
void BULGE(std::span<double> X);
// Twelve copies of the 66-node layer 6974 .. 7039 onto nodes 6974 .. 7765, shifted in x by equal
// steps; the last copy is flattened to the x of node 7765.
void LAYCPY(std::span<double> X);

} // namespace vykf
