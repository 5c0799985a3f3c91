#include "solver/control/older/older_step_driver.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/nodal_update.h"
#include "solver/control/older/boundary_switching.h"
#include "solver/control/step_completion.h"
#include "solver/control/step_driver.h"
#include "solver/control/step_driver_stages.h"
#include "solver/elements/flow2d/flow2d_steps.h"
#include "solver/elements/flow2d/older/g2solv.h"
#include "solver/linalg/skyline_unsym.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vykf {

namespace {

[[noreturn]] void refuse(const std::string& what) {
    stop_run(stopping_text("*** " + what));
}

// The 3D pass of the older dispatch.
ElementPass older_pass3d(const Run& run, int NDIM) {
    if (run.METOD == 2)
        return ElementPass::G3EXIM;
    if (run.IALE == 2)
        return ElementPass::G3ALE;
    if (NDIM == 8 || NDIM == 21)
        return ElementPass::G3HEX8;
    return ElementPass::G3TETP;
}

void element_pass(Run& run, StepData& s, const ElementPasses& passes) {
    if (s.NETIP == 2) {
        run_element_pass(run, s, passes); // the 2D passes of the live dispatch
        return;
    }
    if (s.NETIP != 3)
        return;
    if (passes.BMOT3D)
        passes.BMOT3D(run, s);
    const ElementPass pass = older_pass3d(run, s.NDIM);
    const StepRoutine& routine = pass_routine(passes, pass);
    if (!routine)
        refuse("THE ELEMENT PASS " + std::string(element_pass_name(pass)) +
               " IS NOT AVAILABLE IN THIS SOLVER");
    routine(run, s);
}

// The iterations of the segregated method with the self-solving group.
void segregated_iterations(Run& run, StepData& s, const ElementPasses& passes) {
    if (s.CODES.empty())
        refuse("THE OLDER SEGREGATED METHOD WITHOUT CONSTRAINT CODES");
    G2SolvWork W;
    start_g2solv(W, make_flow2d_list(s), s.ID, s.MAXA, s.MHT, s.CODES);
    for (;;) {
        if (s.ITER > s.MAXIT)
            iteration_limit_stop(run, s.IIZLAZ, s.MAXIT);
        start_iteration(run, s);
        if (passes.BMOT2D)
            passes.BMOT2D(run, s);
        // Sums of squares of the velocity changes and values, of the pressure corrections and values.
        double dv = 0.0, vv = 0.0, dp = 0.0, pp = 0.0;
        do {
            Flow2DList L = make_flow2d_list(s);
            G2SOLV(run, L, make_impl_tail(s), W);
            if (W.P != 1 && W.P != 2)
                continue;
            // The momentum system of component P, for the new values.
            s.NEQ = W.NEQ;
            s.NWK = W.NWK;
            if (s.NEQ > 0) {
                UACTCL(run, s.SKYUP, s.SKYLO, s.RHS, s.MAXA, s.NEQ, 1);
                UACTCL(run, s.SKYUP, s.SKYLO, s.RHS, s.MAXA, s.NEQ, 2);
            }
            for (int node = 1; node <= s.NP; ++node) {
                const int e = s.ID[id_at(W.P, node)];
                if (e == 0)
                    continue;
                double& value = s.GNODE[gnode_at(kCurrent, W.P, node)];
                const std::size_t q = static_cast<std::size_t>(e - 1);
                const double change = s.RHS[q] - value;
                value = s.RHS[q];
                s.TT1[q] = value;
                dv += change * change;
                vv += value * value;
            }
            ++W.P;
        } while (W.P != 5);
        for (int node = 1; node <= s.NP; ++node) {
            const std::size_t k = static_cast<std::size_t>(node - 1);
            dp += W.correction[k] * W.correction[k];
            pp += W.second[k] * W.second[k];
        }
        iteration_lines(run, s, false);
        // The changes of a slow linear iteration against the values, with their roots at any size.
        if (std::sqrt(dv) <= s.EPSTR * std::sqrt(vv) && std::sqrt(dp) <= s.EPSTR * std::sqrt(pp))
            return;
        ++s.ITER;
        W.P = 1;
    }
}

// IBOUND 1, first run of the step: the switch of the outlet constraints and the return to the
// previous level, for the repeat of the step.
void switch_for_repeat(Run& run, StepData& s) {
    // The model arrays hold the equations of the input numbering.
    const int capacity = std::max(run.inp.NEQ, s.NEQF);
    auto ints = [&](int word) {
        return run.A.ints(s.IMODEL[static_cast<std::size_t>(word - 1)], capacity + 1LL);
    };
    auto reals = [&](int word) {
        return capacity > 0 ? run.A.reals(s.IMODEL[static_cast<std::size_t>(word - 1)], capacity)
                            : std::span<double>();
    };
    BNDSWT(run, s.GNODE, s.ID, s.NEL, s.NET, s.NETIP, s.NDIM, s.NEQF, s.NWKF, ints(im::LMHT), ints(im::LMAXA),
           s.IIZLAZ, capacity);
    for (int node = 1; node <= s.NP; ++node)
        for (int dof : {kVx, kVy})
            s.GNODE[gnode_at(kCurrent, dof, node)] = s.GNODE[gnode_at(kPrevious, dof, node)];
    const std::span<double> tt1 = reals(im::LTT1), tt10 = reals(im::LTT10);
    std::copy_n(tt10.begin(),
                std::min<std::size_t>(tt10.size(), static_cast<std::size_t>(std::max(s.NEQF, 0))),
                tt1.begin());
}

} // namespace

void ITSTP0(Run& run, StepData& s, const ElementPasses& passes) {
    const bool segregated = run.METOD == 4;
    if (segregated && s.NETIP == 3)
        refuse("THE OLDER STEP DRIVER HAS NO SEGREGATED METHOD (METOD = 4) FOR 3D GROUPS");
    step_entry(run, s, passes);
    if (segregated && s.NETIP == 2) {
        segregated_iterations(run, s, passes);
    } else {
        fill_iterate(s);
        for (;;) {
            if (s.ITER > s.MAXIT)
                iteration_limit_stop(run, s.IIZLAZ, s.MAXIT);
            start_iteration(run, s);
            element_pass(run, s, passes);
            // The explicit-implicit passes solve and update by themselves.
            if (run.METOD != 2) {
                solve(run, s);
                for (int i = 0; i < s.NEQ; ++i)
                    s.TT1[static_cast<std::size_t>(i)] += s.ALFA * s.RHS[static_cast<std::size_t>(i)];
                if (run.METOD == 1)
                    UPDINC(s.GNODE, s.RHS, s.ID, s.NP);
            }
            iteration_lines(run, s, false);
            if (run.METOD != 1 || converged_all_kinds(run, s))
                break;
            ++s.ITER;
        }
    }
    if (run.IBOUND == 1 && s.first_run == 1) {
        switch_for_repeat(run, s);
        return;
    }
    ElementPasses older = passes;
    older.PRS3DT = {};
    const StepRoutine views = [&passes](Run& r, StepData& d) {
        if (d.NETIP == 3 && (d.NDIM == 4 || d.NDIM == 10) && passes.POSOUT)
            passes.POSOUT(r, d);
    };
    complete_step(run, s, older, &views);
    if (run.IDEBUG > 0)
        run.out(kConsole).list("GNODE = ", s.GNODE);
}

} // namespace vykf
