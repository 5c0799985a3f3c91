#pragma once
// A structured brick mesh of nx x ny x nz 8-node elements on [0, Lx] x [0, Ly] x [0, Lz] with all
// the arrays of the 3D argument list, and a small Newton driver doing what the step driver does
// around a brick pass (G3HEX8 unless `pass` names another): clear, pass, solve on the chosen path,
// add the increment, test.
//
// Natural coordinates map as r -> x, s -> y, t -> z, so element node 1 is the (+x, +y, +z) corner.
// With 21 nodes a brick the grid has two steps an element in every direction; its face-centre
// points belong to no element and have every degree of freedom prescribed.

#include <vector>

#include "solver/elements/hex3d/g3hex8.h"
#include "tests/solver/elements/group_model.h"
#include "tests/solver/scratch_dir.h"

namespace vykf::testing_support {

struct BrickModel : GroupModel {
    int nx, ny, nz;
    double Lx, Ly, Lz;

    // Pressure equations numbered after all others: the skyline solver does not pivot, so a mixed
    // group needs its velocity equations eliminated before the zero pressure diagonal.
    bool pressures_last = false;
    void (*pass)(Run&, ElementGroupArgs&) = G3HEX8;

    std::vector<int> fixed; // 6 a node: 1 prescribed

    int per = 1; // grid steps an element in each direction: 1 (8 nodes) or 2 (21 nodes)

    BrickModel(int nx_, int ny_, int nz_, double lx, double ly, double lz, int nodes = 8)
        : nx(nx_), ny(ny_), nz(nz_), Lx(lx), Ly(ly), Lz(lz) {
        if (nodes == 21) {
            per = 2;
            NP2DMX = 21;
            NDES = 4 * 21 + 8;
            NGAUS = 3;
        }
        const int gx = per * nx, gy = per * ny, gz = per * nz;
        NP = (gx + 1) * (gy + 1) * (gz + 1);
        NET = nx * ny * nz;
        GNODE.assign(12 * NP, 0.0);
        CCORD.resize(3 * NP);
        for (int k = 0; k <= gz; ++k)
            for (int j = 0; j <= gy; ++j)
                for (int i = 0; i <= gx; ++i) {
                    const int n = node(i, j, k) - 1;
                    CCORD[3 * n] = Lx * i / gx;
                    CCORD[3 * n + 1] = Ly * j / gy;
                    CCORD[3 * n + 2] = Lz * k / gz;
                }
        // Natural coordinates of the brick's nodes in the element numbering of the brick routines.
        static constexpr int pos[21][3] = {
            {1, 1, 1},   {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {1, 1, -1},  {-1, 1, -1}, {-1, -1, -1},
            {1, -1, -1}, {0, 1, 1},  {-1, 0, 1},  {0, -1, 1}, {1, 0, 1},   {0, 1, -1},  {-1, 0, -1},
            {0, -1, -1}, {1, 0, -1}, {1, 1, 0},   {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0},  {0, 0, 0}};
        for (int k = 0; k < nz; ++k)
            for (int j = 0; j < ny; ++j)
                for (int i = 0; i < nx; ++i) {
                    for (int q = 0; q < NP2DMX; ++q) {
                        // Centre of the element at grid (per i + per / 2, ...); per 1 puts the
                        // corners at the half steps, so count in half steps.
                        const int h[3] = {(2 * i + 1) * per + pos[q][0] * per,
                                          (2 * j + 1) * per + pos[q][1] * per,
                                          (2 * k + 1) * per + pos[q][2] * per};
                        NEL.push_back(node(h[0] / 2, h[1] / 2, h[2] / 2));
                    }
                    NEL.push_back(0);
                }
        fixed.assign(6 * NP, 0);
        for (int n = 1; n <= NP; ++n) {
            // No pressure equations (penalty), no potential; nothing at points of no element.
            fixed[6 * (n - 1) + 3] = fixed[6 * (n - 1) + 5] = 1;
            if (!used(n))
                for (int d = 0; d < 6; ++d)
                    fixed[6 * (n - 1) + d] = 1;
        }
        SKE.assign(NDES * NDES, 0.0);
        PRESE.assign(NET * IDPRIT, 0.0);
        FWALL.assign(3 * NP, 0.0);
        V3AUX.assign(3 * NP, 0.0);
        VMESH.assign(3 * NP, 0.0);
        FSHEAR.assign(3 * NP, 0.0);
        INDEL.assign(NP, 0);
        CODES.assign(6 * NP, 0);
    }

    int node(int i, int j, int k) const { return 1 + i + (per * nx + 1) * (j + (per * ny + 1) * k); }
    // Grid indices of node n.
    void grid(int n, int g[3]) const {
        g[0] = (n - 1) % (per * nx + 1);
        g[1] = (n - 1) / (per * nx + 1) % (per * ny + 1);
        g[2] = (n - 1) / ((per * nx + 1) * (per * ny + 1));
    }
    // A corner node of its elements (every node with 8 nodes a brick).
    bool corner(int n) const {
        int g[3];
        grid(n, g);
        return g[0] % per == 0 && g[1] % per == 0 && g[2] % per == 0;
    }
    // A node of some element: with 21 nodes, not a face centre (two odd grid indices).
    bool used(int n) const {
        int g[3];
        grid(n, g);
        return per == 1 || (g[0] % 2) + (g[1] % 2) + (g[2] % 2) != 2;
    }
    // Prescribes dof of node n at value v (both levels): by a constraint code (a wall), or by a
    // prescribed-value record too when `record` is true (an inflow).
    void fix(int n, int dof, double v, bool record = false) {
        fixed[6 * (n - 1) + dof - 1] = 1;
        prescribe(n, dof, v, record);
    }

    // Plane Poiseuille flow through the slab, at node n: vz held at 0; at the inlet x = 0 the profile
    // vx = inlet(y), vy = 0 by prescribed-value records; the walls y = 0 and y = Ly at rest.
    template <class Profile> void fix_channel_node(int n, Profile&& inlet) {
        fix(n, 3, 0.0);
        if (x(n) == 0.0) {
            fix(n, 1, inlet(y(n)), true);
            fix(n, 2, 0.0, true);
        } else if (y(n) == 0.0 || y(n) == Ly) {
            fix(n, 1, 0.0);
            fix(n, 2, 0.0);
        }
    }

    // Equation numbers in node order, then the skyline profile of the chosen path.
    void number() {
        ID.assign(6 * NP, 0);
        NEQ = 0;
        for (int n = 1; n <= NP; ++n)
            for (int d = 1; d <= 5; ++d)
                if (!fixed[6 * (n - 1) + d - 1] && (d != 5 || heat) && (d != 4 || !pressures_last))
                    id(d, n) = ++NEQ;
        if (pressures_last)
            for (int n = 1; n <= NP; ++n)
                if (!fixed[6 * (n - 1) + 3])
                    id(4, n) = ++NEQ;
        build_profile();
    }

    // One iteration as the step driver runs it: clear, pass, solve, add the increment. Returns the
    // ratio of the increment norm to the value norm.
    double iterate() { return GroupModel::iterate(pass); }

    // One step: level shift, then iterations until the relative increment is at most tol. Returns
    // the number of iterations.
    int step(double tol = 1e-10, int maxit = 30) { return GroupModel::step(pass, tol, maxit); }
};

} // namespace vykf::testing_support
