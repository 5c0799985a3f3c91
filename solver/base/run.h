#pragma once
// The one run object: the global switches, the work array A with LMAX/NTOT, the main program's
// period arrays, the model blocks at the start of A and the file units. main creates one Run and
// passes it by reference; two runs in one process share nothing.
//
// Helpers that need further run-wide state (common blocks of their subsystem) add members here in
// small, commented groups.
//
// In a GoogleTest fixture write `vykf::Run run{...}`: the fixture base class has a member Run().
#include "solver/base/fortran_format.h"
#include "solver/base/units.h"
#include "solver/base/work_array.h"

#include <array>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vykf {

struct SparseAssembly; // solver/linalg/sparse_assembler.h
class SparseSolver;    // solver/linalg/sparse_solver.h

constexpr std::int32_t kNTOT = 25'000'000; // words of the work array of a run

// Word numbers (from 1) of the IMODEL block.
namespace im {
enum : int {
    LVREME = 1,
    LNTABF,
    LID,
    LCORD,
    LNEL,
    LNZAD,
    LZADVR,
    LTABF,
    LITFMA,
    LNGPSI,
    LMAXA,
    LMHT,
    LTT1,
    LTT10,
    LCCORD,
    LSPAR1,
    LAKc,
    LIKc,
    LROW,
    LINDEL,
    LFWALL,
    LMAX,
    NTOT,
    MAXIT,
    NETIP,
    IULAZ,
    IIZLAZ,
    INDAMI,
    NUMZAD,
    NPT,
    NDIM,
    MAXSIL,
    NEQF,
    NWKF,
    NET,
    NPER,
    NTABFT,
    NDES,
    IDPRIT,
    IFORM,
    NSTAC,
    INDAX,
    KKORAK,
    IPENAL,
    LIDVEL,
    LGNODE
};
constexpr int kWords = 46;
} // namespace im

// Word numbers (from 1) of the RMODEL block.
namespace rm {
enum : int { GUSM = 1, CC, AKT, EPSTR, AMI, BETA, TETAO, FB2, FB3, PENALT, VVREME };
constexpr int kWords = 11;
} // namespace rm

// Fixed positions of the model blocks at the start of A.
constexpr std::int32_t kLMODDIR = 1;   // MODDIR, 4 integers
constexpr std::int32_t kLHEADNG = 5;   // HEADNG, 80 integers (one character a word)
constexpr std::int32_t kLIMODEL = 85;  // IMODEL, 46 integers
constexpr std::int32_t kLRMODEL = 131; // RMODEL, 11 doubles
constexpr std::int32_t kHeadingLength = 80;

// Scratch I/O block of the file utilities (direct-access scratch unit and debug prints).
struct ScratchIO {
    int unit = 0;              // unit of the direct-access scratch file
    std::int32_t irec = 0;     // number of the last record read
    int print_unit = kConsole; // unit of the debug prints WRRSCR and IWRR
    std::int32_t lrec = 0;     // record length of the direct-access file in bytes
};

// --- Input phase: constants of the prescribed boundary motions (BMPAR) ---
// Filled only by the extra cards of the element group card and read by the boundary motions;
// every value is 0 unless its card is read. Indexed from 1 as named: br(1) is BR1, bi(8) is BI8
// (the sub-kind of the oscillating-wall motion).
struct BoundaryMotionParams {
    std::array<double, 23> BR{};
    std::array<std::int32_t, 8> BI{};
    double& br(int k) { return BR[k - 1]; }
    double br(int k) const { return BR[k - 1]; }
    std::int32_t& bi(int k) { return BI[k - 1]; }
    std::int32_t bi(int k) const { return BI[k - 1]; }
};

// --- Input phase: the input driver's variables (INPDRV) ---
// Everything the card readers gave the model: the positions of the model arrays in A, the sizes
// and the constants. SAVBLK copies the same values into IMODEL and RMODEL; run control may read
// either. Names as in IMODEL/RMODEL; NP is IMODEL's NPT, NDIM the element card's NP2DMX.
struct InputModel {
    std::string heading = std::string(130, ' '); // heading card, blank-filled to 130 characters
    // Positions of the model arrays (0 until reserved).
    std::int32_t LVREME = 0, LNTABF = 0, LID = 0, LCORD = 0, LNEL = 0, LNZAD = 0, LZADVR = 0, LTABF = 0,
                 LITFMA = 0, LNGPSI = 0, LMAXA = 0, LMHT = 0, LTT1 = 0, LTT10 = 0, LCCORD = 0, LSPAR1 = 0,
                 LAKc = 0, LIKc = 0, LROW = 0, LINDEL = 0, LFWALL = 0, LIDVEL = 0, LGNODE = 0;
    // Sizes and switches.
    std::int32_t NP = 0, NET = 0, NETIP = 0, NDIM = 0, INDAX = 0, NSTAC = 0, NPER = 0, IPENAL = 0;
    std::int32_t MAXIT = 0, IFORM = 0, MBAND = 0, INDAMI = 0;
    std::int32_t NUMZAD = 0, MAXSIL = 0, NTABFT = 0, MAXTFT = 0;
    std::int32_t NEQ = 0; // equations after input (NEQF)
    std::int32_t NWK = 0; // skyline profile length after input (NWKF)
    std::int32_t NDES = 0, IDPRIT = 0, KKORAK = 0;
    std::int32_t IULAZ = kInputUnit, IIZLAZ = kListingUnit;
    // Constants of the material and element data cards and of the basic data card.
    double GUSM = 0, CC = 0, AKT = 0, EPSTA = 0, EPSTR = 0, AMI = 0, BETA = 0, TETAO = 0, FB2 = 0, FB3 = 0,
           PENALT = 0, VVREME = 0;
};

