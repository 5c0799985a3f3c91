#include "solver/elements/library/element_geometry.h"

#include <cmath>

namespace vykf {

void VDIF3D(std::span<const double> A, std::span<const double> B, double& DX, double& DY, double& DZ, int N,
            std::span<const double> H) {
    DX = DY = DZ = 0.0;
    for (int k = 0; k < N; ++k) {
        DX += H[k] * (A[k] - B[k]);
        DY += H[k] * (A[N + k] - B[N + k]);
        DZ += H[k] * (A[2 * N + k] - B[2 * N + k]);
    }
}

void FACEH8(std::span<const int> NEL, int N, const int RECORD[5], int& FACE) {
    static constexpr int faces[6][4] = {{1, 4, 5, 8}, {2, 3, 6, 7}, {1, 2, 5, 6},
                                        {3, 4, 7, 8}, {1, 2, 3, 4}, {5, 6, 7, 8}};
    const int iel = RECORD[0];
    if (iel < 1 || N < 8)
        return;
    const std::size_t base = static_cast<std::size_t>(iel - 1) * static_cast<std::size_t>(N + 1);
    if (base + 8 > NEL.size())
        return;
    for (int f = 0; f < 6; ++f) {
        int count = 0;
        for (int i = 1; i <= 4; ++i)
            for (int j = 0; j < 4; ++j)
                if (RECORD[i] == NEL[base + faces[f][j] - 1])
                    ++count;
        if (count == 4)
            FACE = f + 1;
    }
}

void RADVEC(const double M[3], std::span<const double> EV, std::span<double> VT, int N) {
    for (int k = 0; k < N; ++k) {
        const double v[3] = {EV[k], EV[N + k], EV[2 * N + k]};
        double a[3];
        double w[3];
        CROSS3(M, v, a);
        CROSS3(a, M, w);
        const double len = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        if (len >= 1e-9)
            for (double& c : w)
                c /= len;
        const double wv = w[0] * v[0] + w[1] * v[1] + w[2] * v[2];
        for (int i = 0; i < 3; ++i)
            VT[3 * k + i] = wv * w[i];
    }
}

void PNT2D(std::span<const double> X, std::span<const double> Y, std::span<const double> H, double OUT[2],
           int N) {
    OUT[0] = OUT[1] = 0.0;
    for (int k = 0; k < N; ++k) {
        OUT[0] += X[k] * H[k];
        OUT[1] += Y[k] * H[k];
    }
}

void CROSS3(const double A[3], const double B[3], double OUT[3]) {
    const double x = A[1] * B[2] - A[2] * B[1];
    const double y = A[2] * B[0] - A[0] * B[2];
    const double z = A[0] * B[1] - A[1] * B[0];
    OUT[0] = x;
    OUT[1] = y;
    OUT[2] = z;
}

} // namespace vykf
