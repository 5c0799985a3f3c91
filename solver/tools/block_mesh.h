#pragma once
// Structured block meshing by transfinite (Coons) interpolation: the interior nodes of node blocks
// whose edge nodes are placed are filled in place in a coordinate array X (x, y, z a node, nodes
// from 1). A block of N + 1 rows and M + 1 columns is numbered row by row from its first node F:
// node(k, l) = F + k (M + 1) + l. Nothing in the solver calls these routines.
//
// The routines work on fixed node offsets; a node that an offset reaches outside X stops the run
// with a message naming the routine and the node.
#include <cstdint>
#include <span>

namespace vykf {

// Every layer L = 0 .. K of (N + 1)(M + 1) nodes from node 1: the fixed edge set-up at the layer's
// first node, then the Coons interpolation of the layer (none when K < 0).
void TFILAY(std::span<double> X, std::int32_t N, std::int32_t M, std::int32_t K);
// One block with first node B + 1: the fixed edge set-up, then the Coons interpolation.
void TFIBLK(std::span<double> X, std::int32_t N, std::int32_t M, std::int32_t B);
// One block with first node F = B + 1 whose row 0 holds M stored nodes and whose corner node(0, M)
// is node F - 31 (rows 1 .. N follow from F + M): the Coons interpolation only.
void TFISHR(std::span<double> X, std::int32_t N, std::int32_t M, std::int32_t B);
// 51 layers of 6 x 6 nodes from node 1 (nodes 1 .. 1836): the Coons interpolation of each layer.
void TFIFIX(std::span<double> X);
// The fixed block sequence of the 1523-node layout (with N = M = 5): ten sections of a block and a
// block with one column division less, a block from node 661, the shared-corner block from node 697
// and 22 blocks from node 732.
void TFIMSH(std::span<double> X, std::int32_t N, std::int32_t M);

} // namespace vykf
