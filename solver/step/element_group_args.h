#pragma once
// The element-group argument list of the 3D passes: every 3D element pass (tetrahedral, prism and
// brick groups) and the wall-force integration receive the whole state they work on through this
// one record, built by the step driver from the model blocks and the step arrays.
//
// Arrays are spans over their work-array blocks and keep the solver's numbering from 1 (entry k is
// span[k - 1]); GNODE, ID, NEL (records of NP2DMX + 1) and CCORD, FWALL, V3AUX, VMESH (3 a node) in
// the layouts of solver/base/layouts.h.
// Scalars are references to the caller's variables (IMODEL and RMODEL words, the run's switches,
// the step driver's own variables), so every pass sees the driver's current values and the driver
// sees what a pass changes.
//
// The member order is the slot order of the list; the slots after 47 are the union of the tails of
// the passes, each pass reading its own.

#include "solver/linalg/element_assembly.h"

#include <span>

namespace vykf {

struct Run;
struct StepData;

struct ElementGroupArgs {
    // --- Common head, slots 1 to 47 ---
    std::span<double> GNODE;       //  1 nodal values (2, 6, NP): level 1 previous step, level 2 current;
                                   //    METOD 4: T place of level 2 holds the relaxed pressure correction
    std::span<double> SKYUP;       //  2 upper skyline part (the whole matrix when ISYMM is 1);
                                   //    a single double when ISPARS is 1
    std::span<double> SKYLO;       //  3 lower skyline part; empty when ISYMM is 1 (not to be touched)
    std::span<double> RHS;         //  4 right-hand side, NEQ values; replaced by the solution
    std::span<const int> NEL;      //  5 element records (NP2DMX + 1, NET): nodes, then the further integer
    std::span<const int> ID;       //  6 equation numbers (6, NP) of vx, vy, vz, p, T, potential; 0 = none
    std::span<const int> NGPSI;    //  7 surface-traction records (8, MAXSIL): element, face nodes,
                                   //    entry 6 the time function
    std::span<const int> MAXA;     //  8 skyline diagonal addresses, NEQ + 1
    std::span<double> CCORD;       //  9 current coordinates (3, NP)
    std::span<double> SKE;         // 10 element-matrix work area, NDES x NDES
    std::span<double> PRESE;       // 11 element pressures, IDPRIT a element, kept from step to step
    std::span<double> FWALL;       // 12 nodal wall forces (NETIP, NP), zero at every iteration start
    int& NGAUS;                    // 13 Gauss points a direction (2 for 8-node, 3 for 21-node bricks)
    std::span<const int> ITFMA;    // 14 points of each time function (NTABFT)
    std::span<const double> TABF;  // 15 time-function tables: pair (i - 1) NTABFT + k is point i of k
    const double& GUSM;            // 16 density
    const double& CC;              // 17 specific heat
    const double& AKT;             // 18 thermal conductivity
    const int& NETIP;              // 19 element type, 3
    const int& IIZLAZ;             // 20 listing unit; the passes write their messages there
    const double& AMI;             // 21 dynamic viscosity of the model (a viscosity law never changes it)
    const int& INDAMI;             // 22 viscosity law: 0 constant, 1 Carreau-type (CARR3D)
    const double& BETA;            // 23 coefficient of thermal expansion
    const double& TETAO;           // 24 reference temperature
    const double& FB2;             // 25 body force per unit mass in y
    const double& FB3;             // 26 body force per unit mass in z
    const int& NUMZAD;             // 27 number of prescribed nodal values
    const int& NP;                 // 28 number of nodes
    const int& NP2DMX;             // 29 nodes per element record
    const int& MAXSIL;             // 30 number of surface-traction records
    const int& NEQ;                // 31 equations of the current system
    const int& NWK;                // 32 stored terms of the current skyline profile
    const int& NET;                // 33 elements of the group
    const int& NDES;               // 34 order of SKE: covers the element of the dispatched pass
    const int& IDPRIT;             // 35 element pressure values a element
    const int& IFORM;              // 36 number format of the listing tables
    const int& NPER;               // 37 number of time periods
    const int& NTABFT;             // 38 number of time functions
    const double& PENALT;          // 39 penalty factor; below 1.0 the mixed formulation
    std::span<double> V3AUX;       // 40 nodal wall shear stresses (3, NP), zero at every iteration start
    const int& NSTAC;              // 41 1 steady, 0 transient
    const double& VVREME;          // 42 time at the end of the current step
    const double& DT;              // 43 step size of the current period
    std::span<int> INDEL;          // 44 per-node wall-face counts; the passes refill them
    std::span<const double> ZADVR; // 45 prescribed values (NUMZAD)
    std::span<const int> NZAD;     // 46 prescribed-value records (3, NUMZAD): node, dof 1..6, function
    int& ISUPG;                    // 47 work flag, set to 0 by the step driver before every iteration

    // --- Tails, slots 48 onward ---
    std::span<double> VMESH;    // 48 mesh velocity (3, NP)
    const int& IALE;            // 49 moving-mesh switch
    const double& ALFA;         // 50 time-integration weight: 0.5 (IALFA 2), 2/3 (IALFA 3), else 1.0
    const int& ISKIPF;          // 51 1: the skyline matrix of the first iteration serves the step
    const int& ISYMM;           // 52 1: symmetric skyline path
    const int& ITER;            // 53 iteration number, 0 in the first iteration of a step
    const int& PASCOD;          // 54 kind of the segregated pass: 4 p, 5 velocities, 1..3 one
                                //    velocity component; 4 outside the segregated method
    const int& METOD;           // 55 analysis method
    const int& NPASS;           // 56 number of segregated passes, 5
    std::span<const int> CODES; // 57 nodal constraint codes (6, NP) as read, 1 fixed
    const int& KKORAK;          //    step number counted over all periods from 1
    std::span<double> AMLUMP;   //    explicit-implicit pass: lumped volumes, 1 a node (METOD 2)
    std::span<double> FLUMP;    //    explicit-implicit pass: nodal forces (3, NP) (METOD 2)
    std::span<const int> IDVEL; //    velocity equation numbers moved out of ID (3, NP), else empty
    std::span<double> FSHEAR;   //    nodal wall shear forces (3, NP) of the wall-force integration
    AssemblyPath assembly;      //    the assembly path of the iteration, chosen by the step driver
};

// The global system of the list, as element assembly takes it.
inline GlobalSystem global_system(const ElementGroupArgs& a) {
    return GlobalSystem{a.SKYUP, a.SKYLO, a.RHS, a.MAXA};
}

// The list as the step driver fills it from its step data, once for each pass it calls. FSHEAR is
// the run's wall shear-force array, sized here to 3 a node.
ElementGroupArgs make_element_group_args(StepData& s);

} // namespace vykf
