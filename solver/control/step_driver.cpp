#include "solver/control/step_driver.h"
#include "solver/control/step_driver_stages.h"

#include "solver/base/layouts.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/run_stop.h"
#include "solver/base/trace.h"
#include "solver/control/nodal_update.h"
#include "solver/control/prescribed_values.h"
#include "solver/control/step_completion.h"
#include "solver/linalg/convergence.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/skyline_threads.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_solver.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace vykf {

namespace {

// Velocity-only system: ID from the constraint-code copy, three velocity equations at most a node.
void number_velocities(Run& run, StepData& s) {
    if (s.CODES.empty())
        stop_not_available("THE VELOCITY-ONLY SYSTEM (INDFL = 20) WITHOUT CONSTRAINT CODES");
    int neq = 0;
    for (int node = 1; node <= s.NP; ++node)
        for (int dof = kVx; dof <= kPotential; ++dof)
            s.ID[id_at(dof, node)] = dof <= kVz && s.CODES[id_at(dof, node)] == 0 ? ++neq : 0;
    if (neq > s.NEQF) {
        stop_calculation(run, "*** THE VELOCITY-ONLY SYSTEM HAS " + std::to_string(neq) +
                                  " EQUATIONS, MORE THAN THE " + std::to_string(s.NEQF) + " OF THE MODEL");
    }
    s.NEQ = neq;
    // The symmetric solver reads the profile of its own scheme.
    if (run.ISYMM == 1)
        COLHTS(s.MAXA, s.MHT, s.ID, s.NEL, s.NET, s.NDIM, s.NEQ, s.NWK, kDofsPerNode);
    else
        MAXATE(run, s.MAXA, s.MHT, s.ID, s.NEL, s.NET, s.NDIM, s.NEQ, s.NWK, kDofsPerNode, s.NDIM + 1,
               s.IIZLAZ);
}

double alfa_of(int IALFA) {
    if (IALFA == 2)
        return 0.5;
    if (IALFA == 3)
        return 2.0 / 3.0;
    return 1.0;
}

void set_ngaus(StepData& s) {
    if ((s.NETIP == 2 && s.NDIM == 4) || (s.NETIP == 3 && s.NDIM == 8))
        s.NGAUS = 2;
    else if ((s.NETIP == 2 && s.NDIM == 9) || (s.NETIP == 3 && s.NDIM == 21))
        s.NGAUS = 3;
    else if (s.NETIP == 3)
        s.NGAUS = 2; // the other spatial groups: set all the same, so no pass reads an unset count
}

} // namespace

void solve(Run& run, StepData& s) {
    if (run.ISPARS == 1) {
        // The instance and its analysis serve every solve while the pattern holds. The entries are
        // counted, written and dropped also when NEQ is 0.
        if (!run.sparse_solver)
            run.sparse_solver = std::make_shared<SparseSolver>();
        sparse_solve(run, *run.sparse_solver, s.RHS, s.NEQ);
        return;
    }
    if (s.NEQ <= 0)
        return;
    if (static_cast<std::size_t>(s.NWK) > s.SKYUP.size()) {
        stop_calculation(run, "*** THE SKYLINE PROFILE OF " + std::to_string(s.NWK) +
                                  " TERMS DOES NOT FIT THE " + std::to_string(s.SKYUP.size()) + " RESERVED");
    }
    const bool reuse = run.ISKIPF == 1 && s.ITER > 0; // reduction with the factors of iteration 0
    if (run.ISYMM == 1) {
        if (!reuse)
            SKYSYM(run, s.SKYUP, s.RHS, s.MAXA, s.NEQ, s.NWK, 1);
        SKYSYM(run, s.SKYUP, s.RHS, s.MAXA, s.NEQ, s.NWK, 2);
    } else {
        if (!reuse)
            UACTCL(run, s.SKYUP, s.SKYLO, s.RHS, s.MAXA, s.NEQ, 1);
        UACTCL(run, s.SKYUP, s.SKYLO, s.RHS, s.MAXA, s.NEQ, 2);
    }
}

namespace {

// Segregated pass set-up: ID numbers only the degrees of freedom of the pass kind (the pressure;
// the three velocity components for the correction pass; one velocity component), the profile is
// rebuilt for that numbering (scheme S on the symmetric path) and TT1 is filled from GNODE.
void segregated_setup(Run& run, StepData& s) {
    static constexpr int kPassCode[5] = {4, 5, 1, 2, 3};
    s.PASCOD = kPassCode[std::clamp(s.IPASS, 1, 5) - 1];
    if (s.CODES.empty())
        stop_not_available("THE SEGREGATED METHOD (METOD = 4) WITHOUT CONSTRAINT CODES");
    int neq = 0;
    for (int node = 1; node <= s.NP; ++node)
        for (int dof = kVx; dof <= kPotential; ++dof) {
            const bool kept = s.PASCOD == 5 ? dof <= kVz : dof == s.PASCOD;
            const std::size_t at = id_at(dof, node);
            s.ID[at] = kept && s.CODES[at] == 0 ? ++neq : 0;
        }
    s.NEQ = std::min(neq, s.NEQF);
    if (run.ISPARS != 1) {
        if (run.ISYMM == 1)
            COLHTS(s.MAXA, s.MHT, s.ID, s.NEL, s.NET, s.NDIM, s.NEQ, s.NWK, kDofsPerNode);
        else
            MAXATE(run, s.MAXA, s.MHT, s.ID, s.NEL, s.NET, s.NDIM, s.NEQ, s.NWK, kDofsPerNode, s.NDIM + 1,
                   s.IIZLAZ);
    }
    fill_iterate(s);
}

} // namespace

