#include "solver/tools/hex_split.h"

#include "solver/tools/tool_files.h"

#include <vector>

namespace vykf {

namespace {

constexpr std::array<std::array<int, 4>, 5> kS5 = {
    {{1, 3, 8, 4}, {1, 2, 6, 3}, {1, 5, 8, 6}, {1, 3, 6, 8}, {3, 6, 8, 7}}};
constexpr std::array<std::array<int, 4>, 6> kS6A = {
    {{1, 2, 4, 5}, {2, 3, 4, 5}, {2, 5, 6, 7}, {4, 5, 7, 8}, {2, 3, 5, 7}, {3, 4, 5, 7}}};
constexpr std::array<std::array<int, 4>, 6> kS6B = {
    {{1, 4, 2, 5}, {2, 4, 3, 5}, {2, 6, 5, 7}, {4, 7, 5, 8}, {2, 5, 3, 7}, {3, 5, 4, 7}}};

// The fixed model of T4H6PB: its inlet layer and the elements that carry the loaded faces.
constexpr std::int32_t kInletNodes = 116;
constexpr std::int32_t kLoadedElements = 100;

enum class TetCard { Plain4, Collapsed8, WithPressureNode };

struct PlainWriter {
    const char* name;
    SplitScheme scheme;
    TetCard card;
};

// The checks every plain writer makes before it opens the file: the corner records it reads.
void check_mesh(const char* routine, std::span<const std::int32_t> NEL, std::int32_t NNEL, std::int32_t NET) {
    need_records(routine, NEL, NNEL, NET, 8);
}

// Steps shared by the plain writers: the element heading and the tetrahedron cards of every element.
void write_tetrahedra(Run& run, const PlainWriter& w, std::span<const std::int32_t> NEL, std::int32_t NNEL,
                      std::int32_t NP, std::int32_t NET) {
    const int unit = kMergeFileUnit;
    write_heading(run, unit,
                  w.card == TetCard::WithPressureNode ? "c tethra41 elements" : "c tethra4 elements");
    const auto tets = split_tetrahedra(w.scheme);
    const std::int64_t s = static_cast<std::int64_t>(tets.size());
    std::vector<std::int64_t> card;
    for (std::int32_t k = 1; k <= NET; ++k) {
        auto rec = element_record(NEL, NNEL, k);
        for (std::int64_t m = 1; m <= s; ++m) {
            const auto& c = tets[m - 1];
            const std::int64_t t = s * (k - 1) + m;
            const std::int64_t a = rec[c[0] - 1], b = rec[c[1] - 1], cc = rec[c[2] - 1], d = rec[c[3] - 1];
            card.assign({t, a, b, cc});
            switch (w.card) {
            case TetCard::Plain4:
                card.push_back(d);
                break;
            case TetCard::Collapsed8:
                card.insert(card.end(), {cc, d, d, d, d});
                break;
            case TetCard::WithPressureNode:
                card.insert(card.end(), {d, NP + t});
                break;
            }
            write_int_card(run, unit, 5, card);
        }
    }
}

[[noreturn]] void run_plain_writer(Run& run, const PlainWriter& w, std::span<const std::int32_t> NEL,
                                   std::int32_t NNEL, std::int32_t NP, std::int32_t NET) {
    check_mesh(w.name, NEL, NNEL, NET);
    open_card_file(run, kMergeFileUnit, "MERGE.DAT");
    if (w.card == TetCard::WithPressureNode) {
        write_heading(run, kMergeFileUnit, "c nodes");
        const std::int64_t count = static_cast<std::int64_t>(split_tetrahedra(w.scheme).size()) * NET;
        for (std::int64_t t = 1; t <= count; ++t)
            write_pressure_node_card(run, kMergeFileUnit, NP + t);
    }
    write_tetrahedra(run, w, NEL, NNEL, NP, NET);
    close_card_file(run, kMergeFileUnit);
    end_program();
}

} // namespace

const std::array<std::array<int, 2>, 12> kHexEdges = {
    {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7}, {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}}};
