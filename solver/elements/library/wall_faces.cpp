#include "solver/elements/library/wall_faces.h"

namespace vykf {

void FREFAC(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NDIM,
            std::span<const int> ID) {
    for (int n = 0; n < NP; ++n)
        INDEL[static_cast<std::size_t>(n)] = 0;
    if (NDIM < 5)
        return; // no brick records
    const std::size_t row = static_cast<std::size_t>(NDIM) + 1;
    for (int e = 0; e < NET; ++e) {
        const auto rec = NEL.subspan(static_cast<std::size_t>(e) * row, row);
        if (rec[4] == 0)
            continue; // a tetrahedron stored in brick numbering
        auto node = [&](int k) { return rec[static_cast<std::size_t>(k - 1)]; };
        auto flag = [&](int k) { return k <= NDIM && is_wall_node(ID, NP, node(k)); };
        add_wall_faces(INDEL, NP, node, flag);
    }
}

} // namespace vykf
