#include "solver/elements/tet3d/hface.h"

#include <cstddef>

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/elements/library/gauss_legendre.h"

namespace vykf {

namespace {

struct FaceDef {
    int h;         // direction code for SFHEX: the fixed coordinate is r (1), s (2) or t (3)
    double fixed;  // its value
    int corner[4]; // record positions credited by the face points, in point order
};

constexpr FaceDef kFaces[6] = {{1, +1.0, {8, 4, 5, 1}}, {1, -1.0, {7, 3, 6, 2}}, {2, +1.0, {6, 2, 5, 1}},
                               {2, -1.0, {7, 3, 8, 4}}, {3, +1.0, {3, 2, 4, 1}}, {3, -1.0, {7, 6, 8, 5}}};

} // namespace

void HFACE(Run& run, std::span<const int> NEL, int N, std::span<const int> ID, const BrickElement& el,
           int NGAUS, std::span<double> V3AUX, std::span<const int> INDEL, int e) {
    const int* rec = NEL.data() + static_cast<std::size_t>(e - 1) * (static_cast<std::size_t>(N) + 1);
    auto wall = [&](int pos) {
        const int n = rec[pos - 1];
        if (n < 1)
            return false;
        return ID[id_at(kVx, n)] == 0 && ID[id_at(kVy, n)] == 0 && ID[id_at(kVz, n)] == 0;
    };
    const int ng = (NGAUS == 1 || NGAUS == 2) ? NGAUS : 2;
    const double* x = kGaussX + kGaussStart[ng - 1];
    const bool collapsed = rec[2] == rec[3] && rec[6] == rec[7];
    HexPoint pt;
    for (int f = 0; f < 6; ++f) {
        if (f == 3 && collapsed)
            continue;
        const FaceDef& face = kFaces[f];
        if (!(wall(face.corner[0]) && wall(face.corner[1]) && wall(face.corner[2]) && wall(face.corner[3])))
            continue;
        int k = 0;
        for (int i = 0; i < ng; ++i)
            for (int j = 0; j < ng; ++j, ++k) {
                double c[3];
                // The fixed coordinate, then the two free ones in the order r, s, t (outer, inner).
                c[face.h - 1] = face.fixed;
                int free1 = face.h == 1 ? 1 : 0;
                int free2 = face.h == 3 ? 1 : 2;
                c[free1] = x[i];
                c[free2] = x[j];
                SFHEX(run, el, c[0], c[1], c[2], face.h, 8, pt);
                const int node = rec[face.corner[k] - 1];
                const int count = INDEL[static_cast<std::size_t>(node - 1)];
                if (count <= 0)
                    continue;
                for (int d = 0; d < 3; ++d)
                    V3AUX[static_cast<std::size_t>(node - 1) * 3 + d] -= el.AMI * pt.dvtdn[d] / count;
            }
    }
}

} // namespace vykf
