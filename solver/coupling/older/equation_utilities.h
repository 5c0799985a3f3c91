#pragma once
// Small equation-table and vector utilities of particular cases; no run calls them. IW and ID hold
// 6 integers a node as ID in the layouts of solver/base/layouts.h; coordinates 3 values a node.

#include <span>

namespace vykf {

// EQSORT: numbers the equations of degree of freedom k (1..3) in the order of decreasing coordinate
// k: every non-zero IW(k, node) gets 1, 2, 3, ... visiting the nodes from the largest coordinate to
// the smallest (a selection sort over Y, the working copy of X, exchanging only the k-th coordinate
// and the node numbers held in IW(6, .)). Afterwards Y(k) is X(k) again and IW(6, .) is 0. A k
// outside 1..3 stops the run.
void EQSORT(std::span<int> IW, std::span<const double> X, int N, int k, std::span<double> Y);

// PPIN6: for CODE 1 or 4, every node numbered by a multiple of 6 whose pressure has an equation e =
// ID(4, node) gets F(MAP(e)) = 1e35 and G(e) = 0 (a pinned pressure). An equation or an address
// outside its array stops the run.
void PPIN6(std::span<double> F, std::span<const int> ID, std::span<double> G, std::span<const int> MAP,
           int CODE, int N);

// DIFDOT: with D1 = A(1..N) - B(1..N) and D2 = A(N+1..2N) - B(N+1..2N), S1 = W1.D1, S2 = W1.D2,
// S3 = W2.D1, S4 = W3.D2, S5 = W3.D1, S6 = W2.D2 (sums in index order; 0 for N <= 0).
void DIFDOT(std::span<const double> A, std::span<const double> B, double& S1, double& S2, int N,
            std::span<const double> W1, double& S3, double& S4, double& S5, double& S6,
            std::span<const double> W2, std::span<const double> W3);

} // namespace vykf
