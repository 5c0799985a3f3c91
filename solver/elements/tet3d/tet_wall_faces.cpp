#include "solver/elements/tet3d/tet_wall_faces.h"

#include <cmath>
#include <cstddef>

#include "solver/base/layouts.h"
#include "solver/elements/library/element_geometry.h"
#include "solver/elements/library/tet_rules.h"

namespace vykf {

namespace {

bool fixed_corner(std::span<const int> CODES, int NP, int n) {
    if (n < 1 || n > NP)
        return false;
    return CODES[id_at(kVx, n)] == 1 && CODES[id_at(kVy, n)] == 1 && CODES[id_at(kVz, n)] == 1;
}

} // namespace

void TWFCNT(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NP2DMX,
            std::span<const int> CODES) {
    for (int n = 0; n < NP; ++n)
        INDEL[static_cast<std::size_t>(n)] = 0;
    const std::size_t row = static_cast<std::size_t>(NP2DMX) + 1;
    for (int e = 0; e < NET; ++e) {
        const int* rec = NEL.data() + static_cast<std::size_t>(e) * row;
        bool fixed[4];
        for (int c = 0; c < 4; ++c)
            fixed[c] = fixed_corner(CODES, NP, rec[c]);
        for (const auto& f : kTetFaces)
            if (fixed[f[0] - 1] && fixed[f[1] - 1] && fixed[f[2] - 1])
                for (int c : f)
                    ++INDEL[static_cast<std::size_t>(rec[c - 1] - 1)];
    }
}

void TWFTRC(std::span<const int> NEL, int e, int NP2DMX, int NP, std::span<const int> CODES,
            std::span<const double> EV, double AMI, std::span<const double> CCORD, std::span<const int> INDEL,
            std::span<double> V3AUX) {
    const int* rec = NEL.data() + static_cast<std::size_t>(e - 1) * (static_cast<std::size_t>(NP2DMX) + 1);
    bool fixed[4];
    for (int c = 0; c < 4; ++c)
        fixed[c] = fixed_corner(CODES, NP, rec[c]);
    double vt[3 * 21];
    for (const auto& f : kTetFaces) {
        if (!(fixed[f[0] - 1] && fixed[f[1] - 1] && fixed[f[2] - 1]))
            continue;
        const double* p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = &CCORD[static_cast<std::size_t>(rec[f[i] - 1] - 1) * 3];
        const double u[3] = {p[1][0] - p[0][0], p[1][1] - p[0][1], p[1][2] - p[0][2]};
        const double w[3] = {p[2][0] - p[0][0], p[2][1] - p[0][1], p[2][2] - p[0][2]};
        double m[3];
        CROSS3(u, w, m);
        const double len = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        if (len == 0.0)
            continue; // a collapsed face has no normal
        for (double& c : m)
            c /= len;
        RADVEC(m, EV, vt, NP2DMX);
        double S[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < NP2DMX; ++i)
            for (int d = 0; d < 3; ++d)
                S[d] += vt[3 * i + d];
        for (int c : f) {
            const int n = rec[c - 1];
            const int count = INDEL[static_cast<std::size_t>(n - 1)];
            if (count <= 0)
                continue;
            for (int d = 0; d < 3; ++d)
                V3AUX[static_cast<std::size_t>(n - 1) * 3 + d] -= AMI * S[d] / count;
        }
    }
}

void TWFPNT(int face, int k, double& r, double& s, double& t) {
    double a = 0.0, b = 0.0, w = 0.0;
    TRI3PT(a, b, w, k);
    switch (face) {
    case 1:
        r = 0.0, s = a, t = b;
        break;
    case 2:
        s = 0.0, r = a, t = b;
        break;
    case 3:
        t = 0.0, r = a, s = b;
        break;
    case 4:
        r = a, s = b, t = 1.0 - a - b;
        break;
    default:
        break;
    }
}

} // namespace vykf
