#include "solver/output/older/plane_velocity_files.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/output/result_files.h"
#include "solver/output/results_unv.h"

#include <cmath>
#include <string>

namespace vykf {

std::string plane_card_file_name(int step) {
    return "STRE" + (step > 9999 ? std::to_string(step) : STEPDG(step)) + ".DAT";
}

void STREWR(Run& run, int NP, int NET, std::span<const double> GNODE, std::span<const std::int32_t> NEL,
            int NP2DMX, std::span<const double> CORD, std::span<std::int32_t> MAP, int step) {
    constexpr const char* routine = "STREWR";
    need_array(routine, "CORD", CORD.size(), 3LL * NP);
    need_array(routine, "GNODE", GNODE.size(), 12LL * NP);
    need_array(routine, "MAP", MAP.size(), NP);
    auto z = [&](int n) { return CORD[static_cast<std::size_t>(n - 1) * 3 + 2]; };
    for (int e = 1; e <= NET; ++e)
        for (int k = 1; k <= NP2DMX; ++k)
            record_node(routine, NEL, NP2DMX, e, k, NP);

    open_result_file(run, kPlaneCardUnit, plane_card_file_name(step));
    FortranWriter& out = run.out(kPlaneCardUnit);
    int mapped = 0;
    for (int i = 1; i <= NP; ++i) {
        MAP[static_cast<std::size_t>(i - 1)] = 0;
        if (z(i) != 0.0)
            continue;
        MAP[static_cast<std::size_t>(i - 1)] = ++mapped;
        out.write("(6I5,3F10.4)", mapped, 1, 1, 1, 1, 1,
                  CORD.subspan(static_cast<std::size_t>(i - 1) * 3, 3));
    }
    out.write("(A)", " C ELEMENTS");
    int face = 0;
    for (int e = 1; e <= NET; ++e) {
        int m[21], found = 0;
        for (int k = 1; k <= NP2DMX && found < 21; ++k) {
            const int n = record_node(routine, NEL, NP2DMX, e, k, NP);
            if (z(n) == 0.0)
                m[found++] = MAP[static_cast<std::size_t>(n - 1)];
        }
        if (found == 4)
            out.write("(5I5)", ++face, m[0], m[1], m[3], m[2]);
    }
    out.write("(A)", " C VELOCITES");
    for (int i = 1; i <= NP; ++i) {
        const int k = MAP[static_cast<std::size_t>(i - 1)];
        if (k == 0)
            continue;
        out.write("(3I5,F10.7)", k, 1, 1, GNODE[gnode_at(kCurrent, kVx, i)]);
        out.write("(3I5,F10.7)", k, 2, 1, GNODE[gnode_at(kCurrent, kVy, i)]);
    }
    out.list(" TOTAL VELOCITIES", 2 * mapped);
    close_result_file(run, kPlaneCardUnit);
}

void VPROFL(Run& run, std::span<const double> CORD, std::span<const double> U, int NP,
            std::span<const std::int32_t> ID, int unit, double time) {
    constexpr const char* routine = "VPROFL";
    need_array(routine, "CORD", CORD.size(), 3LL * NP);
    need_array(routine, "ID", ID.size(), 6LL * NP);
    auto eq = [&](int dof, int i) {
        const int k = ID[id_at(dof, i)];
        if (k < 1)
            return 0.0;
        need_array(routine, "U", U.size(), k);
        return U[static_cast<std::size_t>(k - 1)];
    };
    FortranWriter& out = run.out(unit);
    out.list("TIME(S)= ", time);
    for (int c = 1; c <= 3; ++c) {
        out.list("X/XLM= ", c);
        for (int i = 1; i <= NP; ++i) {
            const double X = CORD[static_cast<std::size_t>(i - 1) * 3],
                         Y = CORD[static_cast<std::size_t>(i - 1) * 3 + 1];
            if (std::fabs(Y - kProfileStations[c - 1]) < 1.0e-7)
                out.write("(I5,4(1PE13.5))", i, eq(2, i), X, eq(1, i), X);
        }
    }
}

} // namespace vykf
