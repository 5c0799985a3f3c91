#include "solver/elements/hex3d/older/g3hexs_pieces.h"

#include <string>

#include "solver/base/layouts.h"
#include "solver/base/run_stop.h"

namespace vykf {

void hexs_initial_pressures(std::span<double> PRESE, int NET, int IDPRIT, int KKORAK) {
    if (KKORAK != 1 || NET < 1)
        return;
    if (IDPRIT < 1 || PRESE.size() < static_cast<std::size_t>(NET) * static_cast<std::size_t>(IDPRIT))
        stop_run("*** G3HEXS: THE ELEMENT PRESSURES HOLD FEWER THAN NET x IDPRIT = " + std::to_string(NET) +
                 " x " + std::to_string(IDPRIT) + " VALUES");
    for (int e = 1; e <= NET; ++e)
        PRESE[static_cast<std::size_t>(e - 1) * IDPRIT] = 4.0 * (100 - e / 100);
}

void hexs_coupling_fill(std::span<double> SKE, int nd, int N, const double B[3][21], double factor) {
    const std::size_t n = static_cast<std::size_t>(nd), p = 3 * static_cast<std::size_t>(N);
    for (int k = 0; k < 3; ++k)
        for (int a = 0; a < N; ++a) {
            const std::size_t v = static_cast<std::size_t>(k * N + a);
            SKE[p * n + v] = SKE[v * n + p] = factor * B[k][a];
        }
}

void hexs_velocity_correction(std::span<double> GNODE, std::span<const int> ID, const int* nodes, int N,
                              double DT, double pe, const double B[3][21], const double D[3][21]) {
    for (int a = 0; a < N; ++a) {
        const int node = nodes[a];
        for (int k = 0; k < 3; ++k)
            if (ID[id_at(k + 1, node)] != 0 && D[k][a] != 0.0)
                GNODE[gnode_at(kCurrent, k + 1, node)] += DT * pe * B[k][a] / D[k][a];
    }
}

} // namespace vykf
