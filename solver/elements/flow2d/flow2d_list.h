#pragma once
// The argument list of the 2D element passes: the 48 common values that the step driver hands to
// every pass of a plane or axisymmetric group (G2IMPL, G2SEG4, G2ALE, G2EXIM, G2CORR, G2SOLV), and
// the tails that differ per pass. The step driver builds the list from its step data for each call
// of a pass (make_flow2d_list): the arrays are its blocks, the scalars their values at the call; what
// a pass writes into a scalar of the list (NBREL, PGAUS) stays with that call.
//
// Arrays are spans over blocks of the work array in the layouts of solver/base/layouts.h (GNODE, ID, NEL,
// coordinates, V3AUX and VMESH 3 a node); NGPSI records of 8 integers; FWALL 2 a node.
#include "solver/linalg/element_assembly.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vykf {

struct Flow2DList {
    std::span<double> GNODE;             // 1: nodal values, previous and current level
    std::span<const std::int32_t> NEL;   // 2: element connectivity
    std::span<const std::int32_t> ID;    // 3: equation numbers, 6 a node
    std::span<const double> CCORD;       // 4: node coordinates (CORD for G2ALE and G2EXIM)
    std::span<double> SKE;               // 5: element matrix work area, NDES x NDES
    std::span<const double> TABF;        // 6: time-function tables
    std::span<const std::int32_t> ITFMA; // 7: points of each time function
    std::int32_t NBREL = 0;              // 8: element being processed (NET + 1 on return)
    double DT = 0.0;                     // 9: step size of the period
    std::int32_t KKORAK = 0;             // 10: step number
    double VVREME = 0.0;                 // 11: time
    std::span<double> FWALL;             // 12: nodal wall forces, 2 a node
    std::span<double> SKYUP;             // 13: upper skyline part
    std::span<double> SKYLO;             // 14: lower skyline part (empty on the symmetric path)
    std::span<double> RHS;               // 15: right-hand side, NEQ values
    std::int32_t ITER = 0;               // 16: iteration of the step, 0 first
    std::span<const std::int32_t> NGPSI; // 17: boundary-load records, 8 integers each
    std::span<const std::int32_t> MAXA;  // 18: skyline diagonal addresses
    std::int32_t NGAUS = 2;              // 19: Gauss points per direction
    std::string_view heading;            // 20: problem heading (not read by the passes)
    double GUSM = 0.0;                   // 21: density
    double CC = 0.0;                     // 22: specific heat
    double AKT = 0.0;                    // 23: conductivity
    std::int32_t IIZLAZ = 56;            // 24: listing unit
    double AMI = 0.0;                    // 25: viscosity
    std::int32_t INDAMI = 0;             // 26: viscosity law
    double BETA = 0.0;                   // 27: thermal expansion
    double TETAO = 0.0;                  // 28: reference temperature
    double FB2 = 0.0;                    // 29: body-force acceleration x
    double FB3 = 0.0;                    // 30: body-force acceleration y
    std::int32_t NUMZAD = 0;             // 31
    std::int32_t NP = 0;                 // 32: nodes
    std::int32_t NDIM = 4;               // 33: nodes per element, 4 or 9
    std::int32_t MAXSIL = 0;             // 34: records in NGPSI
    std::int32_t NEQ = 0;                // 35: equations of the current system
    std::int32_t NWK = 0;                // 36: skyline length
    std::int32_t NET = 0;                // 37: elements
    std::int32_t NPER = 0;               // 38
    std::int32_t NTABFT = 0;             // 39: time functions
    std::int32_t NDES = 16;              // 40: element degrees of freedom, 3 NDIM + 4
    std::int32_t IDPRIT = 1;             // 41
    std::int32_t IFORM = 0;              // 42
    double PENALT = 0.0;                 // 43: penalty factor (below 1.0 mixed)
    double PGAUS = 0.0;                  // 44: pressure at the last edge point
    std::int32_t NSTAC = 1;              // 45: 1 steady, 0 transient
    std::int32_t INDAX = 0;              // 46: 1 axisymmetric, x is the radius
    std::int32_t ISUPG = 0;              // 47: upwind switch of the point routine
    std::span<double> V3AUX;             // 48: nodal wall shear stresses, 3 a node
    AssemblyPath assembly;               // the assembly path of the iteration, chosen by the step driver
};

// The global system of the list, as element assembly takes it.
inline GlobalSystem global_system(const Flow2DList& L) {
    return GlobalSystem{L.SKYUP, L.SKYLO, L.RHS, L.MAXA};
}

// Tail of G2IMPL (and the first part of the G2SEG4 tail).
struct G2ImplTail {
    std::span<const double> VMESH;       // nodal mesh velocities, 3 a node
    std::int32_t IALE = 0;               // 1: convection relative to the mesh
    double ALFA = 1.0;                   // time-integration weight of the tangent
    std::span<const std::int32_t> INDEL; // per-node element and wall-face counts
    std::span<const std::int32_t> NZAD;  // prescribed-value records (not read)
    std::span<const double> ZADVR;       // prescribed values (not read)
};

// Tail of G2CORR.
struct G2CorrTail {
    std::span<const double> VMESH;
    std::int32_t IALE = 0;
};

} // namespace vykf
