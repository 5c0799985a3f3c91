#include "solver/tools/card_files.h"

#include "solver/base/card_reader.h"
#include "solver/base/run_stop.h"
#include "solver/tools/tool_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace vykf {

namespace {

constexpr int kFluxUnit = 100; // "FLUX.DAT", "3D.DAT"
constexpr int kShellUnit = 49; // "SHELL.DAT"

void need_nodes(const char* routine, std::span<const std::int32_t> NEL, std::int32_t NNEL, std::int32_t NET,
                int slots, std::int64_t NP) {
    for (std::int32_t e = 1; e <= NET; ++e) {
        auto rec = element_record(NEL, NNEL, e);
        for (int j = 1; j <= slots; ++j)
            need_element_node(routine, e, j, rec[j - 1], NP);
    }
}

} // namespace

void RDNOEQ(Run& run, std::span<std::int32_t> ID, std::span<double> CORD, std::int32_t NP, int IULAZ,
            int IIZLAZ, std::int32_t ND, std::int32_t& NEQ) {
    const char* routine = "RDNOEQ";
    if (ND != 3)
        tool_stop(routine, "the node cards hold 3 constraint codes a node, ND = " + std::to_string(ND));
    const std::int64_t nps = std::max<std::int32_t>(NP, 0);
    need_values(routine, "ID", ID.size(), 3 * nps);
    need_values(routine, "CORD", CORD.size(), 3 * nps);
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= NP; ++i) {
        std::int32_t n = 0;
        std::vector<std::int32_t> codes(3);
        std::vector<double> x(3);
        const Card card = read_card(run, IULAZ, "(I5,1X,3(I2),2X,3F10.6,I5)", n, codes, x);
        if (n < 1 || n > NP)
            stop_run("*** ERROR IN INPUT DATA: file \"" + card.file + "\" line " + std::to_string(card.line) +
                     ": node number " + std::to_string(n) + " (columns 1-5) lies outside 1 ... " +
                     std::to_string(NP));
        const std::size_t k = static_cast<std::size_t>(n - 1);
        for (int j = 0; j < 3; ++j) {
            ID[3 * k + j] = codes[j] != 0 ? 0 : ++count;
            CORD[3 * k + j] = x[j];
        }
    }
    NEQ = count;
    run.out(IIZLAZ).write("(//11X,'REDNI BROJEVI,OGRANICENJA I KOORDINATE CVOROVA'/)");
    for (std::int32_t n = 1; n <= NP; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        run.out(IIZLAZ).write("(I5,1X,3(I2),2X,3F10.6,I5)", n, ID[3 * k], ID[3 * k + 1], ID[3 * k + 2],
                              CORD[3 * k], CORD[3 * k + 1], CORD[3 * k + 2]);
    }
}

void FLUXWR(Run& run, std::span<const double> CORD, std::span<const std::int32_t>, std::int32_t,
            std::int32_t NP, std::int32_t, std::span<const std::int32_t>) {
    need_values("FLUXWR", "CORD", CORD.size(), 3 * static_cast<std::int64_t>(NP));
    open_card_file(run, kFluxUnit, "FLUX.DAT");
    for (std::int32_t n = 1; n <= NP; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        run.out(kFluxUnit).write("(3(E13.5,1X))", 300.0 * CORD[3 * k], 300.0 * CORD[3 * k + 1],
                                 600.0 * CORD[3 * k + 2]);
    }
    close_card_file(run, kFluxUnit);
    end_program();
}

