#include "solver/coupling/older/analytic_profiles.h"

#include <cmath>
#include <string>

#include "solver/base/layouts.h"
#include "solver/base/run_stop.h"

namespace vykf {

namespace {

constexpr double kPi = 3.141592653589793;

std::size_t at3(int node, int k) {
    return xyz_at(k, node);
}
double& current(std::span<double> GNODE, int node, int dof) {
    return GNODE[gnode_at(kCurrent, dof, node)];
}

// Writes vx = profile(x) of every node with a vx equation into F and the current level of GNODE.
template <class Profile>
void initial_vx(const char* routine, std::span<double> F, std::span<const int> ID, int N,
                std::span<const double> X, std::span<double> GNODE, Profile profile) {
    for (int i = 1; i <= N; ++i) {
        const int e = ID[id_at(kVx, i)];
        if (e == 0)
            continue;
        if (e < 0 || static_cast<std::size_t>(e) > F.size())
            stop_run(std::string("*** ") + routine + ": EQUATION " + std::to_string(e) + " OF NODE " +
                     std::to_string(i) + " IS OUTSIDE THE SOLUTION VECTOR");
        const double v = profile(X[at3(i, 1)]);
        F[static_cast<std::size_t>(e - 1)] = v;
        current(GNODE, i, 1) = v;
    }
}

} // namespace

double EXWAVE(double x, double t) {
    return std::sin(2.0 * (x - t)) * std::exp(-4.0 * t);
}

double EXBURG(double x, double t) {
    const double a = 0.25 * std::exp(-9.869604401089358 * t), b = std::exp(-39.47841760435743 * t);
    return 2.0 * kPi * (a * std::sin(kPi * x) + b * std::sin(2.0 * kPi * x)) /
           (1.0 + a * std::cos(kPi * x) + 0.5 * b * std::cos(2.0 * kPi * x));
}

void BURGIN(std::span<double> F, std::span<const int> ID, int N, std::span<const double> X,
            std::span<double> GNODE) {
    initial_vx("BURGIN", F, ID, N, X, GNODE, [](double x) { return EXBURG(x, 0.0); });
}

void STPINI(std::span<double> F, std::span<const int> ID, int N, std::span<const double> X,
            std::span<double> GNODE) {
    initial_vx("STPINI", F, ID, N, X, GNODE, [](double x) { return x <= 0.28 ? 1.0 : 0.0; });
}

void SOLWAV(std::span<double> GNODE, std::span<const int> FLAGS, std::span<const double> X,
            std::span<double> Xs, double t, int N) {
    for (int i = 1; i <= N; ++i) {
        const double x = X[at3(i, 1)], y = X[at3(i, 2)];
        const double xi = (x - 10.387973815908472 * t) * 0.03872983346207417;
        const double ch = std::cosh(xi);
        const double s = 1.0 / (ch * ch);
        const double eta = 2.0 * s + 10.0;
        if (i % 6 == 0)
            Xs[at3(i, 2)] = eta;
        if (FLAGS[at3(i, 1)] != 0)
            current(GNODE, i, 1) = 1.9809088823063015 * s;
        if (FLAGS[at3(i, 2)] != 0)
            current(GNODE, i, 2) = y / 10.0 * 1.5344054223053305 * s * std::tanh(xi);
        current(GNODE, i, 4) = 9810.0 * (eta - y);
    }
}

} // namespace vykf
