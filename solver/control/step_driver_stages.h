#pragma once
// The stages of a step that the step driver ITSTEP runs and the older step driver shares.
#include "solver/control/element_dispatch.h"
#include "solver/step/step_data.h"

#include <span>
#include <vector>

namespace vykf {

// Step entry: the start-time offset, DT and ITER, the velocity-only numbering (INDFL 20) or NEQ and
// NWK of the model, the moving-mesh and fluid-structure hooks, the prescribed values of the step,
// the level shift of GNODE and the element pressures cleared at step 1.
void step_entry(Run& run, StepData& s, const ElementPasses& passes);

// TT1 := the current values of the numbered degrees of freedom.
void fill_iterate(StepData& s);

// Start of an iteration: FWALL, the skyline matrix (unless its factors are kept), RHS and V3AUX
// cleared; NGAUS, ISUPG and ALFA set.
void start_iteration(Run& run, StepData& s);

// The linear solve of one iteration on the skyline or sparse path; RHS then holds the solution.
void solve(Run& run, StepData& s);

// The console lines of an iteration ("ITER= ", "IPASS= " when `with_pass`, "PERIOD= ", "STEP= ",
// "TIME= ").
void iteration_lines(Run& run, const StepData& s, bool with_pass);

// The divergence test of the iterations of one step: the run stops as diverged when an iterate
// holds a value beyond any physical bound (1e15), or when the norm of the solution increment has
// grown in each of the last 4 iterations to more than a thousand times the smallest of the step
// (so an exploding iterate is never taken as converged because its relative increment is small).
class DivergenceWatch {
public:
    void start();
    // After the update of an iteration: `increment` the solution of the solve, `iterate` TT1.
    void check(const StepData& s, std::span<const double> increment, std::span<const double> iterate);

private:
    std::vector<double> norms_;
};

// CONVCK for the kinds 1 to 6; true when all six report convergence.
bool converged_all_kinds(Run& run, StepData& s);

} // namespace vykf