struct Run {
    // A run with a work array of ntot words and the given console streams.
    explicit Run(std::int32_t ntot = kNTOT, std::istream& in = std::cin, std::ostream& out = std::cout,
                 std::ostream& err = std::cerr);
    // Removes the run's sparse scratch file.
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // --- Global switches (all 0 at start; set by the input phase) ---
    std::int32_t IDEBUG = 0; // above 0: routines write their name on the console when entered
    std::int32_t ILANG = 0;  // language of texts: 0 Serbian, 1 English
    std::int32_t INDFOR = 0; // input-format indicator of the card reader
    std::int32_t INDFL = 0;  // analysis type: 0 flow and heat, 1 flow only, 2 heat only (20 velocity only)
    std::int32_t INDSC = 0;  // layout of the restart card; 1: moving-mesh node listing on output steps
    std::int32_t ISKIPF = 0; // 1: factorise in the first iteration of a step only
    std::int32_t ISYMM = 0;  // 1: symmetric skyline storage and solver
    std::int32_t ISPARS = 0; // 1: sparse assembler and sparse direct solver
    double RELAX = 0.0;      // relaxation factor of the segregated update
    // Per-component relaxation values of the segregated brick passes; nothing sets a value other
    // than 0.0.
    std::array<double, 3> RELAXV{};
    std::int32_t NPRINT = 0; // output interval (0: every step)
    std::int32_t IALE = 0;   // 2: moving-mesh passes; 1 with METOD 2: EQNALE numbering
    std::int32_t METOD = 0;  // 1 implicit, 2 explicit-implicit, 4 segregated
    std::int32_t IALFA = 0;  // time-integration weight: 2 -> 0.5, 3 -> 2/3, otherwise 1.0
    std::int32_t IBOUND = 0; // 1: every step is solved twice
    std::int32_t INIVAL = 0; // 1: initial temperatures and start time from "INITIAL.UNV"
    double TSTART = 0.0;     // start time added to the time when INIVAL is 1
    std::int32_t LCODES = 0; // position in A of the copy of the nodal constraint codes
    std::int32_t NFSPAR = 0; // number of fluid-structure interface pairs
    // Fluid-structure exchange: unit of the pair file (62 once the pair list is built) and the words
    // of the structure model on the direct-access scratch file (run.scratch holds its unit, record
    // counter and record length). Nothing in the solver sets them; the coupling stays off.
    struct StructureModel {
        std::int32_t IUFSP = 0; // unit of the pair file "ZIVYKI"
        std::int32_t NS = 0;    // structure nodes
        std::int32_t NU = 0;    // length of the structure's solution vectors
        std::int32_t LDIR = 0;  // stride of the record directory: entry j at integer position j LDIR
        std::int32_t IFLAG = 0; // structure flag word: 0 takes the displacements of entry 87
    } FSI;

    // --- Input phase (INPDRV and its card readers) ---
    std::int32_t IBMOT = 0;            // kind of prescribed boundary motion (element group card)
    std::int32_t KORINT = 0;           // moving-mesh node listing: step interval (restart card, INDSC 1)
    std::int32_t KORPOC = 0;           //   first step of the listing
    std::int32_t KORKRA = 0;           //   last step of the listing
    BoundaryMotionParams BMPAR;        // constants of the boundary motions, written once by the input phase
    std::int32_t IREST = 0;            // restart card: 0 data check only, 1 execute
    std::array<int, 2> sparse_units{}; // units of the sparse path, 987 and 988 when ISPARS is 1
    InputModel inp;                    // the input driver's variables (positions, sizes, constants)

    // --- Work array and the main program's data ---
    std::int32_t NTOT;     // size of A in words
    std::int32_t LMAX = 1; // next free position of A
    WorkArray A;
    std::int32_t NPER = 0;           // number of time-step periods
    std::vector<std::int32_t> NKORP; // steps of each period (NPER entries)
    std::vector<double> DT;          // step size of each period (NPER entries)

    // --- Files ---
    Units units;
    ScratchIO scratch;

    // --- Sparse path (solver/linalg/sparse_assembler.h, sparse_solver.h) ---
    // The sparse assembler's pattern and entries, built at the first sparse_init; and the solver
    // instance the step driver keeps from one linear solve to the next while the pattern holds.
    std::shared_ptr<SparseAssembly> sparse_assembly;
    // The scratch file of the assembled entries, a name of this run's own (sparse_scratch_name in
    // solver/base/scratch_files.h); "" until the first sparse solve.
    std::string sparse_file;
    // Time functions already reported as evaluated outside their table (one console line each).
    std::vector<bool> time_function_outside;
    std::shared_ptr<SparseSolver> sparse_solver;

    // --- Wall forces of 3D groups (solver/coupling/wall_forces.h) ---
    std::vector<double> FSHEAR; // nodal wall shear forces of the last WFORCE, 3 a node

    // The formatted writer of a unit (unit 6 is the console).
    FortranWriter& out(int unit);

    // --- The model blocks at the start of A ---
    std::span<std::int32_t> MODDIR() { return A.ints(kLMODDIR, 4); }
    std::span<std::int32_t> HEADNG() { return A.ints(kLHEADNG, kHeadingLength); }
    std::span<std::int32_t> IMODEL() { return A.ints(kLIMODEL, im::kWords); }
    std::span<double> RMODEL() { return A.reals(kLRMODEL, rm::kWords); }
    // One word of IMODEL / RMODEL by its number, e.g. run.imodel(im::NPER), run.rmodel(rm::PENALT).
    std::int32_t& imodel(int word) { return A.int_at(kLIMODEL + word - 1); }
    double& rmodel(int word) { return A.real_at(kLRMODEL + 2 * (word - 1)); }

private:
    std::map<int, FortranWriter> writers_;
};

} // namespace vykf
