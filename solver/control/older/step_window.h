#pragma once
// A routine of the restart card that no run calls.

namespace vykf {

struct Run;

// From the three fields of the restart card read when INDSC is 1 (the step interval KORINT, the first
// step KORPOC and the last step KORKRA): the boundary-motion constant BR21 := BR21 x KORINT and the
// boundary-motion integer BI3 := (KORKRA - KORPOC) / KORINT + 1 (integer division). An interval of 0
// counts as 1, as it does for the moving-mesh listing.
void STPWIN(Run& run);

} // namespace vykf