void MRGNOD(Run& run, std::span<const double> CORD, std::span<std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t& NP, std::int32_t NET, std::span<std::int32_t> work,
            std::span<const std::int32_t> NZAD, std::span<const double> ZADVR, std::int32_t NUMZAD) {
    const char* routine = "MRGNOD";
    const std::int64_t nps = std::max<std::int32_t>(NP, 0);
    need_values(routine, "CORD", CORD.size(), 3 * nps);
    need_values(routine, "work", work.size(), nps);
    need_records(routine, NEL, NNEL, NET, NNEL);
    need_nodes(routine, NEL, NNEL, NET, NNEL, NP);
    need_values(routine, "NZAD", NZAD.size(), 3 * static_cast<std::int64_t>(NUMZAD));
    need_values(routine, "ZADVR", ZADVR.size(), NUMZAD);
    for (std::int32_t j = 1; j <= NUMZAD; ++j) {
        const std::int32_t n = NZAD[3 * static_cast<std::size_t>(j - 1)];
        if (n < 1 || n > NP)
            tool_stop(routine, "prescribed value " + std::to_string(j) + " names node " + std::to_string(n) +
                                   ", outside the nodes 1 ... " + std::to_string(NP));
    }

    const int unit = kMergeFileUnit;
    open_card_file(run, unit, "MERGE.DAT");
    const std::int32_t kept = merge_coincident_nodes(CORD, NP, 0.001, work);
    const std::size_t stride = static_cast<std::size_t>(NNEL) + 1;
    for (std::int32_t e = 1; e <= NET; ++e)
        for (std::int32_t j = 1; j <= NNEL; ++j) {
            std::int32_t& n = NEL[static_cast<std::size_t>(e - 1) * stride + j - 1];
            n = std::abs(work[n - 1]);
        }
    write_heading(run, unit, "C NODES");
    for (std::int32_t n = 1; n <= NP; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        if (work[k] > 0)
            run.out(unit).write("(I5,5I5,3F10.7)", work[k], 1, 1, 1, 1, 1, CORD[3 * k], CORD[3 * k + 1],
                                CORD[3 * k + 2]);
    }
    NP = kept;
    write_heading(run, unit, "C ELEMENTS");
    std::vector<std::int32_t> card;
    for (std::int32_t e = 1; e <= NET; ++e) {
        auto rec = element_record(NEL, NNEL, e);
        card.assign({e});
        card.insert(card.end(), rec.begin(), rec.begin() + NNEL);
        card.push_back(1);
        run.out(unit).write("(10I5)", card);
    }
    write_heading(run, unit, "C VELOCITIES");
    for (std::int32_t j = 1; j <= NUMZAD; ++j) {
        const std::size_t k = static_cast<std::size_t>(j - 1);
        run.out(unit).write("(3I5,F10.7)", std::abs(work[NZAD[3 * k] - 1]), NZAD[3 * k + 1], NZAD[3 * k + 2],
                            ZADVR[k]);
    }
    close_card_file(run, unit);
}

void FACE3D(Run& run, std::span<const std::int32_t> NEL, std::int32_t NNEL, std::int32_t NP, std::int32_t NET,
            std::span<std::int32_t> work) {
    const char* routine = "FACE3D";
    if (NET < kFace3dElements)
        tool_stop(routine, "the faces are taken from elements 1 ... " + std::to_string(kFace3dElements) +
                               ", the mesh has NET = " + std::to_string(NET));
    need_values(routine, "work", work.size(), std::max<std::int32_t>(NP, 0));
    need_records(routine, NEL, NNEL, NET, 8);
    need_nodes(routine, NEL, NNEL, NET, NNEL, NP);

    for (std::int32_t n = 1; n <= NP; ++n)
        work[n - 1] = 0;
    for (std::int32_t e = 1; e <= NET; ++e)
        for (std::int32_t n : element_record(NEL, NNEL, e).first(static_cast<std::size_t>(NNEL)))
            ++work[n - 1];
    open_card_file(run, kFluxUnit, "3D.DAT");
    static constexpr int faces[4][4] = {{1, 5, 6, 2}, {1, 4, 8, 5}, {4, 8, 7, 3}, {3, 7, 6, 2}};
    for (std::int32_t e = 1; e <= kFace3dElements; ++e) {
        auto rec = element_record(NEL, NNEL, e);
        for (const auto& f : faces) {
            bool boundary = true;
            for (int j : f)
                boundary = boundary && work[rec[j - 1] - 1] < 8;
            if (boundary)
                run.out(kFluxUnit).write("(6I5)", e, rec[f[0] - 1], rec[f[1] - 1], rec[f[2] - 1],
                                         rec[f[3] - 1]);
        }
    }
    close_card_file(run, kFluxUnit);
}