const std::array<std::array<int, 4>, 6> kHexFaces = {
    {{1, 2, 3, 4}, {2, 3, 7, 6}, {5, 6, 7, 8}, {1, 4, 8, 5}, {1, 2, 6, 5}, {3, 4, 8, 7}}};

std::span<const std::array<int, 4>> split_tetrahedra(SplitScheme scheme) {
    switch (scheme) {
    case SplitScheme::S5:
        return kS5;
    case SplitScheme::S6A:
        return kS6A;
    case SplitScheme::S6B:
        break;
    }
    return kS6B;
}

void write_prescribed_card(Run& run, int unit, std::int32_t node, std::int32_t dof, double value) {
    run.out(unit).write("(3I5,F10.4)", node, dof, 1, value);
}

void write_pressure_node_card(Run& run, int unit, std::int64_t node) {
    run.out(unit).write("(6I5,3F10.4)", node, 1, 1, 1, 0, 1, 0.0, 0.0, 0.0);
}

void T4H5C8(Run& run, std::span<const double>, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET) {
    run_plain_writer(run, {"T4H5C8", SplitScheme::S5, TetCard::Collapsed8}, NEL, NNEL, NP, NET);
}

void T41H6(Run& run, std::span<const double>, std::span<const std::int32_t> NEL, std::int32_t NNEL,
           std::int32_t NP, std::int32_t NET) {
    run_plain_writer(run, {"T41H6", SplitScheme::S6A, TetCard::WithPressureNode}, NEL, NNEL, NP, NET);
}

void T41H5(Run& run, std::span<const double>, std::span<const std::int32_t> NEL, std::int32_t NNEL,
           std::int32_t NP, std::int32_t NET) {
    run_plain_writer(run, {"T41H5", SplitScheme::S5, TetCard::WithPressureNode}, NEL, NNEL, NP, NET);
}

void T4H5(Run& run, std::span<const double>, std::span<const std::int32_t> NEL, std::int32_t NNEL,
          std::int32_t NP, std::int32_t NET) {
    run_plain_writer(run, {"T4H5", SplitScheme::S5, TetCard::Plain4}, NEL, NNEL, NP, NET);
}

void T4H6PB(Run& run, std::span<const double>, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET) {
    const PlainWriter w{"T4H6PB", SplitScheme::S6A, TetCard::Plain4};
    // The inlet layer and the loaded elements are fixed parts of the one model this routine serves;
    // a smaller mesh would give cards for nodes and elements it does not have.
    if (NP < kInletNodes)
        tool_stop(w.name, "the inlet layer needs nodes 1 ... " + std::to_string(kInletNodes) +
                              ", the mesh has NP = " + std::to_string(NP));
    if (NET < kLoadedElements)
        tool_stop(w.name, "the loaded faces need elements 1 ... " + std::to_string(kLoadedElements) +
                              ", the mesh has NET = " + std::to_string(NET));
    check_mesh(w.name, NEL, NNEL, NET);
    const int unit = kMergeFileUnit;
    open_card_file(run, unit, "MERGE.DAT");
    write_tetrahedra(run, w, NEL, NNEL, NP, NET);
    write_heading(run, unit, "C numzad pressure");
    for (std::int32_t j = 1; j <= kInletNodes; ++j)
        write_prescribed_card(run, unit, j, 4, 1.0);
    write_heading(run, unit, "C boundary conditions pressure");
    for (std::int32_t i = 1; i <= kLoadedElements; ++i) {
        auto n = element_record(NEL, NNEL, i);
        const std::int32_t f1[] = {6 * i - 3, n[5], n[4], n[6]};
        const std::int32_t f2[] = {6 * i - 2, n[6], n[4], n[7]};
        write_int_card(run, unit, 5, f1);
        write_int_card(run, unit, 5, f2);
    }
    close_card_file(run, unit);
    end_program();
}

} // namespace vykf
