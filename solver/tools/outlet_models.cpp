#include "solver/tools/outlet_models.h"
#include "solver/base/layouts.h"

#include "solver/base/run.h"
#include "solver/tools/tool_files.h"

#include <cmath>
#include <string>

namespace vykf {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kOmega = 1.2566370614359172; // 2 pi / 5: the box pressure's period is 5

void need_node(const char* routine, std::span<const double> a, std::size_t per_node, std::int64_t n,
               const char* array) {
    const auto have = static_cast<std::int64_t>(a.size() / per_node);
    if (n < 1 || n > have)
        tool_stop(routine, "NODE " + std::to_string(n) + " IS OUTSIDE " + array + " OF " +
                               std::to_string(have) + " NODES");
}

// Current (level 2) or previous (level 1) value of degree of freedom dof of node n.
double g(std::span<const double> GNODE, int level, int dof, std::int64_t n) {
    return GNODE[gnode_at(level, dof, static_cast<int>(n))];
}

double distance(std::span<const double> CORD, std::int64_t a, std::int64_t b) {
    const double dx = CORD[3 * (a - 1)] - CORD[3 * (b - 1)],
                 dy = CORD[3 * (a - 1) + 1] - CORD[3 * (b - 1) + 1],
                 dz = CORD[3 * (a - 1) + 2] - CORD[3 * (b - 1) + 2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The lines of these routines end with CR LF on whatever unit the caller opened.
FortranWriter lines_to(Run& run, int unit) {
    return FortranWriter(run.units.out(unit), true);
}

} // namespace

void VSRAVG(OutletState& st, std::span<const double> GNODE, std::int32_t N1, std::int32_t N2) {
    if (N2 >= N1) {
        need_node("VSRAVG", GNODE, 12, N1, "GNODE");
        need_node("VSRAVG", GNODE, 12, N2, "GNODE");
    }
    double sum = 0;
    std::int64_t count = 0;
    for (std::int64_t n = N1; n <= N2; ++n) {
        sum += 0.5 * (g(GNODE, 1, 2, n) + g(GNODE, 2, 2, n));
        if (std::abs(g(GNODE, 2, 2, n)) > 1e-10)
            ++count;
    }
    st.VSR = count > 0 ? sum / static_cast<double>(count) : sum;
}

void VSRCEN(OutletState& st, std::span<const double> GNODE, std::int32_t N) {
    need_node("VSRCEN", GNODE, 12, N, "GNODE");
    st.VSR = 0.25 * (g(GNODE, 2, 2, N) + g(GNODE, 1, 2, N));
}

double DISTND(std::int32_t a, std::int32_t b, std::span<const double> CORD) {
    need_node("DISTND", CORD, 3, a, "CORD");
    need_node("DISTND", CORD, 3, b, "CORD");
    return distance(CORD, a, b);
}

void BALLPR(Run& run, OutletState& st, std::span<const double> CORD, double& outlet_pressure, double DT,
            double t, std::int32_t step, std::int32_t iter, int unit) {
    constexpr double V0 = 8.18e-08;
    if (iter > 0) {
        outlet_pressure = st.PTUBE;
        return;
    }
    if (step == 1 && iter == 0) {
        st.VOLT = V0;
        st.VSR = 0;
    }
    need_node("BALLPR", CORD, 3, 1359, "CORD");
    const double R = CORD[3 * 1358];
    const double A = R * R * kPi;
    st.VOLT = st.VOLT + st.VSR * A * DT;
    st.PBALL = ((st.VOLT - V0) * 150) * 98 * (-1000000);
    st.PBOX = (std::cos(kOmega * t) - 1) * 122.5;
    st.PTUBE = st.PBOX - st.PBALL;
    FortranWriter out = lines_to(run, unit);
    out.list("TIME      PBALL     VOLT          QSRPBOX        PTUBE,  VSR,  A");
    out.write("(F10.3,7D13.5)", t, st.PBALL / 98, st.VOLT * 1000000, st.VSR * A * 1000000, st.PBOX / 98,
              st.PTUBE / 98, st.VSR * 100, A * 10000);
    outlet_pressure = st.PTUBE;
}

void BALL2P(Run& run, OutletState& st, std::span<const double> GNODE, std::span<double> moved, double DT,
            double t, std::int32_t step, std::int32_t iter, std::int32_t NP, int unit,
            std::span<const double> CORD) {
    constexpr double V0 = 0.0818;
    if (iter > 0)
        return;
    if (NP > 0) {
        need_node("BALL2P", GNODE, 12, NP, "GNODE");
        need_node("BALL2P", std::span<const double>(moved), 3, NP, "THE MOVED COORDINATES");
        need_node("BALL2P", CORD, 3, NP, "CORD");
    }
    need_node("BALL2P", CORD, 3, 1137, "CORD");
    if (DT == 0)
        tool_stop("BALL2P", "THE STEP SIZE DT IS 0 (DIVISION BY ZERO)");
    for (std::int64_t n = 1; n <= NP; ++n)
        for (int k = 0; k < 3; ++k)
            moved[3 * (n - 1) + k] += g(GNODE, 2, k + 1, n) * DT;
    if (step == 1 && iter == 0) {
        st.VOLT = st.VOLT2 = V0;
        st.VSR = st.VSR2 = 0;
        st.PTUBE = st.PTUBE2 = 0;
    }
    FortranWriter out = lines_to(run, unit);
    const double R1 = distance(CORD, 588, 586);
    out.list("R1= ", R1);
    const double R2 = distance(CORD, 1125, 1137);
    out.list("R2= ", R2);
    if (R1 == 0 || R2 == 0)
        tool_stop("BALL2P", std::string("THE OUTLET RADIUS ") +
                                (R1 == 0 ? "R1 (NODES 588, 586)" : "R2 (NODES 1125, 1137)") +
                                " IS 0 (DIVISION BY ZERO)");
    const double A1 = R1 * kPi * R1, A2 = R2 * kPi * R2;
    st.PBOX = (std::cos(kOmega * t) - 1) * 1225 + (-2940);
    st.PBALL = ((st.PBALL - st.PTUBE) + st.PBOX) * 0.5;
    st.PBALL2 = ((st.PBALL2 - st.PTUBE2) + st.PBOX) * 0.5;
    double V = V0 - st.PBALL / 147000;
    st.VSR = ((V - st.VOLT) / (A1 * DT) + st.VSR) * 0.5;
    st.VOLT = V;
    V = V0 - st.PBALL2 / 147000;
    st.VSR2 = ((V - st.VOLT2) / (DT * A2) + st.VSR2) * 0.5;
    st.VOLT2 = V;
    out.list("   TIME      PBALL1     VOLT1        QSR1PBOX      PTUBE1      VSR1     A1");
    out.write("(F10.3,7D13.5)", t, st.PBALL / 980, st.VOLT, st.VSR * A1, st.PBOX / 980, st.PTUBE / 980,
              st.VSR, A1);
    out.list("   TIME      PBALL2     VOLT2        QSR2PBOX      PTUBE2      VSR2     A2");
    out.write("(F10.3,7D13.5)", t, st.PBALL2 / 980, st.VOLT2, st.VSR2 * A2, st.PBOX / 980, st.PTUBE2 / 980,
              st.VSR2, A2);

    if (step == 1) {
        constexpr std::int32_t start[6] = {5, 6, 11, 305, 306, 311};
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 3; ++k)
                st.point[i][k] = CORD[3 * (start[i] - 1) + k];
    } else {
        for (int i = 0; i < 6; ++i) {
            st.nearest[i] = 100000;
            for (std::int64_t n = 1; n <= NP; ++n) {
                const double dx = st.point[i][0] - CORD[3 * (n - 1)],
                             dy = st.point[i][1] - CORD[3 * (n - 1) + 1],
                             dz = st.point[i][2] - CORD[3 * (n - 1) + 2];
                const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
                if (d < st.nearest[i]) {
                    st.nearest[i] = d;
                    st.NEAR[i] = static_cast<std::int32_t>(n);
                }
            }
            if (st.NEAR[i] < 1 || st.NEAR[i] > NP)
                tool_stop("BALL2P", "NO NODE WITHIN 100000 OF TRACKED POINT " + std::to_string(i + 1) +
                                        " (NEAREST NODE " + std::to_string(st.NEAR[i]) + ")");
        }
        // Single-precision limits of y: 0.2 for points 1 to 3, 0.38 for points 4 to 6.
        const double limit[2] = {0.20000000298023224, 0.3799999952316284};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 6; ++i)
                if (st.point[i][1] < limit[i / 3])
                    st.point[i][k] += g(GNODE, 2, k + 1, st.NEAR[i]) * DT;
    }
    out.list("POSITION OF POINT ");
    for (int i = 0; i < 6; ++i)
        out.write("(3E13.5,2X,I5)", st.point[i][0], st.point[i][1], st.point[i][2], st.NEAR[i]);
}

} // namespace vykf
