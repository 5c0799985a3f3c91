#pragma once
// The card file of a 3D element group held in a GroupModel: its nodes with their constraint codes
// (CODES), its element records, its prescribed-value records (time function 1, f = 1) and its
// surface-traction records; flow only, steady, one step.
#include <cstdio>
#include <sstream>
#include <string>

#include "fixtures/solver/group_model.h"

namespace vykf::testing_support {

template <class... T> std::string fmt(const char* f, T... v) {
    char buf[160];
    std::snprintf(buf, sizeof buf, f, v...);
    return buf;
}

// IREST 0 makes a data-check run: the input phase alone, with the mesh datasets written.
inline std::string group_card_file(const GroupModel& m, const std::string& title, double penalt, int ipenal,
                                   int metod, int mband, int ispars, int irest = 1) {
    std::ostringstream c;
    c << title << "\n    1\n";
    c << fmt("%10d%5d%5d%5d%5d%5d%5d%5d%5d%5d\n", m.NP, 1, 1, 1, 1, 0, 1, ipenal, 0, 0);
    c << fmt("%5d%5d%5d%5d%10s%10s%5d%5d%5d%5d%5d%10s\n", 1, 0, 0, 20, "0.0", "1.0D-10", metod, mband, 0, 0,
             ispars, "0.0");
    c << fmt("%5d%5d\n", irest, 0);
    c << "    1 1.000D+00\n";
    for (int n = 1; n <= m.NP; ++n) {
        c << n;
        for (int d = 0; d < 5; ++d)
            c << ' ' << m.CODES[6 * (n - 1) + d];
        c << fmt(" %.17g %.17g %.17g\n", m.x(n), m.y(n), m.z(n));
    }
    c << fmt("%5d%10d%5d%5d\n", 3, m.NET, 0, 0);
    c << fmt("%5d%5d%5d%10s\n", 1, 1, m.NP2DMX, fmt("%.3E", penalt).c_str());
    for (int e = 1; e <= m.NET; ++e) {
        c << fmt("%10d", e);
        for (int k = 0; k <= m.NP2DMX; ++k)
            c << fmt("%10d", m.NEL[(e - 1) * (m.NP2DMX + 1) + k]);
        c << "\n";
    }
    c << fmt("%10s%5d\n", "1.0", 0);
    c << fmt("%10s%10s%10s%10s\n", "0.0", "0.0", "0.0", "1.0");
    c << fmt("%5d%5d\n", m.NUMZAD, m.MAXSIL);
    for (int k = 0; k < m.NUMZAD; ++k)
        c << m.NZAD[3 * k] << ' ' << m.NZAD[3 * k + 1] << " 1 " << fmt("%.17g", m.ZADVR[k]) << "\n";
    c << "       0.0       0.0       0.0       0.0       0.0\n";
    c << "    1    2\n    1    2\n 0.000e+00 1.000e+00\n 1.000e+02 1.000e+00\n";
    for (int s = 0; s < m.MAXSIL; ++s) {
        for (int k = 0; k < 8; ++k)
            c << fmt("%10d", m.NGPSI[8 * s + k]);
        c << "\n";
    }
    c << "STOP\n";
    return c.str();
}

} // namespace vykf::testing_support
