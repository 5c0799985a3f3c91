#pragma once
// The moving-mesh terms of one integration point: how the momentum integrals of an element change
// when its mesh moves by DT times the mesh velocity during the step. Plane elements (NC = 2, third
// derivative of every node 0) and spatial ones (NC = 3).
#include <cstdint>
#include <span>

namespace vykf {

// What GPINTP reads at one point. Element vectors U and U0 hold NC blocks of N velocities
// (component by component), then the pressures of the first K nodes; nodal arrays are 3 a node
// (GNODE: 2 levels x 6 values a node, the current level read).
struct GpintpPoint {
    std::span<const double> D;           // dNa/dx, dNa/dy, dNa/dz of each node, 3 a node
    std::span<const std::int32_t> nodes; // global numbers of the element's N nodes
    int N = 4;                           // nodes per element (at most 27)
    std::span<const double> GNODE;       // nodal values, current velocity read
    std::span<const double> VMESH;       // mesh velocity, 3 a node
    std::span<const double> VMREF;       // reference mesh velocity, 3 a node
    std::span<const double> U;           // current element values
    std::span<const double> H;           // shape functions Na, N values
    int K = 0;                           // pressure nodes (at most 8)
    int NC = 3;                          // velocity components, 2 or 3
    double GUSM = 0.0;                   // density
    double W = 0.0;                      // weight times Jacobian determinant
    std::span<const double> P;           // pressure functions, K values
    double DT = 0.0;                     // step size
    std::span<const double> w;           // point velocity, NC values
    std::span<const double> U0;          // previous element values
};

// Adds into AK(a + (c - 1) N), a = 1..N, c = 1..NC, the volume-change term, the changes of the
// convection, pressure-gradient and gradient-gradient integrals, and the continuity term at the
// first K nodes. Writes nothing else.
void GPINTP(std::span<double> AK, const GpintpPoint& p);

} // namespace vykf
