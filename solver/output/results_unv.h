#pragma once
// Universal-file results of an output step: STAGP1 writes the six nodal datasets 55 and the
// element-node pressure dataset 57; OTVSTP opens the per-step file "VYKFnnnn.UNV" (with the mesh
// datasets at its top) when NPRINT is not 0; STEPDG gives the digits of the step for its name.
//
// Arrays keep the solver's numbering from 1: GNODE, ID, NEL and CORD/CCORD/V3AUX (3 a node) in
// the layouts of solver/base/layouts.h; FWALL(k, node) = FWALL[(node-1)*NETIP + k-1]; PRESE(k, e) =
// PRESE[(e-1)*IDPRIT + k-1].

#include <span>
#include <string>
#include <string_view>

namespace vykf {

struct Run;

// The four digits of the step number (thousands, hundreds, tens, units).
std::string STEPDG(int step);

// The per-step file name: "VYKF" + four digits + ".UNV"; steps above 9999 keep all their digits.
std::string step_file_name(int step);

// Opens the per-step universal file of `step` when NPRINT is not 0: makes `unit` designate it
// (unit 100 + step), closes the file of the output step NPRINT steps earlier and writes the mesh
// datasets (TGRAFC, TGRBFC, UNVELM) at its top. Does nothing when NPRINT is 0. A file that cannot
// be created stops the run with a message naming it.
void OTVSTP(Run& run, int& unit, int step, std::span<const double> CORD, std::span<const int> ID, int NP,
            std::span<const int> NEL, int NDIM, int NET, int NETIP);

// The results of one output step on `unit` (the step driver passes the main universal file; OTVSTP
// redirects it to the per-step file when NPRINT is not 0).
struct StepResults {
    std::span<const double> GNODE;
    std::string_view heading; // problem heading; its first 80 characters are written
    double VVREME = 0.0;
    int KKORAK = 0;
    int NP = 0;
    int NET = 0;
    std::span<const int> NEL;
    std::span<const double> PRESE;
    std::span<const double> CCORD;
    std::span<const double> CORD;
    int NDIM = 0;
    int NETIP = 0;
    double PENALT = 0.0;
    int IDPRIT = 0;
    int ILANG = 1;
    std::span<const double> FWALL;
    std::span<const double> V3AUX;
    std::span<const int> ID;
};
void STAGP1(Run& run, const StepResults& r, int& unit);

} // namespace vykf