void SHELWR(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<const std::int32_t> ID,
            std::span<const std::int32_t> NZAD, std::int32_t NUMZAD) {
    const char* routine = "SHELWR";
    const std::int64_t nps = std::max<std::int32_t>(NP, 0);
    need_values(routine, "CORD", CORD.size(), 3 * nps);
    need_values(routine, "ID", ID.size(), 6 * nps);
    need_values(routine, "NZAD", NZAD.size(), 3 * static_cast<std::int64_t>(NUMZAD));
    need_records(routine, NEL, NNEL, NET, 8);
    need_nodes(routine, NEL, NNEL, NET, 8, NP);

    // A wall node has every velocity prescribed and no prescribed-value record (a record naming a
    // node outside the mesh names no wall node).
    std::vector<char> wall(static_cast<std::size_t>(nps), 0);
    for (std::int32_t n = 1; n <= NP; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        wall[k] = ID[6 * k] == 0 && ID[6 * k + 1] == 0 && ID[6 * k + 2] == 0;
    }
    for (std::int32_t j = 1; j <= NUMZAD; ++j) {
        const std::int32_t n = NZAD[3 * static_cast<std::size_t>(j - 1)];
        if (n >= 1 && n <= NP)
            wall[static_cast<std::size_t>(n - 1)] = 0;
    }
    const int unit = kShellUnit;
    open_card_file(run, unit, "SHELL.DAT");
    write_heading(run, unit, "C NODES");
    // The plane z = 0 is recognised within 1e-4 held in single precision.
    const double z_tol = static_cast<double>(1.0e-4f);
    std::int32_t nodes = 0;
    for (std::int32_t n = 1; n <= NP; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        if (!wall[k])
            continue;
        const std::int32_t m = std::fabs(CORD[3 * k + 2]) < z_tol ? 1 : 0;
        run.out(unit).write("(I5,1X,6I2,2X,3F10.7,I10)", n, 0, 0, m, m, m, 0, CORD[3 * k], CORD[3 * k + 1],
                            CORD[3 * k + 2], m);
        ++nodes;
    }
    run.out(unit).list("C TOTAL NODES ", nodes);
    write_heading(run, unit, "C ELEMENTS");
    static constexpr int faces[6][4] = {{8, 4, 1, 5}, {7, 3, 2, 6}, {6, 2, 1, 5},
                                        {7, 3, 4, 8}, {3, 2, 1, 4}, {7, 6, 5, 8}};
    std::int32_t shells = 0;
    for (std::int32_t e = 1; e <= NET; ++e) {
        auto rec = element_record(NEL, NNEL, e);
        for (const auto& f : faces) {
            bool on_wall = true;
            for (int j : f)
                on_wall = on_wall && wall[static_cast<std::size_t>(rec[j - 1] - 1)];
            if (!on_wall)
                continue;
            run.out(unit).write("(5I5,F10.4,I5,2F10.4)", ++shells, 1, 0, 0, 0, 0.05, 0, 0.0, 0.0);
            run.out(unit).write("(4I5)", rec[f[0] - 1], rec[f[1] - 1], rec[f[2] - 1], rec[f[3] - 1]);
        }
    }
    run.out(unit).list("C TOTAL ELEMENTS ", shells);
    close_card_file(run, unit);
}

void INPZAD(Run& run, std::span<const double> CORD, std::int32_t NP, std::span<const std::int32_t> ID) {
    const char* routine = "INPZAD";
    const std::int64_t nps = std::max<std::int32_t>(NP, 0);
    need_values(routine, "CORD", CORD.size(), 3 * nps);
    need_values(routine, "ID", ID.size(), 6 * nps);
    auto on_plane = [&](std::size_t k) { return std::fabs(CORD[3 * k] - 0.005062) < 0.0001; };
    const int unit = kInputFileUnit;
    open_card_file(run, unit, "INPUT.DAT");
    for (std::int32_t n = 1; n <= NP; ++n) {
        const std::size_t k = static_cast<std::size_t>(n - 1);
        std::int32_t c1 = ID[6 * k] == 0 ? 1 : 0, c2 = ID[6 * k + 1] == 0 ? 1 : 0,
                     c5 = ID[6 * k + 4] == 0 ? 1 : 0;
        if (on_plane(k))
            c1 = c2 = c5 = 1;
        run.out(unit).write("(I5,5(3X,I2),3(1PE10.3),2I2)", n, c1, c2, 1, 1, c5, CORD[3 * k], CORD[3 * k + 1],
                            CORD[3 * k + 2]);
    }
    write_heading(run, unit, "C NNODE, INDPR, ITIMF, VALUE");
    for (std::int32_t n = 1; n <= NP; ++n)
        if (on_plane(static_cast<std::size_t>(n - 1)))
            run.out(unit).write("(3I5,1PE10.3)", n, 5, 2, 1.0);
    close_card_file(run, unit);
    end_program();
}

void INPCIR(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL) {
    const char* routine = "INPCIR";
    const std::int32_t elements = kCircleBlocks * kCircleBlockElements;
    need_records(routine, NEL, NNEL, elements, 4);
    need_nodes(routine, NEL, NNEL, elements, 4, static_cast<std::int64_t>(CORD.size() / 3));

    const int unit = kInputFileUnit;
    open_card_file(run, unit, "INPUT.DAT");
    for (int i = 1; i <= 3; ++i) {
        const double yc = 0.0005 * i;
        for (int k = 0; k < kCircleBlocks; ++k) {
            const double xc = 0.0005 * k;
            for (std::int32_t e = kCircleBlockElements * k + 1; e <= kCircleBlockElements * (k + 1); ++e) {
                auto rec = element_record(NEL, NNEL, e);
                std::int32_t on[4];
                int count = 0;
                for (int j = 0; j < 4; ++j) {
                    const std::size_t n = static_cast<std::size_t>(rec[j] - 1);
                    const double dx = CORD[3 * n] - xc, dy = CORD[3 * n + 1] - yc;
                    if (std::fabs(dx * dx - 4e-08 + dy * dy) < 1e-08)
                        on[count++] = rec[j];
                }
                if (count == 2)
                    run.out(unit).write("(6(I5))", e, on[0], on[1], 3);
            }
        }
    }
    close_card_file(run, unit);
    end_program();
}

} // namespace vykf
