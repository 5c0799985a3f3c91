#include "solver/control/element_pass_catalogue.h"

#include "solver/elements/flow2d/flow2d_steps.h"
#include "solver/elements/hex3d/g3exim.h"
#include "solver/elements/hex3d/hex3d_steps.h"
#include "solver/elements/tet3d/g3tetr.h"
#include "solver/elements/tet3d/tet3d_steps.h"
#include "solver/elements/tet3d/tetmat.h"

namespace vykf {

namespace {

using Check = PathRefusal::Check;
using Switch = PathRefusal::Switch;
using P = ElementPasses;

// The brick passes: three velocity components and the temperature of every node and the eight
// corner pressures.
constexpr int brick_dofs(int NP2DMX) {
    return 4 * NP2DMX + 8;
}
// The split passes: 4-node tetrahedra with 11 pressure slots.
int split_dofs(int) {
    return tetmat_element_dofs(4);
}

constexpr ElementPassRow kRows[] = {
    {ElementPass::G2IMPL, "G2IMPL", 2, &P::G2IMPL, G2IMPL_step, nullptr, {}},
    {ElementPass::G2SEG4, "G2SEG4", 2, &P::G2SEG4, G2SEG4_step, nullptr, {}},
    {ElementPass::G2ALE,
     "G2ALE",
     2,
     &P::G2ALE,
     G2ALE_step,
     nullptr,
     {{{Switch::ISYMM, Check::FirstStep,
        "ISYMM = 1 (SYMMETRIC SKYLINE) IS NOT AVAILABLE FOR THE MOVING-MESH 2D PASS (IALE = 2); SET ISYMM = "
        "0"}}}},
    {ElementPass::G2EXIM,
     "G2EXIM",
     2,
     &P::G2EXIM,
     G2EXIM_step,
     nullptr,
     {{{Switch::ISYMM, Check::Input,
        "THE EXPLICIT-IMPLICIT METHOD SOLVES ITS PRESSURE ON THE UNSYMMETRIC SKYLINE (ISYMM = 1 NOT "
        "ALLOWED)"},
       {Switch::ISPARS, Check::Input, "THE EXPLICIT-IMPLICIT METHOD HAS NO SPARSE PATH (ISPARS = 1)"}}}},
    // The tetrahedral passes: velocities and temperatures of every node, the pressures of 4 nodes
    // (11 for 11-node tetrahedra).
    {ElementPass::G3TETR, "G3TETR", 3, &P::G3TETR, G3TETR_step, tet_element_dofs, {}},
    {ElementPass::G3SPLT, "G3SPLT", 3, &P::G3SPLT, G3SPLT_step, split_dofs, {}},
    {ElementPass::G3TETP, "G3TETP", 3, &P::G3TETP, G3TETP_step, tet_element_dofs, {}},
    {ElementPass::G3HEX8, "G3HEX8", 3, &P::G3HEX8, G3HEX8_step, brick_dofs, {}},
    {ElementPass::G3SPL4, "G3SPL4", 3, &P::G3SPL4, G3SPL4_step, split_dofs, {}},
    {ElementPass::G3ALE,
     "G3ALE",
     3,
     &P::G3ALE,
     G3ALE_step,
     brick_dofs,
     {{{Switch::ISYMM, Check::Input,
        "THE MOVING-MESH BRICK PASS ASSEMBLES AN UNSYMMETRIC SYSTEM; ISYMM = 1 CANNOT HOLD IT"}}}},
    {ElementPass::G3EXIM,
     "G3EXIM",
     3,
     &P::G3EXIM,
     G3EXIM_step,
     brick_dofs,
     {{{Switch::ISYMM, Check::Input,
        "THE EXPLICIT-IMPLICIT PASS SOLVES ITS PRESSURE ON THE UNSYMMETRIC SKYLINE (ISYMM = 1 NOT ALLOWED)"},
       {Switch::ISPARS, Check::Input, "THE EXPLICIT-IMPLICIT PASS HAS NO SPARSE PATH (ISPARS = 1)"}}}},
};

} // namespace

const std::span<const ElementPassRow> kElementPassCatalogue{kRows};

const ElementPassRow* find_element_pass(ElementPass pass, std::span<const ElementPassRow> catalogue) {
    for (const ElementPassRow& row : catalogue)
        if (row.pass == pass)
            return &row;
    return nullptr;
}

const PathRefusal* refused_path(PathRefusal::Check at, ElementPass pass, int ISYMM, int ISPARS,
                                std::span<const ElementPassRow> catalogue) {
    const ElementPassRow* row = find_element_pass(pass, catalogue);
    if (!row)
        return nullptr;
    for (const PathRefusal& r : row->refusals) {
        const bool chosen = r.on == PathRefusal::Switch::ISYMM ? ISYMM == 1 : ISPARS == 1;
        if (r.why && r.at == at && chosen)
            return &r;
    }
    return nullptr;
}

int pass_element_dofs(ElementPass pass, int NP2DMX, std::span<const ElementPassRow> catalogue) {
    const ElementPassRow* row = find_element_pass(pass, catalogue);
    return row && row->element_dofs ? row->element_dofs(NP2DMX) : 0;
}

} // namespace vykf
