#pragma once
// Older builds of the implicit 2D pass, which no step driver calls, and the material table of one
// of them.
#include "solver/elements/flow2d/flow2d_list.h"

namespace vykf {

struct Run;

// G2IMPL as it was built before: the point routine SFQUAD2 with the fourth nodal field (ID 6 and
// GNODE dof 6) gathered behind the element vector, which the assembly over the NDES entries does not
// reach; the mixed coupling blocks on the main rule; the boundary records as tractions of the
// current field on the momentum rows (the record's fourth and fifth integers weighting the two
// components, a fourth field of 3 adding nothing; no radius factor, no time function, no heat
// flux); no wall shear stresses. Assembly as in G2IMPL. NBREL ends at NET + 1.
void G2IMP0(Run& run, Flow2DList& L, const G2ImplTail& T);

// G2IMP0 with the material table: before every element GUSM, CC and AKT of the list are overwritten
// with the first three values of the element's row of MATTAB (the change stays after the call), and
// its fourth value s forms the fourth field's blocks: the diffusion s grad N . grad N in the fourth
// field's own rows and the source s |grad phi|^2 of that field phi in the energy rows (see
// flow2d::ImplicitElements::form).
void G2IMPM(Run& run, Flow2DList& L, const G2ImplTail& T);

// The row of the built-in material table for element E (from 1): elements 1-360, 361-570, 571-600
// and 601-LIMIT. An element of 0 or below, or above LIMIT, leaves the four outputs unchanged.
void MATTAB(double& FIRST, double& SECOND, double& THIRD, double& FOURTH, int E, int LIMIT);

} // namespace vykf
