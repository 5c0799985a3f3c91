#include "solver/step/time_function.h"

#include <cmath>
#include <string>

namespace vykf {

void TIMFUN(Run& run, std::span<const double> TABF, double& F, double& T, std::int32_t IMAX, std::int32_t K,
            std::int32_t NTABFT, int IUNIT) {
    if (T < 1.e-20)
        T = 1.e-20;
    auto t = [&](std::int32_t J) { return TABF[2 * (static_cast<std::size_t>(J - 1) * NTABFT + (K - 1))]; };
    auto f = [&](std::int32_t J) {
        return TABF[2 * (static_cast<std::size_t>(J - 1) * NTABFT + (K - 1)) + 1];
    };
    auto outside = [&] {
        run.out(IUNIT).list("WRONG DATA INPUT FOR TIME FUNCTION");
        run.out(IUNIT).list("TIME STEP OVER SIZE OF TIME FUNCTION");
    };
    if (IMAX < 1 || K < 1 || K > NTABFT) {
        outside();
        F = 0.0;
        return;
    }
    if (IMAX == 1) {
        F = f(1);
        return;
    }
    // The search time lies a little behind T, so a time equal to a table time falls into the
    // interval that starts there.
    const double TS = T / 1.e10 + T;
    for (std::int32_t I = 1; I < IMAX; ++I) {
        if (t(I) < TS && TS < t(I + 1)) {
            F = f(I) + (T - t(I)) / (t(I + 1) - t(I)) * (f(I + 1) - f(I));
            return;
        }
    }
    const double last = t(IMAX);
    if (std::fabs(T - last) <= 1.e-10 * std::fabs(last)) {
        F = f(IMAX);
        return;
    }
    outside();
    F = T < t(1) ? f(1) : f(IMAX);
    // The console says it too, once a function: the run goes on with a value the table does not give.
    auto& told = run.time_function_outside;
    if (told.size() < static_cast<std::size_t>(K))
        told.resize(static_cast<std::size_t>(K), false);
    if (!told[static_cast<std::size_t>(K - 1)]) {
        told[static_cast<std::size_t>(K - 1)] = true;
        std::string text =
            " *** WARNING: TIME FUNCTION " + std::to_string(K) +
            fortran_format("(' IS EVALUATED AT TIME ',1PD12.5,', OUTSIDE ITS TABLE (',1PD12.5,"
                           "' TO ',1PD12.5,'): THE VALUE ',1PD12.5,' OF ITS NEAREST END IS USED')",
                           T, t(1), t(IMAX), F);
        text.pop_back(); // the record's end: the console line ends once
        run.out(kConsole).write("(A)", text);
    }
}

} // namespace vykf
