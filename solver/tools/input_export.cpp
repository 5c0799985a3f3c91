#include "solver/tools/input_export.h"

#include "solver/tools/tool_files.h"

#include <string>

namespace vykf {

void INPEXP(Run& run, std::span<const double> CORD, std::int32_t NP, std::span<const std::int32_t> ID,
            std::span<const std::int32_t> NEL, std::int32_t NNEL, std::int32_t NET, int unit) {
    const char* routine = "INPEXP";
    const std::int32_t nodes = kExportLayers * kExportLayerNodes;
    // The pressure nodes are numbered after NP: a model with fewer nodes than the fixed layers
    // would give two nodes one number.
    if (NP < nodes)
        tool_stop(routine, "the model layers need nodes 1 ... " + std::to_string(nodes) +
                               ", NP = " + std::to_string(NP));
    need_values(routine, "CORD", CORD.size(), 3 * static_cast<std::int64_t>(nodes));
    need_values(routine, "ID", ID.size(), 6 * static_cast<std::int64_t>(nodes));
    need_records(routine, NEL, NNEL, NET, 8);

    open_card_file(run, kInputFileUnit, "INPUT.DAT");
    write_heading(run, unit, "CVOROVI");
    for (std::int32_t b = 1; b <= kExportLayers; ++b) {
        for (std::int32_t n = kExportLayerNodes * (b - 1) + 1; n <= kExportLayerNodes * b; ++n) {
            const std::size_t i = static_cast<std::size_t>(n - 1);
            const std::int32_t k1 = ID[6 * i] == 0 ? 1 : 0, k2 = ID[6 * i + 1] == 0 ? 1 : 0,
                               k3 = ID[6 * i + 2] == 0 ? 1 : 0;
            run.out(unit).write("(I10,5I5,3E13.5)", n, k1, k2, k3, 1, 1, CORD[3 * i], CORD[3 * i + 1],
                                CORD[3 * i + 2]);
        }
        if (b < kExportLayers)
            for (std::int32_t l = kExportPressurePerLayer * (b - 1) + 1; l <= kExportPressurePerLayer * b;
                 ++l)
                run.out(unit).write("(I10,5I5,3E13.5)", static_cast<std::int64_t>(NP) + l, 1, 1, 1, 0, 1, 0.0,
                                    0.0, 0.0);
    }
    write_heading(run, unit, "ELEMENTS");
    std::int64_t card[10];
    for (std::int32_t l = 1; l <= NET; ++l) {
        auto rec = element_record(NEL, NNEL, l);
        card[0] = l;
        for (int j = 0; j < 8; ++j)
            card[1 + j] = rec[j];
        card[9] = static_cast<std::int64_t>(NP) + l;
        write_int_card(run, unit, 10, std::span<const std::int64_t>(card));
    }
    // The program ends with the file still open; main closes it.
    check_card_file(run, unit);
    end_program();
}

} // namespace vykf
