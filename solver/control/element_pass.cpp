#include "solver/control/element_pass.h"

#include "solver/control/element_pass_catalogue.h"

namespace vykf {

namespace {

bool tetrahedral(int n) {
    return n == 4 || n == 10 || n == 11;
}

} // namespace

ElementPass select_element_pass(int NETIP, int METOD, int IALE, double PENALT, int NDIM) {
    if (NETIP == 2) {
        if (METOD == 2)
            return ElementPass::G2EXIM;
        if (IALE == 2)
            return ElementPass::G2ALE;
        if (METOD == 4)
            return ElementPass::G2SEG4;
        return ElementPass::G2IMPL;
    }
    if (NETIP == 3)
        return select_pass3d(METOD, IALE, PENALT, NDIM);
    return ElementPass::None;
}

ElementPass select_pass3d(int METOD, int IALE, double PENALT, int NP2DMX) {
    if (METOD == 2)
        return ElementPass::G3EXIM;
    if (IALE == 2)
        return ElementPass::G3ALE;
    if (1.0 > PENALT)
        return tetrahedral(NP2DMX) ? ElementPass::G3TETR : ElementPass::G3SPLT;
    if (tetrahedral(NP2DMX))
        return ElementPass::G3TETP;
    if (NP2DMX == 8 && METOD == 1)
        return ElementPass::G3HEX8;
    if (NP2DMX == 8 && METOD == 4)
        return ElementPass::G3SPL4;
    return ElementPass::None;
}

const char* element_pass_name(ElementPass pass) {
    const ElementPassRow* row = find_element_pass(pass);
    return row ? row->name : "";
}

} // namespace vykf
