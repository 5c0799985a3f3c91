#pragma once
// A structured grid of 8-node bricks with a chosen node numbering, held as a GroupModel so that its
// card file can be written (group_card_file) and solved by the real input phase and step loop.
//
// Grid axis a (0 x, 1 y, 2 z) has the coordinates c[a]. Nodes are numbered with the axes
// order[0] (fastest) to order[2] (slowest), cells (elements) the same way. Natural coordinate q of
// the brick routines (0 r, 1 s, 2 t) runs along grid axis axis[q] in direction sign[q], so element
// node 1, at (+1, +1, +1), is the cell corner at the positive end of every natural coordinate.
#include <array>
#include <cmath>
#include <vector>

#include "fixtures/solver/group_model.h"

namespace vykf::testing_support {

struct BrickGrid : GroupModel {
    std::array<std::vector<double>, 3> c;
    std::array<int, 3> order, axis, sign;

    BrickGrid(std::array<std::vector<double>, 3> coords, std::array<int, 3> order_, std::array<int, 3> axis_,
              std::array<int, 3> sign_)
        : c(std::move(coords)), order(order_), axis(axis_), sign(sign_) {
        NP2DMX = 8;
        NP = size(0) * size(1) * size(2);
        NET = (size(0) - 1) * (size(1) - 1) * (size(2) - 1);
        CCORD.assign(3 * NP, 0.0);
        std::array<int, 3> g;
        for (g[2] = 0; g[2] < size(2); ++g[2])
            for (g[1] = 0; g[1] < size(1); ++g[1])
                for (g[0] = 0; g[0] < size(0); ++g[0])
                    for (int d = 0; d < 3; ++d)
                        CCORD[3 * (node(g) - 1) + d] = c[d][g[d]];
        static constexpr int pos[8][3] = {{1, 1, 1},  {-1, 1, 1},  {-1, -1, 1},  {1, -1, 1},
                                          {1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}};
        NEL.assign(static_cast<std::size_t>(NET) * 9, 0);
        std::array<int, 3> cell;
        for (cell[order[2]] = 0; cell[order[2]] < size(order[2]) - 1; ++cell[order[2]])
            for (cell[order[1]] = 0; cell[order[1]] < size(order[1]) - 1; ++cell[order[1]])
                for (cell[order[0]] = 0; cell[order[0]] < size(order[0]) - 1; ++cell[order[0]]) {
                    const int e = element(cell);
                    for (int q = 0; q < 8; ++q) {
                        std::array<int, 3> at = cell;
                        for (int n = 0; n < 3; ++n)
                            at[axis[n]] += (1 + sign[n] * pos[q][n]) / 2;
                        NEL[9 * (e - 1) + q] = node(at);
                    }
                }
        GNODE.assign(12 * NP, 0.0);
        CODES.assign(6 * NP, 0);
        for (int n = 0; n < NP; ++n)
            CODES[6 * n + 3] = CODES[6 * n + 4] = CODES[6 * n + 5] = 1; // penalty, flow only
    }

    int size(int a) const { return static_cast<int>(c[a].size()); }
    int node(const std::array<int, 3>& g) const {
        return 1 + g[order[0]] + size(order[0]) * (g[order[1]] + size(order[1]) * g[order[2]]);
    }
    int element(const std::array<int, 3>& cell) const {
        return 1 + cell[order[0]] +
               (size(order[0]) - 1) * (cell[order[1]] + (size(order[1]) - 1) * cell[order[2]]);
    }
    void fix(int n, int dof, double v, bool record = false) {
        CODES[6 * (n - 1) + dof - 1] = 1;
        prescribe(n, dof, v, record);
    }

    // Channel flow along +x: no slip on the faces at the ends of the y and z ranges, the profile
    // inlet(y, z) in vx at the first x (vy = vz = 0 there), the last x free.
    template <class Profile> void duct(Profile&& inlet) {
        const double eps = 1e-12;
        for (int n = 1; n <= NP; ++n) {
            const double X = x(n), Y = y(n), Z = z(n);
            const bool wall = std::fabs(Y - c[1].front()) < eps || std::fabs(Y - c[1].back()) < eps ||
                              std::fabs(Z - c[2].front()) < eps || std::fabs(Z - c[2].back()) < eps;
            if (wall) {
                for (int d = 1; d <= 3; ++d)
                    fix(n, d, 0.0);
            } else if (std::fabs(X - c[0].front()) < eps) {
                fix(n, 1, inlet(Y, Z), true);
                fix(n, 2, 0.0, true);
                fix(n, 3, 0.0, true);
            }
        }
    }

    static std::vector<double> steps(int n, double from, double h) {
        std::vector<double> v;
        for (int i = 0; i <= n; ++i)
            v.push_back(from + h * i);
        return v;
    }
};

// The duct of the section writers: node layers along x of 11 x 6 nodes (y fastest, then z), 50
// bricks a layer, entries 1 to 4 of a record on the later layer: n_layers layers 0.1 apart, y in
// 0 ... 1, z in z0 ... z0 + 0.5.
struct LayeredDuct : BrickGrid {
    explicit LayeredDuct(int n_layers, double z0 = 0.0)
        : BrickGrid({steps(n_layers - 1, 0.0, 0.1), steps(10, 0.0, 0.1), steps(5, z0, 0.1)}, {1, 2, 0},
                    {1, 2, 0}, {1, 1, 1}) {
        const double z1 = z0 + 0.5;
        duct([z0, z1](double y, double z) { return 16.0 * y * (1.0 - y) * (z - z0) * (z1 - z) / 0.0625; });
    }
};

} // namespace vykf::testing_support