void fill_iterate(StepData& s) {
    for (int node = 1; node <= s.NP; ++node)
        for (int dof = kVx; dof <= kPotential; ++dof) {
            const int e = s.ID[id_at(dof, node)];
            if (e != 0)
                s.TT1[static_cast<std::size_t>(e - 1)] = s.GNODE[gnode_at(kCurrent, dof, node)];
        }
}

void step_entry(Run& run, StepData& s, const ElementPasses& passes) {
    const std::size_t np = s.NP > 0 ? static_cast<std::size_t>(s.NP) : 0;
    if (run.INIVAL == 1)
        s.VVREME += run.TSTART;
    s.DT = s.DT_table[static_cast<std::size_t>(s.IPER - 1)];
    s.ITER = 0;
    if (run.INDFL == 20) {
        s.NSTAC = 0; // transient from here on
        number_velocities(run, s);
    } else {
        s.NEQ = s.NEQF;
        s.NWK = s.NWKF;
    }
    if (run.IALE == 2 && s.VOLD2.size() >= 3 * np)
        for (int node = 1; node <= s.NP; ++node)
            for (int dof = kVx; dof <= kVz; ++dof)
                s.VOLD2[xyz_at(dof, node)] = s.GNODE[gnode_at(kPrevious, dof, node)];
    if (run.NFSPAR >= 1 && s.NSTAC == 1)
        CLEAR(run, s.GNODE, static_cast<std::int64_t>(s.GNODE.size()));
    PRESCT(run, s.GNODE, s.ZADVR, s.NZAD, s.TABF, s.VVREME, s.ITFMA, s.NTABFT, s.IIZLAZ, s.NUMZAD, s.NP,
           s.CORD);
    for (int node = 1; node <= s.NP; ++node)
        for (int dof = kVx; dof <= kPotential; ++dof)
            s.GNODE[gnode_at(kPrevious, dof, node)] = s.GNODE[gnode_at(kCurrent, dof, node)];
    if (run.IALE == 2 && passes.SAVCRD)
        passes.SAVCRD(run, s);
    if (run.NFSPAR >= 1 && s.KKORAK > 1) {
        if (passes.FSIRED)
            passes.FSIRED(run, s);
        if (passes.MESHVL)
            passes.MESHVL(run, s);
    }
    if (s.KKORAK == 1)
        CLEAR(run, s.PRESE, static_cast<std::int64_t>(s.PRESE.size()));
}

namespace {

// CLEAR of a skyline array, on the factorisation's threads when the profile is large.
void clear_profile_array(Run& run, std::span<double> a, std::int64_t nwk) {
    trace(run, " CLEAR");
    clear_profile(a, nwk);
}

} // namespace

void start_iteration(Run& run, StepData& s) {
    CLEAR(run, s.FWALL, static_cast<std::int64_t>(s.FWALL.size()));
    if (!(run.ISKIPF == 1 && s.ITER > 0)) {
        clear_profile_array(run, s.SKYUP, s.NWK);
        if (run.ISYMM == 0)
            clear_profile_array(run, s.SKYLO, s.NWK);
    }
    CLEAR(run, s.RHS, s.NEQ);
    CLEAR(run, s.V3AUX, static_cast<std::int64_t>(s.V3AUX.size()));
    set_ngaus(s);
    s.ISUPG = 0;
    s.ALFA = alfa_of(run.IALFA);
    s.assembly = assembly_path(run.ISPARS, run.ISYMM, run.ISKIPF, s.ITER);
}

namespace {

// Iterations in a row whose increment norm grows, up to a thousand times the smallest of the step,
// that count as divergence.
constexpr int kGrowingIterations = 4;

std::string shown(double v) {
    return fortran_value("(1PD10.3)", v);
}

} // namespace

void DivergenceWatch::start() {
    norms_.clear();
}

