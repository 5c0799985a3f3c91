#include "solver/elements/flow2d/older/row_element.h"

#include "solver/base/run.h"

namespace vykf {

namespace {

flow2d::ImplicitBuild row_build() {
    flow2d::ImplicitBuild b;
    b.wall_shear = false; // each element is formed once for every equation it holds
    b.casson = true;
    return b;
}

} // namespace

RowElementGroup::RowElementGroup(Run& run, Flow2DList& list, const G2ImplTail& T)
    : L(list), elements_(run, list, T, row_build()) {}

ElementArrays ELMROW(Run& run, RowElementGroup& group, int e) {
    group.L.NBREL = e;
    group.elements_.form(run, group.L, e, group.w_);
    const flow2d::ImplicitElement& w = group.w_;
    return ElementArrays{w.nd, std::span<const int>(w.LM, w.nd),
                         std::span<const double>(w.S, static_cast<std::size_t>(w.nd) * w.nd),
                         std::span<const double>(w.R, w.nd)};
}

ElementArrays ELMCAL(Run& run, RowElementGroup& group, int NP, int NDIM, int NET, int NEQ, int e) {
    group.L.NP = NP;
    group.L.NDIM = NDIM;
    group.L.NET = NET;
    group.L.NEQ = NEQ;
    return ELMROW(run, group, e);
}

} // namespace vykf
