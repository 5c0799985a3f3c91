#pragma once
// Dormant run routines that change the constraints of the velocities during a run: the switching of
// outlet constraints by the flow direction (called by the older step driver on the first run of a
// step when IBOUND is 1) and the freeing of the nodes near a moving body (called by nothing).
//
// Both renumber the equations afterwards: the vx and vy entries of ID node by node from 1 (a zero
// entry stays 0 and both levels of that component in GNODE are set to 0), every other numbered
// entry behind them in its former order; NEQF becomes the new count and MAXATE rebuilds the skyline
// profile into MAXA and MHT, giving NWKF. A new count above CAPACITY (the equations the model arrays
// were reserved for) stops the run with a message before anything is changed.
#include <span>

namespace vykf {

struct Run;

// The element records are walked in strips of |NEL(4, 1) - NEL(1, 1)| elements. Within a strip,
// each element whose extra word (word NDIM + 1) is 1 adds 0.25 x the current vy of each of its nodes
// to a sum, and each element whose extra word is 2 gets the vx and vy entries of ID at its nodes set
// to 0 (no equation) when the sum so far is negative, otherwise to 1 (an equation). A strip length of
// 0 or a node outside the node table stops the run with a message.
void BNDSWT(Run& run, std::span<double> GNODE, std::span<int> ID, std::span<const int> NEL, int NET,
            int NETIP, int NDIM, int& NEQF, int& NWKF, std::span<int> MHT, std::span<int> MAXA, int IIZLAZ,
            int CAPACITY);

// The circular body of radius 10 whose centre is at x = t + 30.0, y = 15.0 sin(2 pi t / 100) at the
// time TIME: for the nodes 102 to NP - 100 whose x is at least 1e-5, a node whose vx entry is 0 is
// reported on the console with "STARI POLOZAJ= " and its number and gets equations for vx and vy;
// a node within the radius is reported with "MOVING BODY = " and its number and gets none.
void MOVBOD(Run& run, std::span<double> GNODE, std::span<int> ID, std::span<const double> CORD, int NP,
            std::span<const int> NEL, int NET, int NDIM, int& NEQF, int& NWKF, std::span<int> MHT,
            std::span<int> MAXA, double TIME, int IIZLAZ, int CAPACITY);

} // namespace vykf
