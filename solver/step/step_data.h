#pragma once
// What the step driver works with: the arrays and words that STEPAL hands to ITSTEP (the model
// arrays, the IMODEL and RMODEL words by reference, the step blocks of the per-step partition) and
// the driver's own variables. Built by STEPAL once per run of a step.
//
// Arrays keep the solver's numbering from 1 (entry k is span[k - 1]); GNODE, ID, NEL and the
// coordinate and other 3-a-node arrays in the layouts of solver/base/layouts.h.

#include "solver/base/run.h"
#include "solver/linalg/element_assembly.h"

#include <cstdint>
#include <span>
#include <string>

namespace vykf {

struct StepData {
    // Binds the words of the IMODEL and RMODEL blocks and the model arrays at their positions.
    StepData(Run& run, std::span<std::int32_t> IMODEL, std::span<double> RMODEL);
    StepData(const StepData&) = delete;
    StepData& operator=(const StepData&) = delete;

    Run& run;
    std::span<std::int32_t> IMODEL;
    std::span<double> RMODEL;
    std::string heading; // the problem heading, 130 characters

    // IMODEL words 24-43 and 46, by reference (the driver may change them).
    int& MAXIT;
    int& NETIP;
    int& IULAZ;
    int& IIZLAZ;
    int& INDAMI;
    int& NUMZAD;
    int& NP;
    int& NDIM;
    int& MAXSIL;
    int& NEQF;
    int& NWKF;
    int& NET;
    int& NPER;
    int& NTABFT;
    int& NDES;
    int& IDPRIT;
    int& IFORM;
    int& NSTAC;
    int& INDAX;
    int& KKORAK;
    int& IPENAL;
    int& NTOT;
    // RMODEL words, by reference.
    double& GUSM;
    double& CC;
    double& AKT;
    double& EPSTR;
    double& AMI;
    double& BETA;
    double& TETAO;
    double& FB2;
    double& FB3;
    double& PENALT;
    double& VVREME;

    // Model arrays at the positions of IMODEL words 1-21, 45, 46 and LCODES.
    std::span<double> DT_table; // step size of each period (NPER)
    std::span<int> NKORP_table; // steps of each period (NPER)
    std::span<int> ID;          // 6 a node
    std::span<double> CORD;     // initial coordinates, 3 a node
    std::span<int> NEL;         // NET rows of NDIM + 1
    std::span<int> NZAD;        // 3 a prescribed value
    std::span<double> ZADVR;    // NUMZAD
    std::span<double> TABF;     // time-function pairs
    std::span<int> ITFMA;       // NTABFT
    std::span<int> NGPSI;       // 8 a surface-traction record
    std::span<int> MAXA;        // NEQF + 1
    std::span<int> MHT;         // NEQF + 1
    std::span<double> TT1;      // NEQF
    std::span<double> TT10;     // NEQF
    std::span<double> CCORD;    // current coordinates, 3 a node
    std::span<int> INDEL;       // NP
    std::span<double> FWALL;    // NETIP a node
    std::span<int> IDVEL;       // 3 a node when EQNALE ran, else empty
    std::span<double> GNODE;    // 12 a node
    std::span<int> CODES;       // constraint-code copy, 6 a node

    // Step blocks of the per-step partition (conditional blocks not reserved are empty).
    std::span<double> VMESH, XOLD, PRESE, AMLUMP, FLUMP, VOLD2, VMREF, SKE, V3AUX, SKYUP, SKYLO, RHS;
    int IPER = 0;          // period number
    int LMAX_step = 0;     // the step's next-free position (after RHS)
    int LFREE_skyline = 0; // the free position after V3AUX, before SKYUP
    int first_run = 1;     // 1 on the first run of a step, 0 on the IBOUND repeat

    // The driver's own variables.
    int NEQ = 0;    // equations of the current system
    int NWK = 0;    // terms of the current skyline profile
    int ITER = 0;   // iteration number, 0 in the first iteration of a step
    int IPASS = 0;  // segregated pass 1-5
    int PASCOD = 4; // kind of nodal value of the segregated pass
    int NPASS = 5;  // number of segregated passes
    double ALFA = 1.0;
    int NGAUS = 0;
    int ISUPG = 0;
    double DT = 0.0;       // step size of the current period
    int NZ = 0;            // entries of the sparse assembler at a sparse solve
    AssemblyPath assembly; // where the element passes of the iteration assemble
};

} // namespace vykf
