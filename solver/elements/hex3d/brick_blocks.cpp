#include "solver/elements/hex3d/brick_blocks.h"

#include <cstddef>

namespace vykf::hex3d {

namespace {
constexpr int kN = kBrickNodes;
}

void add_brick_volume_point(BrickBlocks& b, const HexPoint& pt, const double v[3], double mu,
                            const BrickMaterial& m, double dv) {
    const double rho = m.rho;
    const double body = rho * m.buoyancy * dv;
    double adv[kN]; // v^ . grad N_j
    for (int j = 0; j < kN; ++j)
        adv[j] = v[0] * pt.dN[3 * j] + v[1] * pt.dN[3 * j + 1] + v[2] * pt.dN[3 * j + 2];
    double jw[3][3], hw[3];
    for (int k = 0; k < 3; ++k) {
        for (int l = 0; l < 3; ++l)
            jw[k][l] = rho * pt.dv[3 * k + l];
        hw[k] = rho * m.cc * pt.dT[k];
    }
    for (int i = 0; i < kN; ++i) {
        const double ni = pt.N[i] * dv;
        const double* di = pt.dN + 3 * i;
        b.BY[i] += m.FB2 * body * pt.N[i];
        b.BZ[i] += m.FB3 * body * pt.N[i];
        for (int j = 0; j < kN; ++j) {
            const double* dj = pt.dN + 3 * j;
            const double nn = ni * pt.N[j];
            const double gg = (di[0] * dj[0] + di[1] * dj[1] + di[2] * dj[2]) * dv;
            b.C[i][j] += rho * ni * adv[j];
            b.V[i][j] += mu * gg;
            b.K[i][j] += m.akt * gg;
            b.M[i][j] += rho * nn;
            for (int k = 0; k < 3; ++k) {
                b.H[k][i][j] += hw[k] * nn;
                for (int l = 0; l < 3; ++l)
                    b.J[k][l][i][j] += jw[k][l] * nn;
            }
        }
    }
}

void add_brick_penalty_point(BrickBlocks& b, const HexPoint& pt, double dv) {
    for (int i = 0; i < kN; ++i)
        for (int j = 0; j < kN; ++j)
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l)
                    b.P[k][l][i][j] += pt.dN[3 * i + k] * pt.dN[3 * j + l] * dv;
}

void brick_newton_system(const BrickBlocks& b, double alfa, bool transient, double mdt, double cc,
                         std::span<const double> ev, std::span<const double> evp, int kT, int nd,
                         std::span<double> ske, double* FE) {
    auto at = [&](int r, int c) -> double& {
        return ske[static_cast<std::size_t>(c) * static_cast<std::size_t>(nd) + static_cast<std::size_t>(r)];
    };
    for (int i = 0; i < kN; ++i)
        for (int j = 0; j < kN; ++j) {
            const double cv = b.C[i][j] + b.V[i][j];
            for (int k = 0; k < 3; ++k) {
                for (int l = 0; l < 3; ++l) {
                    double v = b.J[k][l][i][j] + b.P[k][l][i][j];
                    if (k == l)
                        v += cv;
                    v *= alfa;
                    if (k == l)
                        v += b.M[i][j] * mdt;
                    at(k * kN + i, l * kN + j) = v;
                }
                at(kT + i, k * kN + j) = alfa * b.H[k][i][j];
            }
            at(kT + i, kT + j) = alfa * (cc * b.C[i][j] + b.K[i][j]) + cc * b.M[i][j] * mdt;
        }
    for (int i = 0; i < kN; ++i) {
        double fv[3] = {0.0, 0.0, 0.0};
        double ft = 0.0;
        for (int j = 0; j < kN; ++j) {
            const double cv = b.C[i][j] + b.V[i][j];
            for (int k = 0; k < 3; ++k) {
                double s = cv * ev[k * kN + j];
                for (int l = 0; l < 3; ++l)
                    s += b.P[k][l][i][j] * ev[l * kN + j];
                if (transient)
                    s += b.M[i][j] * (ev[k * kN + j] - evp[k * kN + j]) * mdt;
                fv[k] -= s;
                ft -= b.H[k][i][j] * ev[k * kN + j];
            }
            ft -= b.K[i][j] * ev[kT + j];
            if (transient)
                ft -= cc * b.M[i][j] * (ev[kT + j] - evp[kT + j]) * mdt;
        }
        for (int k = 0; k < 3; ++k)
            FE[k * kN + i] = fv[k];
        FE[kT + i] = ft;
    }
}

} // namespace vykf::hex3d
