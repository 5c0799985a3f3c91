#pragma once
// Prescribed boundary motions of 2D flow groups, chosen by IBMOT of the element-group card: they move
// the current coordinates CCORD away from the initial CORD, write the mesh velocity VMESH as
// (new - old current coordinate)/DT and prescribe velocities in the current level of GNODE.
//
// GNODE, ID and CORD, CCORD, VMESH (3 a node) in the layouts of solver/base/layouts.h. The constants come
// from run.BMPAR (see motion_constants).

#include <cstdint>
#include <span>
#include <string>

namespace vykf {

struct Run;
struct StepData;

// The constants of the motions by name, taken from the words the element-group cards fill.
struct MotionConstants {
    double PERMOT = 0, VOLAMP = 0, XARC = 0, RARC = 0, DYARC = 0, YARC = 0, GRWMOT = 0;
    double ANGINF = 0, AMPIN1 = 0, AMPIN2 = 0, PHSIN1 = 0, PHSIN2 = 0;
    int MOTSUB = 0, IVELBM = 0, NLSEG = 0, NARC = 0, NSECT = 0;
};
MotionConstants motion_constants(const Run& run);

// Radius amplitude r = (c - 1)/(c + 1), c the cube root of 1 + VOLAMP.
double radius_amplitude(double VOLAMP);

// BMOT2D: applies the motion of kind run.IBMOT. `time` is VVREME (the radial growth sets it to 0 at
// step 2), NSTAC the steady flag (the radial growth sets it to 1 at step 1 and 0 at step 2), nu the
// kinematic viscosity. Bad motion data (no wall node for the wall compression, node numbers of the
// pulsatile profiles below 1, a missing or short "CONST.TXT", too few prescribed values) stop the run
// with a message.
void BMOT2D(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const int> ID, double& time, int NP, std::span<double> VMESH, double DT, int& NSTAC,
            std::span<const double> ZADVR, double nu, int KKORAK);

// BMCONS: the arc motion (IBMOT 5); reads C1..C4 from "CONST.TXT" in the current directory on every
// call. A node of arc class 1 or 2 at x = 0 keeps its current x (the laws divide by x).
void BMCONS(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const int> ID, double time, int NP, std::span<double> VMESH, double DT);

// The four coefficients of "CONST.TXT" at `path`: the first value of each of the first four records.
// Stops the run with a message naming the file when it is missing or a record holds no number.
void read_const_txt(Run& run, const std::string& path, double C[4]);

// BMOT3D: the spatial counterpart; it does nothing.
void BMOT3D(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const int> ID, double& time, int NP, std::span<double> VMESH, double DT, int& NSTAC,
            std::span<const double> ZADVR, double nu, int KKORAK);

// Routines of the family that no run calls.
// BMCOMP: the wall compression (IBMOT 11) on its own.
void BMCOMP(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
            std::span<const int> ID, int NP, double DT, int KKORAK);
// BMRAD: the radial growth (IBMOT 2) on its own, without the steady-flag test.
void BMRAD(Run& run, std::span<double> GNODE, std::span<const double> CORD, std::span<double> CCORD,
           double& time, int NP, std::span<double> VMESH, double DT, int& NSTAC, double nu, int KKORAK);
// BMPULS: the pulsatile profiles (IBMOT 3) on their own.
void BMPULS(Run& run, std::span<double> GNODE, std::span<const double> CORD, double time, int NP);
// BMREF: oscillation of period 1 about the reference node NP + a(1) - a(4) + 1 into X (3 a node).
void BMREF(Run& run, std::span<double> X, std::span<const int> a, int NP, double time,
           std::span<const int> ID, std::span<double> GNODE, std::span<const double> CORD);
double DIST2D(double x1, double y1, double x2, double y2);
// BDIRWR: writes call k's records of the binary direct-access file `path` ("BDIR"): record
// (k - 1) NP + i of 48 bytes for node i holds X1 - X0 in x and y and the current dofs 1, 2, 4, 6.
// Call 1 creates the file anew.
void BDIRWR(Run& run, std::span<const double> GNODE, int NP, std::span<const double> X1,
            std::span<const double> X0, int k, const std::string& path = "BDIR");

// Step-driver entries: the motions with the step's arrays (nu = AMI/GUSM).
void BMOT2D_step(Run& run, StepData& s);
void BMOT3D_step(Run& run, StepData& s);

} // namespace vykf