void DivergenceWatch::check(const StepData& s, std::span<const double> increment,
                            std::span<const double> iterate) {
    const std::size_t neq = static_cast<std::size_t>(std::max(s.NEQ, 0));
    double largest = 0.0, sum = 0.0;
    for (std::size_t i = 0; i < neq && i < iterate.size(); ++i)
        largest = std::max(largest, std::fabs(iterate[i]));
    for (std::size_t i = 0; i < neq && i < increment.size(); ++i)
        sum += increment[i] * increment[i];
    const std::string where =
        " AT ITERATION " + std::to_string(s.ITER) + " OF STEP " + std::to_string(s.KKORAK);
    if (largest > kPhysicalBound)
        stop_calculation(s.run, " *** THE ITERATION DIVERGED: THE SOLUTION HOLDS A VALUE OF " +
                                    shown(largest) + where + ", BEYOND ANY PHYSICAL BOUND (" +
                                    shown(kPhysicalBound) + ")");
    norms_.push_back(std::sqrt(sum));
    const std::size_t n = norms_.size();
    if (n <= static_cast<std::size_t>(kGrowingIterations))
        return;
    for (std::size_t k = n - kGrowingIterations; k < n; ++k)
        if (!(norms_[k] > norms_[k - 1]))
            return;
    const double smallest = *std::min_element(norms_.begin(), norms_.end());
    if (norms_.back() > 1.0e3 * smallest && norms_.back() > 0.0)
        stop_calculation(
            s.run,
            " *** THE ITERATION DIVERGED: THE NORM OF THE SOLUTION INCREMENT GREW IN EACH OF THE LAST " +
                std::to_string(kGrowingIterations) + " ITERATIONS, FROM " + shown(smallest) + " TO " +
                shown(norms_.back()) + where);
}

void iteration_lines(Run& run, const StepData& s, bool with_pass) {
    FortranWriter& con = run.out(kConsole);
    con.list("ITER= ", s.ITER);
    if (with_pass)
        con.list("IPASS= ", s.IPASS);
    con.list("PERIOD= ", s.IPER);
    con.list("STEP= ", s.KKORAK);
    con.list("TIME= ", s.VVREME);
}

bool converged_all_kinds(Run& run, StepData& s) {
    bool converged = true;
    for (int kind = 1; kind <= 6; ++kind) {
        int iconv = 0;
        CONVCK(run, s.TT1, s.RHS, iconv, kind, s.ID, s.ITER, s.NP, s.EPSTR, run.ILANG, kDofsPerNode);
        converged = converged && iconv == 1;
    }
    return converged;
}

void iteration_limit_stop(Run& run, int IIZLAZ, int MAXIT) {
    constexpr std::string_view fmt =
        "(//'IT IS ACHIEVED MAXIMUM ',I5,' ITERATIONS WITHOUT MAKING CONVERGENCE !!'//)";
    run.out(IIZLAZ).write(fmt, MAXIT);
    // The same reason on the console error stream, as one line.
    std::string text = fortran_format(fmt, MAXIT);
    std::erase(text, '\n');
    stop_run_listed(text);
}

void ITSTEP(Run& run, StepData& s, const ElementPasses& passes) {
    step_entry(run, s, passes);
    const bool segregated = run.METOD == 4;
    if (segregated) {
        s.IPASS = 1;
        segregated_setup(run, s);
    } else {
        fill_iterate(s);
    }

    // Iterations (one pass each for the segregated method).
    bool pressure_converged = false;
    DivergenceWatch watch;
    watch.start();
    for (;;) {
        if (s.ITER > s.MAXIT)
            iteration_limit_stop(run, s.IIZLAZ, s.MAXIT);
        start_iteration(run, s);
        run_element_pass(run, s, passes);
        // The explicit-implicit pass solves and updates by itself; the segregated velocity-correction
        // pass is neither solved nor updated.
        if (run.METOD != 2 && !(segregated && s.PASCOD == 5)) {
            solve(run, s);
            for (int i = 0; i < s.NEQ; ++i)
                s.TT1[static_cast<std::size_t>(i)] += s.ALFA * s.RHS[static_cast<std::size_t>(i)];
            if (segregated)
                UPDREL(run, s.GNODE, s.RHS, s.ID, s.NP, s.PASCOD);
            else if (run.METOD == 1)
                UPDINC(s.GNODE, s.RHS, s.ID, s.NP);
            // The norms of one kind of pass are compared: every iteration, or the segregated
            // pressure passes.
            if (!segregated || s.IPASS == 1)
                watch.check(s, s.RHS, s.TT1);
        }
        iteration_lines(run, s, segregated);
        if (segregated) {
            // The pressure pass gives the verdict, held until the last pass of the iteration.
            if (s.IPASS == 1) {
                int iconv = 0;
                CONVCR(run, s.TT1, s.RHS, iconv, 4, s.ID, s.ITER, s.NP, s.EPSTR, run.ILANG, kDofsPerNode,
                       run.RELAX);
                pressure_converged = iconv == 1;
            }
            if (s.IPASS < 5) {
                ++s.IPASS;
            } else {
                if (pressure_converged)
                    break;
                ++s.ITER;
                s.IPASS = 1;
            }
            segregated_setup(run, s);
            continue;
        }
        if (run.METOD != 1)
            break; // solved once, no update and no test
        if (converged_all_kinds(run, s))
            break;
        ++s.ITER;
    }
    complete_step(run, s, passes);
}

} // namespace vykf
