#pragma once
// The moving-mesh (arbitrary Lagrangian-Eulerian) pass of a plane or axisymmetric
// velocity-pressure-temperature group, its point routine and its two-level variant.
#include "solver/elements/flow2d/flow2d_aux.h"
#include "solver/elements/flow2d/flow2d_list.h"
#include "solver/elements/library/quad_shape.h"

#include <cstdint>
#include <span>

namespace vykf {

struct Run;

// Tail of G2ALE and G2ALER. All geometry is taken from CCORD; position 4 of the list (the initial
// coordinates) is not read.
struct G2AleTail {
    std::span<const double> VMESH; // mesh velocities, 3 a node
    std::span<const double> CCORD; // current coordinates, 3 a node
    std::span<const double> XOLD;  // coordinates at the start of the step, 3 a node (G2ALER)
    std::span<const double> VMREF; // reference mesh velocities, 3 a node
    std::span<const double> VOLD2; // velocities two levels back, 3 a node
};

// For every element: the element matrix (viscous, convective with the absolute velocity, mass,
// mixed coupling on the main rule and penalty terms on the reduced rule, heat convection and
// conduction, buoyancy) and the residual at the current iterate, less the moving-mesh vector of
// GPALE2; the viscous normal flux of the traction records on the momentum rows; assembly on the
// list's assembly path (the unsymmetric skyline, or the vector alone with ISKIPF 1 after the first
// iteration: the run checks refuse the others for this pass); the temperature rows applied
// to the current values into V3AUX(1, node) and minus the velocity reactions into FWALL (divided
// by 2 pi in axisymmetric groups). Each edge point writes "NBREL= ... TAU= ..." to IIZLAZ. NBREL
// ends at NET + 1.
void G2ALE(Run& run, Flow2DList& L, const G2AleTail& T);

// G2ALE with the convection relative to the mesh velocity and a two-level residual: the operator
// terms of the start-of-step configuration (XOLD, previous values, convection relative to VMREF,
// inertia from VOLD2) are subtracted from the residual once more. Called by no run.
void G2ALER(Run& run, Flow2DList& L, const G2AleTail& T);

// The moving-mesh terms of one main-rule point of element L.NBREL into R (2n velocity entries):
// the derivative table (Nx, Ny, 0), the point velocity change of the previous step
// a = sum N(i) (e0 v(i) - VOLD2(i)) / DT, and GPINTP with 1 pressure node for n = 4, 4 for n = 9.
// vold2 holds the x components of VOLD2 at the element's nodes, then the y components.
void GPALE2(std::span<double> R, const QuadPoint& pt, const flow2d::Element2D& el,
            std::span<const double> GNODE, std::span<const double> VMESH, std::span<const double> VMREF,
            std::span<const double> vold2, double GUSM, double w, double DT);

} // namespace vykf
