#pragma once
// The element routine of the older row-by-row assembly (ROWASM), which no run calls.
#include "solver/elements/flow2d/flow2d_list.h"
#include "solver/elements/flow2d/g2impl.h"
#include "solver/linalg/older/row_assembly.h"

namespace vykf {

struct Run;

// The group words of the element routine: the 2D list and tail of the group and the element routine
// set up on them (the boundary heat-flux records sorted once).
class RowElementGroup {
public:
    RowElementGroup(Run& run, Flow2DList& L, const G2ImplTail& T);
    Flow2DList& L;

private:
    friend ElementArrays ELMROW(Run& run, RowElementGroup& group, int e);
    flow2d::ImplicitElements elements_;
    flow2d::ImplicitElement w_;
};

// The matrix and vector of element e (from 1) of the group, as the implicit pass forms them (the
// boundary fluxes scaled by their time functions), except that with the Casson law (INDAMI 1) the
// viscous blocks take the law's viscosity at each main-rule point, and no wall shear stresses are
// accumulated; LM from the ID entries 1, 2, 4 and 5 in the element's order. The arrays stay valid
// until the next call for the group.
ElementArrays ELMROW(Run& run, RowElementGroup& group, int e);

// Copies the group sizes into the element routine's words and calls ELMROW.
ElementArrays ELMCAL(Run& run, RowElementGroup& group, int NP, int NDIM, int NET, int NEQ, int e);

} // namespace vykf
