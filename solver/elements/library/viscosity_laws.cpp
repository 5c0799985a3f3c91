#include "solver/elements/library/viscosity_laws.h"

#include <cmath>

#include "solver/base/run.h"

namespace vykf {

namespace {

// S = sum over i, j of D(i,j)^2 / 2 for the symmetric part D of the dim x dim gradient g.
double half_sum_d2(const double* g, int dim) {
    double s = 0.0;
    for (int i = 0; i < dim; ++i)
        for (int j = 0; j < dim; ++j) {
            const double d = (g[i * dim + j] + g[j * dim + i]) / 2.0;
            s += d * d / 2.0;
        }
    return s;
}

// G(i, j) = sum over k of v_i(k) dN(k)/dx_j, derivatives node by node (3 x n).
void gradient3(std::span<const double> der, std::span<const double> ev, int n, double g[9]) {
    for (int i = 0; i < 9; ++i)
        g[i] = 0.0;
    for (int k = 0; k < n; ++k)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                g[i * 3 + j] += ev[i * n + k] * der[3 * k + j];
}

double casson(double gamma) {
    const double root = 0.6125 + 0.174 * std::sqrt(gamma);
    return root * root / gamma;
}

} // namespace

bool CASS2D(std::span<const double> DNDX, std::span<const double> DNDY, std::span<const double> EV, int N,
            double& AMI, double& GAMMA) {
    double g[4] = {0.0, 0.0, 0.0, 0.0};
    for (int k = 0; k < N; ++k) {
        g[0] += DNDX[k] * EV[k];
        g[1] += DNDY[k] * EV[k];
        g[2] += DNDX[k] * EV[N + k];
        g[3] += DNDY[k] * EV[N + k];
    }
    GAMMA = 2.0 * std::sqrt(half_sum_d2(g, 2));
    if (std::fabs(GAMMA) < 1e-8)
        return false;
    AMI = casson(GAMMA);
    return true;
}

bool CASS2D(Run& run, int PRINT_UNIT, std::span<const double> DNDX, std::span<const double> DNDY,
            std::span<const double> EV, int N, double& AMI) {
    double gamma;
    if (!CASS2D(DNDX, DNDY, EV, N, AMI, gamma))
        return false;
    if (PRINT_UNIT > 0)
        run.out(PRINT_UNIT).list("GAMA= ", gamma, " AMI= ", AMI);
    return true;
}

bool CASS3D(std::span<const double> DER, std::span<const double> EV, double& AMI, int N) {
    double g[9];
    gradient3(DER, EV, N, g);
    const double gamma = 2.0 * std::sqrt(half_sum_d2(g, 3));
    if (std::fabs(gamma) < 1e-8)
        return false;
    AMI = casson(gamma);
    return true;
}

bool CARR3D(std::span<const double> DER, std::span<const double> EV, double& AMI, int N) {
    double g[9];
    gradient3(DER, EV, N, g);
    const double gamma = std::sqrt(half_sum_d2(g, 3));
    if (std::fabs(gamma) < 1e-8)
        return false;
    AMI = 0.0035 + 0.1565 * std::pow(1.0 + std::pow(8.2 * gamma, 0.64), -3.6992481203007523);
    return true;
}

} // namespace vykf
