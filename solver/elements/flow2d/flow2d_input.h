#pragma once
// Listing warnings of the input phase about choices that a 2D group does not honour as written.

namespace vykf {

struct Run;

// On the listing unit IUNIT, for a 2D group (NETIP 2): a warning that the non-Newtonian law is not
// applied when INDAMI is 1 (the constant viscosity AMI stays in force), and, for a mixed flow model
// (PENALT below 1.0, INDFL not 2) numbered with MBAND 0, a warning recommending MBAND 1 (with the
// pressures numbered node by node a pressure equation can precede its velocities, and the
// unsymmetric skyline solver skips small pivots without a message).
void flow2d_input_warnings(Run& run, int NETIP, int INDAMI, int MBAND, double PENALT, int IUNIT);

} // namespace vykf
