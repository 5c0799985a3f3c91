#pragma once
// One pass of a segregated scheme as the step driver runs it with METOD 4: the equations of the
// pass's degrees of freedom alone, the pass, the solve, and the new values in place of the old
// (the update of every pass code but 0 and 4 with RELAX 0).
#include "solver/base/layouts.h"
#include <initializer_list>

#include "fixtures/solver/brick_model.h"

namespace vykf::testing_support {

// Numbers the free degrees of freedom `dofs` (1 vx ... 5 T) alone, builds the profile, runs the
// pass with PASCOD `pascod` and sets the solved values. Returns the largest change of a value.
inline double segregated_pass(BrickModel& m, int pascod, std::initializer_list<int> dofs) {
    m.ID.assign(6 * m.NP, 0);
    m.NEQ = 0;
    for (int n = 1; n <= m.NP; ++n)
        for (int d : dofs)
            if (!m.fixed[6 * (n - 1) + d - 1])
                m.id(d, n) = ++m.NEQ;
    m.build_profile();
    m.PASCOD = pascod;
    std::vector<double> before(m.GNODE);
    const double rel = m.iterate();
    (void)rel;
    // iterate() added the solution as an increment to the values it started from: the solution
    // itself is the new value.
    double change = 0.0;
    for (int n = 1; n <= m.NP; ++n)
        for (int d : dofs)
            if (const int k = m.id(d, n); k > 0) {
                const double x = m.value(2, d, n) - before[gnode_at(kCurrent, d, n)];
                change = std::max(change, std::fabs(x - before[gnode_at(kCurrent, d, n)]));
                m.value(2, d, n) = x;
            }
    return change;
}

} // namespace vykf::testing_support
