#include "solver/tools/bezier_lines.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/tools/tool_files.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vykf {

namespace {

constexpr int kMaxLine = 100; // nodes a line (the capacity of the line lists)

// Integer powers as products; a negative exponent gives the reciprocal.
double ipow(double t, std::int32_t e) {
    double p = 1;
    for (std::int32_t i = 0; i < std::abs(e); ++i)
        p *= t;
    return e < 0 ? 1 / p : p;
}

// Checked access to the arrays of a call: nodes within NP and every array, elements within NET.
class Lines {
public:
    Lines(const char* routine, const BezierArgs& a) : routine_(routine), a_(a) {
        const auto nodes =
            static_cast<std::int64_t>(std::min({a.GNODE.size() / 12, a.CORD.size() / 3, a.out.size() / 3}));
        if (a.NP > nodes)
            tool_stop(routine, "NP = " + std::to_string(a.NP) + " IS MORE THAN THE ARRAYS HOLD (" +
                                   std::to_string(nodes) + " NODES)");
        if (a.NDIM < 1)
            tool_stop(routine, "NDIM = " + std::to_string(a.NDIM) + " (AT LEAST 1 EXPECTED)");
        if (a.NET > 0 &&
            static_cast<std::int64_t>(a.NEL.size()) < static_cast<std::int64_t>(a.NDIM + 1) * a.NET)
            tool_stop(routine, "NET = " + std::to_string(a.NET) + " IS MORE THAN NEL HOLDS");
    }
    const char* routine() const { return routine_; }
    void need_node(std::int64_t n) const {
        if (n < 1 || n > a_.NP)
            tool_stop(routine_,
                      "NODE " + std::to_string(n) + " IS OUTSIDE 1 .. NP = " + std::to_string(a_.NP));
    }
    // Node entry j of element e.
    std::int32_t node(int j, std::int64_t e) const {
        if (j > a_.NDIM + 1)
            tool_stop(routine_, "NDIM = " + std::to_string(a_.NDIM) + ": NO ENTRY " + std::to_string(j) +
                                    " IN THE RECORD OF ELEMENT " + std::to_string(e));
        if (e < 1 || e > std::max<std::int64_t>(a_.NET, 1) ||
            static_cast<std::size_t>(e) * (a_.NDIM + 1) > a_.NEL.size())
            tool_stop(routine_, "ELEMENT " + std::to_string(e) + " IS NOT IN NEL");
        return a_.NEL[static_cast<std::size_t>(e - 1) * (a_.NDIM + 1) + (j - 1)];
    }
    double speed(std::int64_t n) const {
        need_node(n);
        const double* g = &a_.GNODE[(n - 1) * 12];
        return std::sqrt(g[1] * g[1] + g[3] * g[3] + g[5] * g[5]);
    }
    const BezierArgs& args() const { return a_; }

private:
    const char* routine_;
    const BezierArgs& a_;
};

// Places the N nodes of a line at equal parameter steps from DU1 to DU2 on the Bezier curve whose
// control points are the nodes' own coordinates in list order.
void place(const Lines& m, std::span<const std::int32_t> list, std::int32_t N, double DU1, double DU2) {
    const BezierArgs& a = m.args();
    const double DU = (DU2 - DU1) / (N - 1);
    double t = DU1;
    for (std::int32_t k = 0; k < N; ++k) {
        double P[3] = {0, 0, 0};
        for (std::int32_t i = 0; i < N; ++i) {
            const double b = BINOM(N - 1, i) * ipow(t, i) * ipow(1 - t, N - 1 - i);
            for (int c = 0; c < 3; ++c)
                P[c] += b * a.CORD[3 * static_cast<std::size_t>(list[i] - 1) + c];
        }
        for (int c = 0; c < 3; ++c)
            a.out[3 * static_cast<std::size_t>(list[k] - 1) + c] = P[c];
        t += DU;
    }
}

// The "V= " lines of a line: the nodes at least as fast as the threshold are chosen.
std::vector<std::int32_t> fast_nodes(FortranWriter& out, const Lines& m, std::span<const std::int32_t> list,
                                     std::int32_t N, double threshold) {
    out.list("velocities: ");
    std::vector<std::int32_t> chosen;
    for (std::int32_t k = 1; k <= N; ++k) {
        const double S = m.speed(list[k - 1]);
        out.list("V= ", S, k, threshold);
        if (S >= threshold)
            chosen.push_back(list[k - 1]);
    }
    return chosen;
}

void check_line(const char* routine, std::span<const std::int32_t> list, std::int32_t N) {
    if (N > kMaxLine)
        tool_stop(routine, "A LINE OF N = " + std::to_string(N) + " NODES (AT MOST 100)");
    if (N > static_cast<std::int32_t>(list.size()))
        tool_stop(routine, "N = " + std::to_string(N) + " IS MORE THAN THE NODE LIST HOLDS");
}

FortranWriter report_unit(Run& run, int unit) {
    return FortranWriter(run.units.out(unit), true);
}

// The layers of BEZLAY and BEZTRM: every line of every patch through the line routine.
template <class LineRoutine>
void layers(Run& run, const char* routine, const BezierArgs& a, LineRoutine line) {
    const Lines m(routine, a);
    std::string why;
    OpenSpec spec{FileStatus::Replace, FileAction::Write, 0};
    spec.crlf = true;
    if (!run.units.open(kBezierUnit, "ANG3D.TXT", spec, &why))
        stop_run("cannot open file \"ANG3D.TXT\" for unit 51: " + why);
    FortranWriter out = report_unit(run, kBezierUnit);
    const std::int64_t M = static_cast<std::int64_t>(m.node(8, 1)) - m.node(5, 1);
    const std::int64_t NPL = static_cast<std::int64_t>(m.node(1, 1)) - m.node(5, 1);
    if (M == 0)
        tool_stop(routine, "NEL(8, 1) = NEL(5, 1): NO NODE IN A LINE (DIVISION BY ZERO)");
    if (M > kMaxLine)
        tool_stop(routine, "A LINE OF M = " + std::to_string(M) + " NODES (AT MOST 100)");
    if (NPL == 0)
        tool_stop(routine, "NEL(1, 1) = NEL(5, 1): NO NODE IN A LAYER (DIVISION BY ZERO)");
    const std::int64_t NL = a.NP / NPL;
    const std::int64_t OFF[4] = {0, 1, 4 * M * M - 3 * M + 1, 8 * M * M - 7 * M + 1};
    std::vector<std::int32_t> list(static_cast<std::size_t>(std::max<std::int64_t>(M, 0)));
    for (std::int64_t L = 1; L <= NL; ++L) {
        out.list("NLAYER = ", L);
        for (int p = 1; p <= 3; ++p) {
            out.list("PATCH = ", p);
            const std::int64_t B = (2 * M * M - M + 1 - (p - 1) * (M - 1)) / M;
            for (std::int64_t j = 0; j < B; ++j) {
                for (std::int64_t k = 0; k < M; ++k) {
                    const std::int64_t n = (L - 1) * NPL + OFF[p] + M * j + k;
                    m.need_node(n);
                    list[k] = static_cast<std::int32_t>(n);
                }
                line(list, static_cast<std::int32_t>(M), static_cast<std::int32_t>(L),
                     static_cast<std::int32_t>(NL));
            }
        }
    }
    const bool ok = static_cast<bool>(run.units.out(kBezierUnit).flush());
    run.units.close(kBezierUnit);
    if (!ok)
        stop_run("error writing file \"ANG3D.TXT\" on unit 51");
}

} // namespace

