#include "solver/output/older/wall_shell_files.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/output/result_files.h"
#include "solver/output/unv_dataset.h"

#include <cmath>
#include <string>
#include <vector>

namespace vykf {

namespace {

void shell(FortranWriter& out, int label, const int nodes[4]) {
    out.write("(8I10)", label, 5, 94, 1, 1, 7, 4);
    out.write("(8I10)", std::span<const int>(nodes, 4));
}

bool on_cylinder(std::span<const double> CORD, int n) {
    const double x = CORD[static_cast<std::size_t>(n - 1) * 3],
                 y = CORD[static_cast<std::size_t>(n - 1) * 3 + 1];
    return std::fabs(std::sqrt(x * x + y * y) - kPillarRadius) < 1.0e-5;
}

} // namespace

void UNVWAL(Run& run, std::span<const std::int32_t> NEL, int NET, int unit, int NP2DMX,
            std::span<const std::int32_t> ID, std::span<const double> CORD) {
    constexpr const char* routine = "UNVWAL";
    if (NP2DMX < 8)
        writer_stop(routine,
                    "NP2DMX = " + std::to_string(NP2DMX) + ": THE RECORDS ARE READ AS 8-NODE BRICKS");
    const int NP = static_cast<int>(ID.size() / 6);
    need_array(routine, "CORD", CORD.size(), 3LL * NP);
    static constexpr int faces[6][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {1, 5, 6, 2},
                                        {4, 3, 7, 8}, {1, 4, 8, 5}, {3, 2, 6, 7}};
    auto wall = [&](int n) {
        return ID[id_at(kVx, n)] == 0 && ID[id_at(kVy, n)] == 0 && ID[id_at(kVz, n)] == 0;
    };
    FortranWriter& out = run.out(unit);
    for (int block = 0; block < 2; ++block) {
        out.write("(I6)", -1);
        out.write("(I6)", 71);
        for (int e = 1; e <= NET; ++e)
            for (const auto& f : faces) {
                int nodes[4];
                bool keep = true;
                for (int k = 0; k < 4; ++k) {
                    nodes[k] = record_node(routine, NEL, NP2DMX, e, f[k], NP);
                    keep = keep && wall(nodes[k]) && (block == 0 || on_cylinder(CORD, nodes[k]));
                }
                if (keep)
                    shell(out, e, nodes);
            }
        out.write("(I6)", -1);
    }
}

void NEWCRD(Run& run, std::span<const std::int32_t> NEL, int NP2DMX, std::span<const double> CORD, int NP,
            std::span<const double> V3AUX) {
    constexpr const char* routine = "NEWCRD";
    if (NP2DMX < 8)
        writer_stop(routine, "NP2DMX = " + std::to_string(NP2DMX) + ": RECORD 1 MUST HOLD 8 NODES");
    need_array(routine, "CORD", CORD.size(), 3LL * NP);
    need_array(routine, "V3AUX", V3AUX.size(), 3LL * NP);
    const int R1 = record_node(routine, NEL, NP2DMX, 1, 1, NP);
    const int R5 = record_node(routine, NEL, NP2DMX, 1, 5, NP);
    const int R8 = record_node(routine, NEL, NP2DMX, 1, 8, NP);
    // The mesh family: d nodes a layer, node step W along a run.
    const int d = R1 - R5, W = R8 - R5;
    if (d < 1)
        writer_stop(routine, "THE LAYER STEP R1 - R5 = " + std::to_string(d) + " IS BELOW 1");
    if (W < 1)
        writer_stop(routine, "THE RUN STEP R8 - R5 = " + std::to_string(W) + " IS BELOW 1");
    const int NLAY = NP / d;
    if (NLAY < 2)
        writer_stop(routine, "NP / (R1 - R5) = " + std::to_string(NLAY) + " LAYER: AT LEAST TWO ARE NEEDED");
    if (NP % d != 0)
        writer_stop(routine, "NP = " + std::to_string(NP) + " IS NOT A WHOLE NUMBER OF LAYERS OF " +
                                 std::to_string(d) + " NODES");
    const int w1 = W - 1;
    const int E = (2 * W + 1) * w1;
    const int T[3] = {1, 2 * E + 2 - w1, 4 * E + 4 - w1 - 2 * W};
    auto node = [&](int n) {
        if (n < 1 || n > NP)
            writer_stop(routine, "THE PILLAR NUMBERING GIVES NODE " + std::to_string(n) + ", OUTSIDE 1 TO " +
                                     std::to_string(NP));
        return n;
    };
    auto xyz = [&](int n, int k) { return CORD[static_cast<std::size_t>(node(n) - 1) * 3 + k]; };
    const double S = std::sqrt((xyz(R5, 0) - xyz(R8, 0)) * (xyz(R5, 0) - xyz(R8, 0)) +
                               (xyz(R5, 1) - xyz(R8, 1)) * (xyz(R5, 1) - xyz(R8, 1)));
    const double h = xyz(d * (NLAY - 1) + 1, 2) / (NLAY - 1);

    // The wall nodes in their order: layer by layer, the three runs of each.
    std::vector<int> wall;
    for (int L = 1; L <= NLAY; ++L)
        for (int c = 1; c <= 3; ++c) {
            const int nc = (E + 2 - (c - 1) * w1) / W;
            for (int j = 1; j <= nc; ++j)
                wall.push_back(node(d * (L - 1) + T[c - 1] + (j - 1) * W));
        }

    open_result_file(run, kNewCoordUnit, "newcoord.unv");
    FortranWriter& out = run.out(kNewCoordUnit);
    out.write("(I6)", -1);
    out.write("(I6)", 15);
    {
        std::size_t at = 0;
        for (int L = 1; L <= NLAY; ++L) {
            double s = 0.0;
            for (int c = 1; c <= 3; ++c) {
                const int nc = (E + 2 - (c - 1) * w1) / W;
                for (int j = 1; j <= nc; ++j) {
                    s += S;
                    out.write("(4I10,3E13.5)", wall[at++], 0, 0, 8, s, L * h, 0.0);
                }
            }
        }
    }
    out.write("(I6)", -1);
    out.write("(I6)", -1);
    out.write("(I6)", 71);
    int label = 0;
    for (int L = 1; L <= NLAY - 1; ++L) {
        const int D = d * (L - 1);
        for (int c = 1; c <= 3; ++c)
            for (int j = 1; j <= (E + 1 - c * w1) / W; ++j) {
                const int a = D + T[c - 1] + (j - 1) * W;
                const int q[4] = {node(a), node(a + W), node(a + W + d), node(a + d)};
                shell(out, ++label, q);
            }
        const int b1 = D + E + 1 - w1, b2 = D + E + T[1] - 2 * W + 1;
        const int q1[4] = {node(b1), node(D + T[1]), node(D + T[1] + d), node(b1 + d)};
        shell(out, ++label, q1);
        const int q2[4] = {node(b2), node(D + T[2]), node(D + T[2] + d), node(b2 + d)};
        shell(out, ++label, q2);
    }
    out.write("(I6)", -1);
    out.write("(I6)", -1);
    out.write("(I6)", 55);
    out.write("(61X,A19)", "Pillar shear stress");
    out.write("(A)", " SHEAR STRESSES");
    write_case_lines(out, CaseForm::Later, 1);
    out.write("(6I10)", 2, 1, 1, 12, 2, 3);
    out.write("(6I10)", 1, 1, 1, 1);
    out.write("(1PE13.2)", 0.001);
    for (int n : wall) {
        out.write("(6I10)", n);
        out.write("(6(1PE13.5))", V3AUX.subspan(static_cast<std::size_t>(n - 1) * 3, 3));
    }
    out.write("(I6)", -1);
    close_result_file(run, kNewCoordUnit);
}

} // namespace vykf
