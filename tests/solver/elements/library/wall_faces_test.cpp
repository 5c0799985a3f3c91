// The wall test of 3D faces: a face is a wall when its nodes are all prescribed and the prescribed
// velocity passes nothing through it (1e-3 of the largest prescribed speed), on a tilted face.
#include "solver/elements/library/wall_faces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "solver/base/layouts.h"

namespace vykf {
namespace {

// Four nodes of a square face, turned about x by 30 degrees, and four more off the face.
struct TiltedFace {
    static constexpr int NP = 4;
    const double c = std::cos(M_PI / 6.0), s = std::sin(M_PI / 6.0);
    std::vector<double> ccord;
    std::vector<double> gnode = std::vector<double>(12 * NP, 0.0);
    std::vector<double> mesh = std::vector<double>(3 * NP, 0.0);
    std::vector<int> id = std::vector<int>(6 * NP, 0);
    TiltedFace() {
        const double sq[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& p : sq) {
            // (x, y, 0) turned about x: the face normal is (0, -s, c).
            ccord.insert(ccord.end(), {p[0], c * p[1], s * p[1]});
        }
    }
    // in-plane tangent a along x, b along the turned y; normal n
    void set(std::vector<double>& to, int node, double a, double b, double n) {
        const double v[3] = {a, c * b - s * n, s * b + c * n};
        for (int d = 0; d < 3; ++d) {
            if (&to == &gnode)
                to[gnode_at(kCurrent, kVx + d, node)] = v[d];
            else
                to[3 * (node - 1) + d] = v[d];
        }
    }
    bool wall(bool relative) const {
        const WallFlow w =
            wall_flow(gnode, ccord, relative ? std::span<const double>(mesh) : std::span<const double>(), NP,
                      [&](int n) { return is_wall_node(id, NP, n); });
        const int corner[4] = {1, 2, 3, 4};
        return brick_wall_face(corner, id, NP, w);
    }
};

TEST(BrickWallFace, PrescribedThroughFlowMakesAFaceNoWall) {
    struct Case {
        const char* what;
        double v[4][3];   // tangent a, tangent b, normal part of the velocity of each corner
        double m[4][3];   // the same for the mesh velocity
        bool free_corner; // corner 3 has a velocity equation
        bool wall, wall_with_mesh;
    };
    const Case cases[] = {
        {"at rest", {}, {}, false, true, true},
        {"a lid moving in its plane",
         {{1, 0.5, 0}, {1, 0.5, 0}, {1, 0.5, 0}, {1, 0.5, 0}},
         {},
         false,
         true,
         true},
        {"an inflow", {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}}, {}, false, false, false},
        {"an inflow at one corner", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0.3}, {1, 0, 0}}, {}, false, false, false},
        {"a normal part of 5e-4", {{1, 0, 5e-4}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {}, false, true, true},
        {"a normal part of 2e-3", {{1, 0, 2e-3}, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}}, {}, false, false, false},
        {"a free corner", {}, {}, true, false, false},
        {"a wall moving with the mesh along its normal",
         {{0, 1, 1}, {0, 1, 1}, {0, 1, 1}, {0, 1, 1}},
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
         false,
         false,
         true},
    };
    for (const Case& k : cases) {
        TiltedFace f;
        for (int n = 1; n <= 4; ++n) {
            f.set(f.gnode, n, k.v[n - 1][0], k.v[n - 1][1], k.v[n - 1][2]);
            f.set(f.mesh, n, k.m[n - 1][0], k.m[n - 1][1], k.m[n - 1][2]);
        }
        if (k.free_corner)
            f.id[id_at(kVy, 3)] = 1;
        EXPECT_EQ(f.wall(false), k.wall) << k.what;
        EXPECT_EQ(f.wall(true), k.wall_with_mesh) << k.what << " (relative to the mesh)";
    }
}

TEST(NoThroughFlow, MeasuresTheNormalPartAgainstTheScale) {
    const double v[3] = {3.0, 4.0, 0.0};
    const double along[3] = {0.0, 0.0, 2.0}, across[3] = {2.0, 0.0, 0.0}, none[3] = {0.0, 0.0, 0.0};
    EXPECT_TRUE(no_through_flow(v, along, 3, 5.0));
    EXPECT_FALSE(no_through_flow(v, across, 3, 5.0));
    EXPECT_TRUE(no_through_flow(v, across, 3, 3.01 / kThroughFlow)); // within the tolerance
    EXPECT_FALSE(no_through_flow(v, none, 3, 5.0));                  // no normal, no wall
    // In the plane: (3, 4) along a side of normal (4, -3), and through one of normal (3, 4).
    const double side_normal[2] = {4.0, -3.0}, end_normal[2] = {3.0, 4.0};
    EXPECT_TRUE(no_through_flow(v, side_normal, 2, 5.0));
    EXPECT_FALSE(no_through_flow(v, end_normal, 2, 5.0));
}

} // namespace
} // namespace vykf