double FACT(std::int32_t n) {
    double f = 1;
    for (std::int32_t i = n; i >= 1; --i)
        f *= i;
    return f;
}

double BINOM(std::int32_t n, std::int32_t k) {
    return FACT(n) / (FACT(k) * FACT(n - k));
}

double BERNST(std::int32_t i, std::int32_t n, double t) {
    return BINOM(n, i) * ipow(t, i) * ipow(1 - t, n - i);
}

void BEZLIN(Run& run, std::span<const std::int32_t> list, const BezierArgs& a, std::int32_t N,
            double& threshold, int unit, std::int32_t L, std::int32_t NL) {
    const Lines m("BEZLIN", a);
    check_line("BEZLIN", list, N);
    FortranWriter out = report_unit(run, unit);
    threshold = 0;
    const std::vector<std::int32_t> chosen = fast_nodes(out, m, list, N, threshold);
    if (chosen.size() < 2)
        return;
    out.list("CHOOSEN NODES");
    out.list(chosen);
    // Past the middle layer (compared in single precision) the line starts later on its curve.
    const double DU1 =
        static_cast<float>(L) > 0.5f * static_cast<float>(NL) ? 0.004 * ipow(L - NL + 8, 2) : 0.0;
    const double DU2 = 1;
    out.list("DU1= DU2= ", DU1, DU2);
    place(m, list, N, DU1, DU2);
}

