#include "solver/elements/tet3d/g3splt.h"

#include <algorithm>
#include <string>
#include <utility>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/elements/library/wall_faces.h"
#include "solver/elements/tet3d/hface.h"
#include "solver/elements/tet3d/tet_pass_common.h"
#include "solver/elements/tet3d/tetmat.h"
#include "solver/linalg/element_assembly.h"

namespace vykf {

namespace {

using namespace tet3d;

void split_pass(Run& run, ElementGroupArgs& a, const char* pass) {
    set_prescribed_values(run, a);
    FREFAC(a.NEL, a.INDEL, a.NET, a.NP, a.NP2DMX, a.ID);
    begin_assembly(run, a.assembly);
    if (a.NET < 1)
        return;
    if (a.NP2DMX != 8)
        pass_error(run, a, pass, "THE SPLIT PASS TAKES 8-NODE RECORDS, NOT " + std::to_string(a.NP2DMX));
    const int N = a.NP2DMX;
    double xe[63], ev[kMaxDofs];
    int tets[3][4];
    TetmatWork work;
    for (int e = 1; e <= a.NET; ++e) {
        if (!split_record_supported(a.NEL, e))
            pass_error(run, a, pass,
                       "ELEMENT " + std::to_string(e) +
                           " IS NEITHER A TETRAHEDRON NOR A PRISM IN BRICK NUMBERING");
        int rec[8];
        for (int k = 0; k < 4; ++k)
            rec[k] = element_node(run, a, pass, e, k + 1);
        const int fifth = a.NEL[nel_at(5, e, 8)];
        if (fifth == 0) {
            TETMAT(run, a, work, e, 4, rec);
            continue;
        }
        for (int k = 4; k < 8; ++k)
            rec[k] = element_node(run, a, pass, e, k + 1);
        const int P[6] = {rec[0], rec[1], rec[2], rec[4], rec[5], rec[6]};
        prism_tetrahedra(P, a.CCORD, tets);
        for (auto& t : tets)
            TETMAT(run, a, work, e, 4, t);

        // The prism's coordinates and values in brick layout, for its wall faces.
        std::fill(std::begin(xe), std::end(xe), 0.0);
        std::fill(std::begin(ev), std::end(ev), 0.0);
        for (int i = 0; i < N; ++i) {
            const int n = rec[i];
            for (int d = 0; d < 3; ++d) {
                xe[group3d::kXeColumn * d + i] = a.CCORD[xyz_at(d + 1, n)];
                ev[d * N + i] = gnode(a, kCurrent, kVx + d, n);
            }
            ev[3 * N + i] = gnode(a, kCurrent, kPressure, n);
            ev[3 * N + 8 + i] = gnode(a, kCurrent, kTemperature, n);
        }
        const BrickElement el{std::span<const double>(xe, 63),
                              std::span<const double>(ev, kMaxDofs),
                              N,
                              e,
                              a.AMI,
                              run.ILANG,
                              a.ISUPG};
        HFACE(run, a.NEL, N, a.ID, el, a.NGAUS, a.V3AUX, a.INDEL, e);
    }
}

} // namespace

double tet_volume(const int n[4], std::span<const double> CCORD) {
    const double* p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = &CCORD[static_cast<std::size_t>(n[i] - 1) * 3];
    double u[3], v[3], w[3];
    for (int d = 0; d < 3; ++d) {
        u[d] = p[1][d] - p[0][d];
        v[d] = p[2][d] - p[0][d];
        w[d] = p[3][d] - p[0][d];
    }
    return (u[0] * (v[1] * w[2] - v[2] * w[1]) - u[1] * (v[0] * w[2] - v[2] * w[0]) +
            u[2] * (v[0] * w[1] - v[1] * w[0])) /
           6.0;
}

void prism_tetrahedra(const int P[6], std::span<const double> CCORD, int tets[3][4]) {
    // Renumber the prism so that its lowest node is V0 (rotations of the triangles, and the
    // exchange of bottom and top).
    const int m = static_cast<int>(std::min_element(P, P + 6) - P);
    int V[6];
    if (m < 3) {
        for (int i = 0; i < 3; ++i) {
            V[i] = P[(m + i) % 3];
            V[3 + i] = P[3 + (m + i) % 3];
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            V[i] = P[3 + (m - 3 + i) % 3];
            V[3 + i] = P[(m - 3 + i) % 3];
        }
    }
    // The two sides at V0 are cut from V0; the opposite side V1-V2-V5-V4 from its lowest node.
    if (std::min(V[1], V[5]) < std::min(V[2], V[4])) {
        const int t[3][4] = {{V[0], V[1], V[2], V[5]}, {V[0], V[1], V[5], V[4]}, {V[0], V[4], V[5], V[3]}};
        std::copy(&t[0][0], &t[0][0] + 12, &tets[0][0]);
    } else {
        const int t[3][4] = {{V[0], V[1], V[2], V[4]}, {V[0], V[4], V[2], V[5]}, {V[0], V[4], V[5], V[3]}};
        std::copy(&t[0][0], &t[0][0] + 12, &tets[0][0]);
    }
    for (int k = 0; k < 3; ++k)
        if (tet_volume(tets[k], CCORD) < 0.0)
            std::swap(tets[k][2], tets[k][3]);
}

bool split_record_supported(std::span<const int> NEL, int e) {
    const int* rec = NEL.data() + static_cast<std::size_t>(e - 1) * 9;
    if (rec[4] == 0)
        return true;
    return rec[3] == rec[2] && rec[7] == rec[6];
}

void G3SPLT(Run& run, ElementGroupArgs& a) {
    split_pass(run, a, "G3SPLT");
}

void G3SPL4(Run& run, ElementGroupArgs& a) {
    split_pass(run, a, "G3SPL4");
}

} // namespace vykf
