#include "solver/coupling/older/special_mesh_moves.h"

#include <cmath>
#include <string>

#include "solver/base/layouts.h"
#include "solver/base/run_stop.h"

namespace vykf {

namespace {

std::size_t at3(int node, int k) {
    return xyz_at(k, node);
}

} // namespace

void OSCPR3(std::span<double> X, std::span<const double> X0, double t, int NP, std::span<const double> IN,
            std::span<double> OUT, int N, std::span<const int> NZAD) {
    const double c = std::cbrt(1.25);
    const double r = (c - 1.0) / (c + 1.0);
    const double omega = 2.0943951023931953;
    const double f = 1.0 + r * std::sin(omega * t);
    for (int i = 1; i <= NP; ++i) {
        X[at3(i, 1)] = X0[at3(i, 1)] * f;
        X[at3(i, 2)] = X0[at3(i, 2)] * f;
    }
    // The rate of the motion: d(X0 f)/dt = X0 r omega cos(omega t).
    const double rate = r * omega * std::cos(omega * t);
    double e = 0.0;
    for (int j = 1; j <= N; ++j) {
        const int node = NZAD[static_cast<std::size_t>(j - 1) * 3];
        const int dof = NZAD[static_cast<std::size_t>(j - 1) * 3 + 1];
        if (node < 1 || node > NP)
            stop_run("*** OSCPR3: PRESCRIBED RECORD " + std::to_string(j) + " NAMES NODE " +
                     std::to_string(node) + ", OUTSIDE 1 TO " + std::to_string(NP));
        double& out = OUT[static_cast<std::size_t>(j - 1)];
        if (dof == 1 || dof == 2) {
            e = X0[at3(node, dof)];
            out = rate * e;
        } else if (dof == 3) {
            out = IN[static_cast<std::size_t>(j - 1)];
        } else {
            out = rate * e;
        }
    }
}

void WALSTP(int N, std::span<double> X, double DT, int K, std::span<double> V, double A, int m) {
    const double c = (K <= 50 ? 1.0 : -1.0) * 0.75 * A / 50.0;
    for (int i = m + 1; i <= N - m; ++i) {
        X[at3(i, 1)] += c;
        V[at3(i, 1)] = c / DT;
    }
}

void MOVLAG(std::span<const double> GNODE, int N, std::span<double> X, double DT) {
    for (int i = 1; i <= N; ++i) {
        X[at3(i, 1)] += DT * (GNODE[gnode_at(kPrevious, kVx, i)] + GNODE[gnode_at(kCurrent, kVx, i)]) / 2.0;
        X[at3(i, 2)] += DT * (GNODE[gnode_at(kPrevious, kVy, i)] + GNODE[gnode_at(kCurrent, kVy, i)]) / 2.0;
    }
}

void LINE6(std::span<double> X, std::span<double> V, int N, double DT, std::span<const double> X1) {
    for (int g = 0; g + 6 <= N; g += 6) {
        const int six = g + 6;
        const double x6 = X1[at3(six, 1)];
        const double d = X[at3(six, 2)] / 5.0;
        V[at3(six, 1)] = (x6 - X[at3(six, 1)]) / DT;
        V[at3(six, 2)] = 0.0;
        X[at3(six, 1)] = x6;
        for (int k = 1; k <= 5; ++k) {
            const int n = g + k;
            const double y = (k - 1) * d;
            V[at3(n, 1)] = (x6 - X[at3(n, 1)]) / DT;
            V[at3(n, 2)] = (y - X[at3(n, 2)]) / DT;
            X[at3(n, 1)] = x6;
            X[at3(n, 2)] = y;
        }
    }
}

} // namespace vykf
