#include "solver/coupling/older/equation_utilities.h"

#include <string>
#include <utility>

#include "solver/base/layouts.h"
#include "solver/base/run_stop.h"

namespace vykf {

void EQSORT(std::span<int> IW, std::span<const double> X, int N, int k, std::span<double> Y) {
    if (k < 1 || k > 3)
        stop_run("*** EQSORT: DEGREE OF FREEDOM " + std::to_string(k) +
                 " IS NOT A COORDINATE DIRECTION 1 TO 3");
    auto y = [&](int i) -> double& { return Y[static_cast<std::size_t>(i - 1) * 3 + k - 1]; };
    auto node_of = [&](int i) -> int& { return IW[id_at(kPotential, i)]; };
    for (int i = 1; i <= N; ++i)
        node_of(i) = i;
    for (int i = 1; i < N; ++i) {
        int big = i;
        for (int j = i + 1; j <= N; ++j)
            if (y(j) > y(big))
                big = j;
        std::swap(y(i), y(big));
        std::swap(node_of(i), node_of(big));
    }
    int next = 0;
    for (int i = 1; i <= N; ++i) {
        int& eq = IW[id_at(k, node_of(i))];
        if (eq != 0)
            eq = ++next;
    }
    for (int i = 1; i <= N; ++i) {
        y(i) = X[static_cast<std::size_t>(i - 1) * 3 + k - 1];
        node_of(i) = 0;
    }
}

void PPIN6(std::span<double> F, std::span<const int> ID, std::span<double> G, std::span<const int> MAP,
           int CODE, int N) {
    if (CODE != 1 && CODE != 4)
        return;
    for (int node = 6; node <= N; node += 6) {
        const int e = ID[id_at(kPressure, node)];
        if (e == 0)
            continue;
        if (e < 0 || static_cast<std::size_t>(e) > G.size() || static_cast<std::size_t>(e) > MAP.size())
            stop_run("*** PPIN6: PRESSURE EQUATION " + std::to_string(e) + " OF NODE " +
                     std::to_string(node) + " IS OUTSIDE THE SYSTEM");
        const int at = MAP[static_cast<std::size_t>(e - 1)];
        if (at < 1 || static_cast<std::size_t>(at) > F.size())
            stop_run("*** PPIN6: ADDRESS " + std::to_string(at) + " OF EQUATION " + std::to_string(e) +
                     " IS OUTSIDE THE MATRIX");
        F[static_cast<std::size_t>(at - 1)] = 1e35;
        G[static_cast<std::size_t>(e - 1)] = 0.0;
    }
}

void DIFDOT(std::span<const double> A, std::span<const double> B, double& S1, double& S2, int N,
            std::span<const double> W1, double& S3, double& S4, double& S5, double& S6,
            std::span<const double> W2, std::span<const double> W3) {
    S1 = S2 = S3 = S4 = S5 = S6 = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(N > 0 ? N : 0); ++i) {
        const double d1 = A[i] - B[i], d2 = A[N + i] - B[N + i];
        S1 += W1[i] * d1;
        S2 += W1[i] * d2;
        S3 += W2[i] * d1;
        S4 += W3[i] * d2;
        S5 += W3[i] * d1;
        S6 += W2[i] * d2;
    }
}

} // namespace vykf
