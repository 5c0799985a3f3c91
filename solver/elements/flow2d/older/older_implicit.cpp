#include "solver/elements/flow2d/older/older_implicit.h"

#include "solver/base/run.h"
#include "solver/elements/flow2d/g2impl.h"
#include "solver/linalg/element_assembly.h"

#include <algorithm>

namespace vykf {

using namespace flow2d;

namespace {

// The element loop of both older builds; `materials` takes each element's row of the table.
void older_pass(Run& run, Flow2DList& L, const G2ImplTail& T, bool materials) {
    L.NBREL = 1;
    if (L.NET < 1)
        return;
    begin_assembly(run, L.assembly);
    ImplicitBuild build;
    build.second_build = true;
    build.main_rule_coupling = true;
    build.tractions = true;
    build.wall_shear = false;
    ImplicitElements elements(run, L, T, build);
    ImplicitElement w;
    for (int e = 1; e <= L.NET; ++e) {
        L.NBREL = e;
        double s = 0.0; // an element outside the table forms no fourth-field blocks
        if (materials)
            MATTAB(L.GUSM, L.CC, L.AKT, s, e, L.NET);
        elements.form(run, L, e, w, s);
        // The assembled part: the leading NDES rows and columns.
        const int nd = w.nd;
        const std::span<double> ske = L.SKE.first(static_cast<std::size_t>(nd) * nd);
        for (int c = 0; c < nd; ++c)
            std::copy_n(w.S + static_cast<std::size_t>(c) * w.order, nd, ske.begin() + c * nd);
        assemble_element(run, L.assembly, global_system(L), ske, std::span<const double>(w.R, nd),
                         std::span<const std::int32_t>(w.LM, nd), nd, w.packed);
    }
    L.NBREL = L.NET + 1;
}

} // namespace

void G2IMP0(Run& run, Flow2DList& L, const G2ImplTail& T) {
    older_pass(run, L, T, false);
}

void G2IMPM(Run& run, Flow2DList& L, const G2ImplTail& T) {
    older_pass(run, L, T, true);
}

void MATTAB(double& FIRST, double& SECOND, double& THIRD, double& FOURTH, int E, int LIMIT) {
    struct Row {
        double a, b, c, d;
    };
    static constexpr Row kRows[3] = {{2.15e-05, 132.0, 0.071, 4000.0},
                                     {1.2e-06, 3200.0, 0.0007, 0.00061},
                                     {9.8e-07, 4184.0, 0.000628, 0.00135}};
    if (E < 1 || E > LIMIT)
        return;
    const Row& r = E <= 360 ? kRows[0] : E <= 570 ? kRows[1] : E <= 600 ? kRows[2] : kRows[1];
    FIRST = r.a;
    SECOND = r.b;
    THIRD = r.c;
    FOURTH = r.d;
}

} // namespace vykf
