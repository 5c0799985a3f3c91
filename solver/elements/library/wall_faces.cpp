#include "solver/elements/library/wall_faces.h"

namespace vykf {

namespace {

// INDEL(1..NP) := 0, then `count(rec)` for each brick record (fifth node not 0) of the NET records
// of NDIM + 1 words in NEL.
template <class Count>
void count_brick_records(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NDIM,
                         Count count) {
    for (int n = 0; n < NP; ++n)
        INDEL[static_cast<std::size_t>(n)] = 0;
    if (NDIM < 5)
        return; // no brick records
    const std::size_t row = static_cast<std::size_t>(NDIM) + 1;
    for (int e = 0; e < NET; ++e) {
        const auto rec = NEL.subspan(static_cast<std::size_t>(e) * row, row);
        if (rec[4] != 0) // else a tetrahedron stored in brick numbering
            count(rec);
    }
}

} // namespace

void FREFAC(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NDIM,
            std::span<const int> ID) {
    count_brick_records(NEL, INDEL, NET, NP, NDIM, [&](std::span<const int> rec) {
        auto node = [&](int k) { return rec[static_cast<std::size_t>(k - 1)]; };
        auto flag = [&](int k) { return k <= NDIM && is_wall_node(ID, NP, node(k)); };
        add_wall_faces(INDEL, NP, node, flag);
    });
}

bool no_through_flow(const double* v, const double* normal, int dim, double speed) {
    double vn = 0.0, nn = 0.0;
    for (int d = 0; d < dim; ++d) {
        vn += v[d] * normal[d];
        nn += normal[d] * normal[d];
    }
    const double len = std::sqrt(nn);
    if (!(len > 0.0))
        return false; // no normal, nothing to evaluate
    return std::fabs(vn) / len <= kThroughFlow * speed;
}

WallFlow brick_wall_flow(std::span<const double> GNODE, std::span<const double> CCORD,
                         std::span<const double> mesh, std::span<const int> ID, int NP) {
    if (mesh.size() < 3 * static_cast<std::size_t>(std::max(NP, 0)))
        mesh = {};
    return wall_flow(GNODE, CCORD, mesh, NP, [&](int n) { return is_wall_node(ID, NP, n); });
}

bool face_node_holds(const WallFlow& w, int n, const double normal[3]) {
    double v[3];
    for (int d = 0; d < 3; ++d) {
        v[d] = w.GNODE[gnode_at(kCurrent, kVx + d, n)];
        if (!w.mesh.empty())
            v[d] -= w.mesh[3 * static_cast<std::size_t>(n - 1) + d];
    }
    return no_through_flow(v, normal, 3, w.speed);
}

bool brick_wall_face(const int corner[4], std::span<const int> ID, int NP, const WallFlow& w) {
    for (int k = 0; k < 4; ++k)
        if (!is_wall_node(ID, NP, corner[k]))
            return false;
    auto x = [&](int k, int d) { return w.CCORD[3 * static_cast<std::size_t>(corner[(k + 4) % 4] - 1) + d]; };
    for (int k = 0; k < 4; ++k) {
        // The bilinear face's tangents at a corner run along its two edges there.
        double a[3], b[3], m[3];
        for (int d = 0; d < 3; ++d) {
            a[d] = x(k + 1, d) - x(k, d);
            b[d] = x(k - 1, d) - x(k, d);
        }
        m[0] = a[1] * b[2] - a[2] * b[1];
        m[1] = a[2] * b[0] - a[0] * b[2];
        m[2] = a[0] * b[1] - a[1] * b[0];
        if (!face_node_holds(w, corner[k], m))
            return false;
    }
    return true;
}

void wall_face_counts(std::span<const int> NEL, std::span<int> INDEL, int NET, int NP, int NDIM,
                      std::span<const int> ID, const WallFlow& w) {
    count_brick_records(NEL, INDEL, NET, NP, NDIM, [&](std::span<const int> rec) {
        if (NDIM < 8)
            return; // a record too short for the eight corners
        for (const auto& face : kBrickFaces) {
            int corner[4];
            for (int k = 0; k < 4; ++k)
                corner[k] = rec[static_cast<std::size_t>(face[k] - 1)];
            if (!brick_wall_face(corner, ID, NP, w))
                continue;
            for (int n : corner)
                ++INDEL[static_cast<std::size_t>(n - 1)]; // brick_wall_face holds only for nodes 1..NP
        }
    });
}

} // namespace vykf
