#pragma once
// Plane Poiseuille flow through a slab of 8 x 4 x 1 bricks, the model of the brick-pass tests.
#include <vector>

#include "fixtures/solver/brick_model.h"
#include "solver/elements/hex3d/penup3.h"

namespace vykf::testing_support {

inline constexpr double kL = 4.0, kH = 1.0, kW = 0.25, kU = 1.0; // slab length, height, width, peak velocity

inline double parabola(double y) {
    return 4.0 * kU * y * (kH - y) / (kH * kH);
}

// The slab 0 <= x <= L, 0 <= y <= h, free in z: walls y = 0 and y = h, parabolic inflow at x = 0
// (prescribed-value records), free outflow at x = L, vz = 0 everywhere.
struct Slab {
    BrickModel m{8, 4, 1, kL, kH, kW};
    // `pass` is the brick pass solved (G3HEX8 when null); the equations are numbered by number()
    // unless `numbered` is false.
    Slab(double rho, int isymm = 0, int ispars = 0, int iskipf = 0, double penalt = 1e8,
         void (*pass)(Run&, ElementGroupArgs&) = nullptr, bool numbered = true) {
        if (pass)
            m.pass = pass;
        m.GUSM = rho;
        m.AMI = 1.0;
        m.PENALT = penalt;
        m.run.ISYMM = isymm;
        m.run.ISPARS = ispars;
        m.run.ISKIPF = iskipf;
        for (int n = 1; n <= m.NP; ++n) {
            m.fix_channel_node(n, parabola);
        }
        if (numbered)
            m.number();
    }
    void penup3() {
        PENUP3(m.run, m.GNODE, m.NEL, m.CCORD, m.ID, m.PRESE, m.NET, m.NP2DMX, m.IDPRIT, m.PENALT, m.IIZLAZ,
               m.AMI, m.run.ILANG);
    }
    std::vector<double> velocities() {
        std::vector<double> v;
        for (int n = 1; n <= m.NP; ++n)
            for (int d = 1; d <= 3; ++d)
                v.push_back(m.value(2, d, n));
        return v;
    }
    // Centre x of element e (0-based).
    double xc(int e) const { return (e % m.nx + 0.5) * kL / m.nx; }
};

} // namespace vykf::testing_support
