#pragma once
// Refining converters: a mesh of 8-node hexahedra becomes a mesh of the solver's higher-order
// elements with node cards, written into "MERGE.DAT" (unit 34), after which the program ends.
//
//   T10H5  S5,  10-node tetrahedra      (12 edge nodes, 6 face nodes an element)
//   HEX21  21-node hexahedra            (12 edge nodes, the body node)
//   T10H6  S6B, 10-node tetrahedra      (12 edge nodes, 6 face nodes, the body node)
//   T5H6   S6B, 5-node tetrahedra       (the centroids of the 6 tetrahedra)
//   T5H5   S5,  5-node tetrahedra       (the centroids of the 5 tetrahedra)
//   T8H6   S6B, 8-node tetrahedra       (the 4 face nodes of each of the 6 tetrahedra)
//   T11H6  S6B, 11-node tetrahedra      (edge, face and body nodes and the 6 centroids)
//
// Each member copies the input connectivity into NELR, gives every input node constraint codes,
// adds the new nodes of every element (numbered NP + g (k - 1) + 1 ... NP + g k, NP on entry),
// merges coincident nodes, renumbers NELR, orders the node cards by z and writes nodes, elements
// and the boundary sections of its model. NP becomes N = NP + g NET when NET > 0.
//
#include "solver/base/run.h"

#include <cstdint>
#include <span>

namespace vykf {

// The fixed ranges of the one model the converters serve: the inlet layer is nodes 1 ... layer
// (their velocity codes taken from nodes layer + 1 ... 2 layer), the outlet layer the last `layer`
// input nodes, and elements 1 ... loaded (and NET - loaded + 1 ... NET) carry the loaded faces.
struct RefineModel {
    std::int32_t layer_nodes = 116;
    std::int32_t loaded_elements = 100;
};

// The arguments of a converter: the input mesh and the work arrays that hold the refined mesh when
// the program ends.
struct RefineArgs {
    std::span<const double> CORD;      // coordinates of the NP input nodes, 3 a node
    std::span<const std::int32_t> NEL; // NET records of NNEL + 1
    std::int32_t NNEL = 8;             // nodes a record, 8 <= NNEL <= L
    std::int32_t& NP;                  // input nodes; N = NP + g NET afterwards (when NET > 0)
    std::int32_t NET = 0;
    std::span<const std::int32_t> ID; // equation numbers of the input nodes, 6 a node
    std::span<std::int32_t> NUMR;     // N
    std::span<std::int32_t> NELR;     // NET records of L
    std::span<double> CORDR;          // 3 N
    std::span<std::int32_t> KODR;     // 4 N: vx, vy, vz, p, 1 = fixed
    std::span<std::int32_t> NORD;     // N
};

[[noreturn]] void T10H5(Run& run, const RefineArgs& a, const RefineModel& model = {});
[[noreturn]] void HEX21(Run& run, const RefineArgs& a, const RefineModel& model = {});
[[noreturn]] void T10H6(Run& run, const RefineArgs& a, const RefineModel& model = {});
[[noreturn]] void T5H6(Run& run, const RefineArgs& a, const RefineModel& model = {});
[[noreturn]] void T5H5(Run& run, const RefineArgs& a, const RefineModel& model = {});
[[noreturn]] void T8H6(Run& run, const RefineArgs& a, const RefineModel& model = {});
[[noreturn]] void T11H6(Run& run, const RefineArgs& a, const RefineModel& model = {});

} // namespace vykf
