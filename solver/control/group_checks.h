#pragma once
// Input checks of a 3D element group: the pass the dispatch rule selects for it and whether that
// pass can hold the group's elements.

#include <span>

namespace vykf {

struct Run;

// The element pass that the dispatch rule selects for a 3D group (NETIP 3), in the order: METOD 2
// G3EXIM; IALE 2 G3ALE; PENALT below 1.0 G3TETR (4, 10, 11 nodes) or G3SPLT; otherwise G3TETP (4,
// 10, 11 nodes), and for 8 nodes G3HEX8 (METOD 1) or G3SPL4 (METOD 4). "" when no pass is selected.
const char* pass3d_name(int METOD, int IALE, double PENALT, int NP2DMX);

// Element degrees of freedom that a 3D pass needs in SKE (0 for a pass not known here).
int pass3d_element_dofs(const char* pass, int NP2DMX);

// Input check of a 3D element group: a combination of formulation, method and node count that
// reaches no element pass, an 8-node penalty group of the brick pass with records that are not
// bricks (fifth node 0), a moving-mesh brick group (IALE 2) with records that are not bricks, with
// other than 8 or 21 nodes, with penalty terms on more than 8 nodes or with the symmetric skyline
// (run.ISYMM 1), an explicit-implicit group (METOD 2) that is not of 8-node bricks or runs on the
// symmetric or sparse path (run.ISYMM 1, run.ISPARS 1), or an NDES below the element of the selected
// pass stops the run with a message on the listing unit IUNIT and the console naming the group. NEL
// holds NET records of NP2DMX + 1 integers.
void check_3d_group(Run& run, int IUNIT, int NET, int NP2DMX, std::span<const int> NEL, double PENALT,
                    int METOD, int IALE, int NDES);

} // namespace vykf
