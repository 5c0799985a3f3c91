#pragma once
// Tetrahedral and prism meshes of a box [0, Lx] x [0, Ly] x [0, Lz] with every array of the 3D
// argument list, and a small driver doing what the step driver does around a pass: clear, pass,
// solve on the chosen path, add the increment.
//
// Tetrahedra: each cell of an nx x ny x nz grid is cut into the six tetrahedra around its diagonal
// (conforming between cells); 10-node elements get mid-edge nodes (numbering of the element passes:
// 5 = 1-2, 6 = 2-3, 7 = 1-3, 8 = 1-4, 9 = 2-4, 10 = 3-4), 11-node elements a centroid node.
// Prisms: each cell is cut into two triangular prisms along z, in collapsed brick records.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "fixtures/solver/group_model.h"
#include "fixtures/solver/scratch_dir.h"

namespace vykf::testing_support {

struct TetModel : GroupModel {
    std::vector<int> corner; // 1 for grid (corner) nodes

    TetModel() {
        NP2DMX = 4;
        NDES = 55;
        GUSM = 1.0;
        PENALT = 0.0;
    }

    void set_nodes(const std::vector<double>& xyz) {
        CCORD = xyz;
        NP = static_cast<int>(xyz.size() / 3);
        GNODE.assign(12 * NP, 0.0);
        CODES.assign(6 * NP, 0);
        for (int n = 0; n < NP; ++n)
            CODES[6 * n + 5] = 1; // no potential
        INDEL.assign(NP, 0);
        FWALL.assign(3 * NP, 0.0);
        V3AUX.assign(3 * NP, 0.0);
        VMESH.assign(3 * NP, 0.0);
        FSHEAR.assign(3 * NP, 0.0);
        corner.assign(NP, 1);
    }
    void set_elements(const std::vector<int>& nel, int n) {
        NEL = nel;
        NP2DMX = n;
        NET = static_cast<int>(nel.size()) / (n + 1);
        PRESE.assign(std::max(NET * IDPRIT, 1), 0.0);
        SKE.assign(static_cast<std::size_t>(NDES) * NDES, 0.0);
    }

    // The grid points of the box [0, lx] x [0, ly] x [0, lz] with nx x ny x nz cells, x fastest.
    static std::vector<double> box_grid(int nx, int ny, int nz, double lx, double ly, double lz) {
        std::vector<double> xyz;
        for (int k = 0; k <= nz; ++k)
            for (int j = 0; j <= ny; ++j)
                for (int i = 0; i <= nx; ++i)
                    xyz.insert(xyz.end(), {lx * i / nx, ly * j / ny, lz * k / nz});
        return xyz;
    }

    // Structured box of tetrahedra of n nodes (4, 10 or 11).
    void tet_box(int nx, int ny, int nz, double lx, double ly, double lz, int n) {
        std::vector<double> xyz = box_grid(nx, ny, nz, lx, ly, lz);
        auto grid = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
        const int ncorner = static_cast<int>(xyz.size() / 3);
        std::map<std::pair<int, int>, int> mids;
        auto mid = [&](int a, int b) {
            const auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto it = mids.find(key);
            if (it != mids.end())
                return it->second;
            for (int d = 0; d < 3; ++d)
                xyz.push_back(0.5 * (xyz[3 * (a - 1) + d] + xyz[3 * (b - 1) + d]));
            const int m = static_cast<int>(xyz.size() / 3);
            mids[key] = m;
            return m;
        };
        std::vector<int> nel;
        static const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i)
                    for (const auto& p : perms) {
                        int c[3] = {i, j, k};
                        int v[4];
                        v[0] = grid(c[0], c[1], c[2]);
                        for (int s = 0; s < 3; ++s) {
                            ++c[p[s]];
                            v[s + 1] = grid(c[0], c[1], c[2]);
                        }
                        nel.insert(nel.end(), v, v + 4);
                        if (n >= 10) {
                            nel.push_back(mid(v[0], v[1]));
                            nel.push_back(mid(v[1], v[2]));
                            nel.push_back(mid(v[0], v[2]));
                            nel.push_back(mid(v[0], v[3]));
                            nel.push_back(mid(v[1], v[3]));
                            nel.push_back(mid(v[2], v[3]));
                        }
                        if (n == 11) {
                            for (int d = 0; d < 3; ++d) {
                                double s = 0.0;
                                for (int q = 0; q < 4; ++q)
                                    s += xyz[3 * (v[q] - 1) + d];
                                xyz.push_back(s / 4.0);
                            }
                            nel.push_back(static_cast<int>(xyz.size() / 3));
                        }
                        nel.push_back(0);
                    }
        set_nodes(xyz);
        for (int m = ncorner; m < NP; ++m)
            corner[m] = 0;
        set_elements(nel, n);
    }

    // Structured box of prisms along z in collapsed 8-node brick records.
    void prism_box(int nx, int ny, int nz, double lx, double ly, double lz) {
        std::vector<double> xyz = box_grid(nx, ny, nz, lx, ly, lz);
        auto grid = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
        std::vector<int> nel;
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    const int tri[2][3] = {{grid(i, j, k), grid(i + 1, j, k), grid(i + 1, j + 1, k)},
                                           {grid(i, j, k), grid(i + 1, j + 1, k), grid(i, j + 1, k)}};
                    const int up = grid(0, 0, 1) - grid(0, 0, 0);
                    for (const auto& t : tri)
                        nel.insert(nel.end(),
                                   {t[0], t[1], t[2], t[2], t[0] + up, t[1] + up, t[2] + up, t[2] + up, 0});
                }
        set_nodes(xyz);
        set_elements(nel, 8);
    }

    // Prescribes dof of node n at v (both levels) by its constraint code, and by a prescribed-value
    // record when `record` is true.
    void fix(int n, int dof, double v, bool record = false) {
        CODES[6 * (n - 1) + dof - 1] = 1;
        prescribe(n, dof, v, record);
    }

    // Equation numbers in node order from the codes (pressure only at corner nodes for 10-node
    // elements, temperature only with `heat`), then the profile of the chosen path.
    // The pressures are numbered after all other equations, so that the skyline elimination of the
    // mixed system meets no zero pivot.
    void number() {
        ID.assign(6 * NP, 0);
        NEQ = 0;
        for (int pass = 0; pass < 2; ++pass)
            for (int n = 1; n <= NP; ++n)
                for (int d = 1; d <= 5; ++d) {
                    if ((d == 4) != (pass == 1))
                        continue;
                    if (d == 4 && NP2DMX == 10 && !corner[n - 1])
                        continue;
                    if (d == 5 && !heat)
                        continue;
                    if (CODES[6 * (n - 1) + d - 1] == 0)
                        id(d, n) = ++NEQ;
                }
        build_profile();
    }
};

} // namespace vykf::testing_support
