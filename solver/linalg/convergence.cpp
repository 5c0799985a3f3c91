#include "solver/linalg/convergence.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <cmath>
#include <string>

namespace vykf {

namespace {

[[noreturn]] void stop_diverged(Run& run, int KIND, int ITER, const char* what) {
    static constexpr const char* kKinds[6] = {"VX", "VY", "VZ", "PRESSURE", "TEMPERATURE", "POTENTIAL"};
    stop_pass(run, "THE ITERATION DIVERGED",
              "THE NORM OF THE " + std::string(kKinds[(KIND - 1) % 6]) + " " + what +
                  " IS NOT FINITE (NOT A NUMBER OR INFINITE) AT ITERATION " + std::to_string(ITER),
              StopEcho::none());
}

void test(Run& run, std::span<const double> U, std::span<const double> DU, int& ICONV, int KIND,
          std::span<const int> ID, int ITER, int NP, double EPSTR, int ILANG, int NDOF, double scale) {
    double su = 0.0;
    double sd = 0.0;
    for (int n = 0; n < NP; ++n) {
        const int e = ID[static_cast<std::size_t>(n) * NDOF + KIND - 1];
        if (e == 0)
            continue;
        const double u = U[static_cast<std::size_t>(e - 1)];
        const double d = scale * DU[static_cast<std::size_t>(e - 1)];
        su += u * u;
        sd += d * d;
    }
    const double nu = su > 1e-10 ? std::sqrt(su) : su;
    const double nd = sd > 1e-10 ? std::sqrt(sd) : sd;
    if (!std::isfinite(nu) || !std::isfinite(nd))
        stop_diverged(run, KIND, ITER, std::isfinite(nd) ? "ITERATE" : "SOLUTION INCREMENT");
    if (nu < 1e-10) {
        ICONV = nd < 1e-10 ? 1 : 0;
        return;
    }
    ICONV = nd <= EPSTR * nu ? 1 : 0;
    if (ILANG == 1)
        run.out(kConsole).write("(/'      ITERATION = ',I5,5X,'NORM   = ',1PD12.4/"
                                "'          NORM (',I3,') / NORM ( 0 )  = ',1PD12.4)",
                                ITER, nd, ITER, nd / nu);
    else if (ILANG == 0)
        run.out(kConsole).write("(/'      ITERACIJA = ',I5,5X,'NORMA  = ',1PD12.4/"
                                "'        NORMA (',I3,') / NORMA ( 0 )  = ',1PD12.4)",
                                ITER, nd, ITER, nd / nu);
}

} // namespace

void CONVCK(Run& run, std::span<const double> U, std::span<const double> DU, int& ICONV, int KIND,
            std::span<const int> ID, int ITER, int NP, double EPSTR, int ILANG, int NDOF) {
    test(run, U, DU, ICONV, KIND, ID, ITER, NP, EPSTR, ILANG, NDOF, 1.0);
}

void CONVCR(Run& run, std::span<const double> U, std::span<const double> DU, int& ICONV, int KIND,
            std::span<const int> ID, int ITER, int NP, double EPSTR, int ILANG, int NDOF, double RELAX) {
    test(run, U, DU, ICONV, KIND, ID, ITER, NP, EPSTR, ILANG, NDOF, 1.0 - RELAX);
}

} // namespace vykf