void BEZCUT(Run& run, std::span<const std::int32_t> list, const BezierArgs& a, std::int32_t N,
            double threshold, int unit) {
    const Lines m("BEZCUT", a);
    check_line("BEZCUT", list, N);
    FortranWriter out = report_unit(run, unit);
    std::vector<std::int32_t> chosen = fast_nodes(out, m, list, N, threshold);
    if (chosen.size() < 2) {
        // By element speeds: each element holding the node gives 1/8 of its nodes' summed speeds.
        chosen.clear();
        for (std::int32_t k = 0; k < N; ++k) {
            const std::int32_t n = list[k];
            double sum = 0;
            int elements = 0;
            for (std::int32_t e = 1; e <= a.NET; ++e) {
                bool holds = false;
                for (int j = 1; j <= a.NDIM && !holds; ++j)
                    holds = m.node(j, e) == n;
                if (!holds)
                    continue;
                double s = 0;
                for (int j = 1; j <= a.NDIM; ++j)
                    s += m.speed(m.node(j, e));
                sum += 0.125 * s;
                ++elements;
            }
            if (elements > 0 && sum / elements >= threshold)
                chosen.push_back(n);
        }
        if (chosen.size() < 2)
            return;
    }
    const std::int32_t c1 = chosen.front(), cK = chosen.back(), l1 = list[0], lN = list[N - 1];
    // Where the speed crosses the threshold beside the first and the last chosen node.
    auto crossing = [&](std::int32_t inside, std::int32_t outside) {
        const double Si = m.speed(inside), So = m.speed(outside);
        if (Si == So)
            tool_stop("BEZCUT", "NODES " + std::to_string(outside) + " AND " + std::to_string(inside) +
                                    " HAVE THE SAME SPEED: NO THRESHOLD CROSSING (DIVISION BY ZERO)");
        return 1 - (threshold - So) / (Si - So);
    };
    const double DUA = c1 > l1 ? crossing(c1, c1 - 1) * (1.0 / N) : 0.0;
    const double DUB = cK < lN ? (1.0 / N) * crossing(cK, cK + 1) : 0.0;
    out.list("CHOOSEN NODES");
    out.list(chosen);
    if (lN == l1)
        tool_stop("BEZCUT", "THE LINE BEGINS AND ENDS AT NODE " + std::to_string(l1) + " (DIVISION BY ZERO)");
    const double span = static_cast<double>(lN) - l1;
    const double DU1 = (c1 - l1) / span - DUA;
    const double DU2 = (cK - l1) / span + DUB;
    out.list("DU1= DU2= ", DU1, DU2);
    place(m, list, N, DU1, DU2);
}

void BEZLAY(Run& run, const BezierArgs& a) {
    layers(run, "BEZLAY", a,
           [&](std::span<const std::int32_t> list, std::int32_t N, std::int32_t L, std::int32_t NL) {
               double threshold = 0;
               BEZLIN(run, list, a, N, threshold, kBezierUnit, L, NL);
           });
}

void BEZTRM(Run& run, const BezierArgs& a, std::int32_t step, std::int32_t iter) {
    if (step == 1 || iter > 0)
        return;
    const Lines m("BEZTRM", a);
    double least = 1e10, greatest = -1e10;
    for (std::int32_t n = 1; n <= a.NP; ++n) {
        least = std::min(least, m.speed(n));
        greatest = std::max(greatest, m.speed(n));
    }
    const double threshold = least + (greatest - least) * 0.02;
    layers(run, "BEZTRM", a,
           [&](std::span<const std::int32_t> list, std::int32_t N, std::int32_t, std::int32_t) {
               BEZCUT(run, list, a, N, threshold, kBezierUnit);
           });
}

} // namespace vykf
