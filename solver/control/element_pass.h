#pragma once
// The element passes the dispatch rule chooses among, and the rule itself.

namespace vykf {

enum class ElementPass {
    None,
    G2IMPL,
    G2SEG4,
    G2ALE,
    G2EXIM,
    G3TETR,
    G3SPLT,
    G3TETP,
    G3HEX8,
    G3SPL4,
    G3ALE,
    G3EXIM
};

// The pass of a group by NETIP, METOD, IALE, PENALT and NDIM; None for a group kind without a pass.
// A plane or axisymmetric group (NETIP 2) takes G2EXIM (METOD 2), G2ALE (IALE 2), G2SEG4 (METOD 4)
// or else G2IMPL; a spatial group (NETIP 3) the pass of select_pass3d.
ElementPass select_element_pass(int NETIP, int METOD, int IALE, double PENALT, int NDIM);

// The pass of a 3D group, in the order: METOD 2 G3EXIM; IALE 2 G3ALE; PENALT below 1.0 G3TETR (4, 10,
// 11 nodes) or G3SPLT; otherwise G3TETP (4, 10, 11 nodes), and for 8 nodes G3HEX8 (METOD 1) or G3SPL4
// (METOD 4); None when no pass is selected.
ElementPass select_pass3d(int METOD, int IALE, double PENALT, int NP2DMX);

// The routine name of a pass ("" for None), as the messages name it.
const char* element_pass_name(ElementPass pass);

} // namespace vykf
