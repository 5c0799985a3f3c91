#pragma once
// Bezier redistribution of the lines of a tube mesh, layer by layer: the M consecutive nodes of a
// line of a cross-section patch are the control polygon of a Bezier curve of degree M - 1, and the
// line's nodes are placed at equal parameter steps on that curve, into a second coordinate array.
// BEZLAY (line routine BEZLIN) spreads them over the whole curve, shortened at its start in the
// layers past the middle of the tube; BEZTRM (line routine BEZCUT) over the part of the curve where
// the flow is faster than a threshold. Both report speeds and chosen nodes in "ANG3D.TXT" (unit
// 51). Nothing in the solver calls them.
//
// Layout from element 1: M = NEL(8, 1) - NEL(5, 1) nodes a line, NPL = NEL(1, 1) - NEL(5, 1) nodes
// a layer, NL = NP / NPL layers; three patches a layer from the node offsets 1, 4M^2 - 3M + 1 and
// 8M^2 - 7M + 1. GNODE(level, dof, node) = GNODE[(node-1)*12 + (dof-1)*2 + level-1]; CORD and the
// output coordinates 3 a node; NEL NDIM + 1 integers an element, the nodes first.
//
// Lines of more than 100 nodes, node numbers outside the arrays and layouts that divide by zero
// stop the run with a message naming the routine and the value.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

constexpr int kBezierUnit = 51;

// The mesh arrays handed to the layer and line routines.
struct BezierArgs {
    std::span<const double> GNODE;
    std::span<const double> CORD;
    std::span<double> out; // the redistributed coordinates; nodes of unprocessed lines keep theirs
    std::int32_t NP = 0;
    std::span<const std::int32_t> NEL;
    std::int32_t NDIM = 8;
    std::int32_t NET = 0;
};

// Every line of every layer through BEZLIN.
void BEZLAY(Run& run, const BezierArgs& a);
// Every line of every layer through BEZCUT with the threshold 2 % of the way from the least to the
// greatest node speed; only when the step number is not 1 and the iteration number is at most 0.
void BEZTRM(Run& run, const BezierArgs& a, std::int32_t step, std::int32_t iter);
// One line of N nodes in layer L of NL: every node is chosen (the threshold is set to 0); the nodes
// are placed on the parameter range DU1 .. 1, DU1 = 0.004 (L - NL + 8)^2 past the middle layer.
void BEZLIN(Run& run, std::span<const std::int32_t> list, const BezierArgs& a, std::int32_t N,
            double& threshold, int unit, std::int32_t L, std::int32_t NL);
// One line of N nodes: the nodes at least as fast as the threshold (or, failing two of them, those
// whose elements are) bound the parameter range on which the nodes are placed.
void BEZCUT(Run& run, std::span<const std::int32_t> list, const BezierArgs& a, std::int32_t N,
            double threshold, int unit);

// n! as a double (1 for n <= 0).
double FACT(std::int32_t n);
// n! / (k! (n - k)!), each factorial as FACT.
double BINOM(std::int32_t n, std::int32_t k);
// BINOM(n, i) t^i (1 - t)^(n - i).
double BERNST(std::int32_t i, std::int32_t n, double t);

} // namespace vykf
