#include "solver/elements/library/upwind.h"

#include <algorithm>
#include <cmath>

#include "solver/elements/library/quad_shape.h"
#include "solver/elements/library/small_matrix.h"

namespace vykf {

using elemlib::dot_n;

void SUPG2D(std::span<const double> /*X*/, std::span<const double> /*Y*/, std::span<const double> VX,
            std::span<const double> VY, std::span<double> N, std::span<const double> DNDX,
            std::span<const double> DNDY, int NN, double /*AKT*/, double GUSM, double AMI) {
    const int n = std::clamp(NN, 0, 9);
    // The velocity at the centre and the four edge mid-points in turn; the last, the mid-point of
    // the edge s = -1, is the representative velocity.
    static constexpr double samples[5][2] = {{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    double vx = 0.0, vy = 0.0;
    for (const auto& p : samples) {
        double h[9], hp[4], hr[9], hs[9];
        quad_functions(p[0], p[1], n, h, hp, hr, hs);
        vx = dot_n(h, VX.data(), n);
        vy = dot_n(h, VY.data(), n);
    }
    const double v = std::sqrt(vx * vx + vy * vy);
    if (v < 1e-10)
        return;
    const double c = 2.0 * AMI / GUSM;
    for (int i = 0; i < n; ++i)
        N[i] += c * (vx * DNDX[i] + vy * DNDY[i]) / v;
}

void SUPG3D(std::span<const double> XE, std::span<const double> VX, std::span<const double> VY,
            std::span<const double> VZ, std::span<double> N, std::span<double> DER, int NN, double D) {
    // Corner signs of the brick numbering.
    static constexpr double sg[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                        {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
    const int n = std::clamp(NN, 0, 8);
    double dn[3][8];
    for (int k = 0; k < 8; ++k)
        for (int i = 0; i < 3; ++i)
            dn[i][k] = 0.125 * sg[k][i];
    double aj[9] = {}; // column by column, aj[j * 3 + i] = d x_j / d xi_i
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 8; ++k)
                aj[j * 3 + i] += dn[i][k] * XE[21 * j + k];
    double det;
    elemlib::minv_local(aj, 3, det);
    for (int k = 0; k < n; ++k)
        for (int j = 0; j < 3; ++j) {
            double d = 0.0;
            for (int i = 0; i < 3; ++i)
                d += aj[i * 3 + j] * dn[i][k];
            DER[3 * k + j] = d;
        }
    double v[3] = {0.0, 0.0, 0.0};
    for (int k = 0; k < n; ++k) {
        v[0] += 0.125 * VX[k];
        v[1] += 0.125 * VY[k];
        v[2] += 0.125 * VZ[k];
    }
    const double vv = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (vv < 1e-8 || n < 1)
        return;
    for (int k = 0; k < n; ++k)
        N[k] += (2.0 / D) * (v[0] * DER[3 * k] + v[1] * DER[3 * k + 1] + v[2] * DER[3 * k + 2]) / vv;
}

void HEXPNT(std::span<const double> XE, std::span<const double> N, double OUT[3], int NN) {
    const int n = std::clamp(NN, 0, 21);
    for (int j = 0; j < 3; ++j)
        OUT[j] = dot_n(N.data(), XE.data() + 21 * j, n);
}

void UNIT3D(const double A[3], const double B[3], double OUT[3]) {
    const double d = DIST3D(A, B);
    for (int i = 0; i < 3; ++i)
        OUT[i] = (A[i] - B[i]) / d;
}

double DIST3D(const double A[3], const double B[3]) {
    const double dx = A[0] - B[0], dy = A[1] - B[1], dz = A[2] - B[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double UPWFUN(double A) {
    if (A > 1.0)
        return 1.0 - 1.0 / A;
    if (A < -1.0)
        return -1.0 - 1.0 / A;
    return 0.0;
}

} // namespace vykf
