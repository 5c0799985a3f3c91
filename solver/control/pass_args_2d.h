#pragma once
// The argument list of the 2D element passes: the 48 common values that the step driver hands to
// every pass of a plane or axisymmetric group, and the tails of the passes. Arrays are spans over
// their work-array blocks, scalars references to their words in IMODEL and RMODEL, to the run's
// switches or to the step driver's own variables, so a change a pass makes to NBREL or NGAUS is
// seen by the driver and by the next pass of the step. The problem heading is not read by any pass.
//
// A pass loops over all NET elements itself; on return NBREL = NET + 1 and NGAUS has its value of
// entry.

#include <span>
#include <string_view>

namespace vykf {

struct StepData;

struct Pass2DList {
    std::span<double> GNODE;       //  1 nodal values at both levels
    std::span<const int> NEL;      //  2 connectivity
    std::span<const int> ID;       //  3 equation numbers
    std::span<const double> CCORD; //  4 current coordinates (initial CORD for G2ALE and G2EXIM)
    std::span<double> SKE;         //  5 element-matrix work area NDES x NDES
    std::span<const double> TABF;  //  6 time-function tables
    std::span<const int> ITFMA;    //  7 points of each time function
    int& NBREL;                    //  8 element being processed (out)
    const double& DT;              //  9 step size of the period
    const int& KKORAK;             // 10 step number
    const double& VVREME;          // 11 time
    std::span<double> FWALL;       // 12 nodal wall forces, NETIP a node
    std::span<double> SKYUP;       // 13 upper skyline part (assembled)
    std::span<double> SKYLO;       // 14 lower skyline part (empty on the symmetric path)
    std::span<double> RHS;         // 15 right-hand side, NEQ values (assembled)
    const int& ITER;               // 16 iteration number, 0 in the first iteration
    std::span<const int> NGPSI;    // 17 boundary-load records, 8 a record
    std::span<const int> MAXA;     // 18 skyline diagonal addresses
    int& NGAUS;                    // 19 Gauss points a direction (a pass may raise and restore it)
    std::string_view heading;      // 20 problem heading (130 characters)
    const double& GUSM;            // 21 density
    const double& CC;              // 22 specific heat
    const double& AKT;             // 23 conductivity
    const int& IIZLAZ;             // 24 listing unit
    const double& AMI;             // 25 viscosity
    const int& INDAMI;             // 26 viscosity law
    const double& BETA;            // 27 thermal expansion
    const double& TETAO;           // 28 reference temperature
    const double& FB2;             // 29 body force in x
    const double& FB3;             // 30 body force in y
    const int& NUMZAD;             // 31 number of prescribed values
    const int& NP;                 // 32 number of nodes
    const int& NDIM;               // 33 nodes per element
    const int& MAXSIL;             // 34 number of boundary-load records
    const int& NEQ;                // 35 current number of equations
    const int& NWK;                // 36 current skyline length
    const int& NET;                // 37 number of elements
    const int& NPER;               // 38 number of periods
    const int& NTABFT;             // 39 number of time functions
    const int& NDES;               // 40 element degrees of freedom
    const int& IDPRIT;             // 41 element pressure values per element
    const int& IFORM;              // 42 number format of the listing
    const double& PENALT;          // 43 penalty factor
    double& PGAUS;                 // 44 scratch: pressure at an edge point
    const int& NSTAC;              // 45 1 steady, 0 transient
    const int& INDAX;              // 46 1 axisymmetric
    const int& ISUPG;              // 47 streamline-upwind switch, always 0
    std::span<double> V3AUX;       // 48 nodal wall shear stresses, 3 a node (accumulated)
};

// The tails (values 49 onward): G2IMPL VMESH, IALE, ALFA, INDEL, ISKIPF, ISYMM, NZAD, ZADVR;
// G2SEG4 the same, then PASCOD, NPASS, METOD; G2ALE VMESH, CCORD, XOLD, VMREF, VOLD2; G2EXIM
// AMLUMP, VMESH, CCORD, FLUMP, IDVEL; G2CORR VMESH, IALE. One struct holds them all; each pass
// reads its own.
struct Pass2DTail {
    std::span<double> VMESH;
    const int& IALE;
    const double& ALFA;
    std::span<int> INDEL;
    const int& ISKIPF;
    const int& ISYMM;
    std::span<const int> NZAD;
    std::span<const double> ZADVR;
    const int& PASCOD;
    const int& NPASS;
    const int& METOD;
    std::span<double> CCORD; // current coordinates (tails of G2ALE and G2EXIM)
    std::span<double> XOLD;
    std::span<double> VMREF;
    std::span<double> VOLD2;
    std::span<double> AMLUMP;
    std::span<double> FLUMP;
    std::span<const int> IDVEL;
};

// The list and tail as the step driver fills them from its data; `initial_coords` puts the
// initial coordinates CORD at position 4 (G2ALE, G2EXIM).
Pass2DList make_pass2d_list(StepData& s, bool initial_coords = false);
Pass2DTail make_pass2d_tail(StepData& s);

} // namespace vykf
