#include "solver/elements/tet3d/tet_face_load.h"

#include <cstddef>

#include "solver/elements/library/tet_rules.h"
#include "solver/elements/library/tet_shape.h"
#include "solver/elements/tet3d/tet_pass_common.h"

namespace vykf::tet3d {

int record_face(std::span<const int> NGPSI, int m, const int corners[4], int c[4]) {
    const int* rec = NGPSI.data() + static_cast<std::size_t>(m - 1) * 8;
    int count = 0;
    for (int k = 0; k < 4; ++k)
        for (int f = 1; f <= 3; ++f)
            if (corners[k] == rec[f] && count < 4)
                c[count++] = k;
    return count;
}

double add_face_load(Run& run, const ElementGroupArgs& a, int e, int N, int NPRES, std::span<const double> xe,
                     std::span<const double> U, const int corners[4], const int c[3], double T[3][21],
                     double& force) {
    const int ifn[3] = {corners[c[0]], corners[c[1]], corners[c[2]]};
    const double area = TRIARE(ifn, a.CCORD);

    // Element values in the layout of the face routine: N' = min(N, 10) nodes, then four corner
    // pressures.
    const int nf = N > 10 ? 10 : N;
    double ve[4 * 10 + 4] = {};
    for (int d = 0; d < 3; ++d)
        for (int i = 0; i < nf; ++i)
            ve[d * nf + i] = U[static_cast<std::size_t>(d * N + i)];
    for (int k = 0; k < 4 && k < NPRES; ++k)
        ve[3 * nf + k] = U[static_cast<std::size_t>(3 * N + k)];
    const TetElement el{xe, std::span<const double>(ve, static_cast<std::size_t>(4 * nf + 4)), nf, e};
    const TetFace face{ifn, a.CCORD, a.AMI, 4};

    // The routines take the normal of the nodes in the order given; the traction is wanted on the
    // outward normal, away from the fourth corner.
    int fourth = 0 + 1 + 2 + 3 - c[0] - c[1] - c[2];
    double n[3], q[3];
    {
        const double* p1 = &a.CCORD[static_cast<std::size_t>(ifn[0] - 1) * 3];
        const double* p2 = &a.CCORD[static_cast<std::size_t>(ifn[1] - 1) * 3];
        const double* p3 = &a.CCORD[static_cast<std::size_t>(ifn[2] - 1) * 3];
        const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        const double w[3] = {p3[0] - p1[0], p3[1] - p1[1], p3[2] - p1[2]};
        n[0] = u[1] * w[2] - u[2] * w[1];
        n[1] = u[2] * w[0] - u[0] * w[2];
        n[2] = u[0] * w[1] - u[1] * w[0];
        for (int d = 0; d < 3; ++d)
            q[d] = xe[static_cast<std::size_t>(21 * d + fourth)] - p1[d];
    }
    const bool outward = n[0] * q[0] + n[1] * q[1] + n[2] * q[2] <= 0.0;
    // SFTET4P and SFTET5A give -p n + AMI (grad v) n in the origin-first corner order, SFTET8A and
    // SFTET10B its negative in the origin-last order.
    const bool origin_first = N == 4 || N == 5;
    const double sign = (outward ? 1.0 : -1.0) * (origin_first ? 1.0 : -1.0);

    TetPoint pt;
    for (int k = 1; k <= 3; ++k) {
        double L[4];
        face_point(c, k, L);
        bool ok;
        if (N == 4)
            ok = SFTET4P(run, el, L[1], L[2], L[3], face, pt);
        else if (N == 5)
            ok = SFTET5A(run, el, L[1], L[2], L[3], face, pt);
        else if (N == 8)
            ok = SFTET8A(run, el, L[0], L[1], L[2], face, pt);
        else
            ok = SFTET10B(run, el, L[0], L[1], L[2], face, pt);
        if (!ok)
            continue;
        for (int i = 0; i < nf; ++i) {
            const double w = pt.H[i] * area / 3.0;
            for (int d = 0; d < 3; ++d) {
                T[d][i] += w * sign * pt.F[d];
                force += w * sign * pt.F[d];
            }
        }
    }
    return area;
}

void add_element_face_loads(Run& run, const ElementGroupArgs& a, int e, int N, int NPRES,
                            std::span<const double> xe, std::span<const double> U, const int corners[4],
                            double T[3][21], double& area, double& force) {
    for (int m = 1; m <= a.MAXSIL; ++m) {
        if (a.NGPSI[static_cast<std::size_t>(m - 1) * 8] != e)
            continue;
        int c[4];
        if (record_face(a.NGPSI, m, corners, c) != 3)
            continue;
        area += add_face_load(run, a, e, N, NPRES, xe, U, corners, c, T, force);
    }
}

} // namespace vykf::tet3d
