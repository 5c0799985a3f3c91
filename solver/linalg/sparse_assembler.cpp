#include "solver/linalg/sparse_assembler.h"

#include "solver/base/scratch_files.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace vykf {

namespace {

using Assembly = SparseAssembly;

Assembly& state(Run& run) {
    if (!run.sparse_assembly)
        run.sparse_assembly = std::make_shared<Assembly>();
    return *run.sparse_assembly;
}

std::size_t element_count(const Assembly& a) {
    return a.lm_start.size() - 1;
}

std::span<const std::int32_t> element_lm(const Assembly& a, std::size_t e) {
    const auto first = static_cast<std::size_t>(a.lm_start[e]);
    const auto last = static_cast<std::size_t>(a.lm_start[e + 1]);
    return std::span<const std::int32_t>(a.lm).subspan(first, last - first);
}

// Element e's matrix s (n * n, column by column) into the values at its positions. A contribution
// of 0.0 leaves a sum unchanged, so the sums are those of the nonzero contributions in order.
void add_by_positions(Assembly& a, std::size_t e, const double* s) {
    const std::int32_t* p = a.pos.data() + a.pos_start[e];
    const std::size_t nn = static_cast<std::size_t>(a.pos_start[e + 1] - a.pos_start[e]);
    double* v = a.values.data();
    for (std::size_t k = 0; k < nn; ++k)
        if (p[k] != Assembly::kSkip)
            v[p[k]] += s[k];
}

// The elements from `next` on leave the pattern: their equation numbers are recorded anew and their
// matrices held until the pattern is rebuilt.
void start_holding(Assembly& a) {
    a.holding = true;
    a.held_from = a.next;
    a.lm.resize(static_cast<std::size_t>(a.lm_start[a.next]));
    a.lm_start.resize(a.next + 1);
    a.held.clear();
}

// A new pattern from every element of the fill: row r holds every equation of every element that
// has r. The rows are built one after the other; while row r is built, `where` maps each of its
// columns to its index, which places the sums of the elements before `held_from` (moved over from
// the old pattern) and the positions of every element entry in row r. The held matrices are then
// added in their order.
void rebuild(Assembly& a) {
    const std::size_t ne = element_count(a);
    int rows = 0;
    for (const std::int32_t q : a.lm)
        rows = std::max(rows, q);
    const std::size_t nr = static_cast<std::size_t>(rows);
    // The elements of row r, ascending: elems[first[r - 1] .. first[r] - 1] (an element twice in a
    // row when it has the equation twice).
    std::vector<std::int64_t> first(nr + 1, 0);
    for (const std::int32_t q : a.lm)
        if (q > 0)
            ++first[static_cast<std::size_t>(q)];
    for (std::size_t r = 1; r <= nr; ++r)
        first[r] += first[r - 1];
    std::vector<std::int32_t> elems(static_cast<std::size_t>(first[nr]));
    {
        std::vector<std::int64_t> fill(first.begin(), first.end() - 1);
        for (std::size_t e = 0; e < ne; ++e)
            for (const std::int32_t q : element_lm(a, e))
                if (q > 0)
                    elems[static_cast<std::size_t>(fill[static_cast<std::size_t>(q - 1)]++)] =
                        static_cast<std::int32_t>(e);
    }
    std::vector<std::int64_t> pos_start(ne + 1, 0);
    for (std::size_t e = 0; e < ne; ++e) {
        const auto n = static_cast<std::int64_t>(a.lm_start[e + 1] - a.lm_start[e]);
        pos_start[e + 1] = pos_start[e] + n * n;
    }
    std::vector<std::int32_t> pos(static_cast<std::size_t>(pos_start[ne]), Assembly::kSkip);
    std::vector<std::int64_t> row_start;
    row_start.reserve(nr + 1);
    row_start.push_back(0);
    std::vector<std::int32_t> cols;
    std::vector<double> values;
    std::vector<std::int32_t> mark(nr + 1, 0);  // mark[q] == r: q is a column of row r
    std::vector<std::int32_t> where(nr + 1, 0); // index of column q in the row being built
    const bool upper_only = a.isym != 0;
    const std::size_t old_rows = a.row_start.size() - 1;
    for (std::size_t r = 1; r <= nr; ++r) {
        const auto row = static_cast<std::int32_t>(r);
        const std::size_t begin = cols.size();
        for (std::int64_t k = first[r - 1]; k < first[r]; ++k)
            for (const std::int32_t q :
                 element_lm(a, static_cast<std::size_t>(elems[static_cast<std::size_t>(k)])))
                if (q > 0 && mark[static_cast<std::size_t>(q)] != row) {
                    mark[static_cast<std::size_t>(q)] = row;
                    cols.push_back(q);
                }
        std::sort(cols.begin() + static_cast<std::ptrdiff_t>(begin), cols.end());
        row_start.push_back(static_cast<std::int64_t>(cols.size()));
        for (std::size_t k = begin; k < cols.size(); ++k)
            where[static_cast<std::size_t>(cols[k])] = static_cast<std::int32_t>(k);
        values.resize(cols.size(), 0.0);
        if (r <= old_rows)
            for (std::int64_t k = a.row_start[r - 1]; k < a.row_start[r]; ++k) {
                const double v = a.values[static_cast<std::size_t>(k)];
                const std::int32_t q = a.cols[static_cast<std::size_t>(k)];
                if (v != 0.0 && mark[static_cast<std::size_t>(q)] == row)
                    values[static_cast<std::size_t>(where[static_cast<std::size_t>(q)])] = v;
            }
        for (std::int64_t k = first[r - 1]; k < first[r]; ++k) {
            if (k > first[r - 1] &&
                elems[static_cast<std::size_t>(k)] == elems[static_cast<std::size_t>(k - 1)])
                continue;
            const auto e = static_cast<std::size_t>(elems[static_cast<std::size_t>(k)]);
            const std::span<const std::int32_t> lm = element_lm(a, e);
            const std::size_t n = lm.size();
            std::int32_t* p = pos.data() + pos_start[e];
            for (std::size_t j = 0; j < n; ++j) {
                if (lm[j] != row)
                    continue;
                // Element entry (j, i), at i * n + j, goes into row lm[j], column lm[i].
                for (std::size_t i = 0; i < n; ++i)
                    if (lm[i] > 0 && !(upper_only && j < i))
                        p[i * n + j] = where[static_cast<std::size_t>(lm[i])];
            }
        }
    }
    ++a.generation;
    a.row_start = std::move(row_start);
    a.cols = std::move(cols);
    a.values = std::move(values);
    a.pos = std::move(pos);
    a.pos_start = std::move(pos_start);
    a.pattern_isym = a.isym;
    std::size_t block = 0, at = 0;
    for (std::size_t e = a.held_from; e < ne; ++e) {
        const auto nn = static_cast<std::size_t>(a.pos_start[e + 1] - a.pos_start[e]);
        if (nn == 0)
            continue;
        while (at + nn > a.held[block].size()) {
            ++block;
            at = 0;
        }
        add_by_positions(a, e, a.held[block].data() + at);
        at += nn;
    }
    a.holding = false;
    std::vector<std::vector<double>>().swap(a.held);
}

// The set as it stands: a fill that left the pattern rebuilds it first.
Assembly* settled(const Run& run) {
    Assembly* a = run.sparse_assembly.get();
    if (a && a->holding)
        rebuild(*a);
    return a;
}

// Calls f(row, column, value) for every entry of the set in ascending order.
template <class F> void for_each_entry(const Run& run, F f) {
    const Assembly* a = settled(run);
    if (!a)
        return;
    for (std::size_t r = 1; r < a->row_start.size(); ++r)
        for (std::int64_t k = a->row_start[r - 1]; k < a->row_start[r]; ++k) {
            const double v = a->values[static_cast<std::size_t>(k)];
            if (v != 0.0)
                f(static_cast<std::int32_t>(r), a->cols[static_cast<std::size_t>(k)], v);
        }
}

} // namespace

void sparse_init(Run& run, int ISYM) {
    run.units.console() << "Initializing Sparse Assembler...\n";
    Assembly& a = state(run);
    settled(run);
    std::fill(a.values.begin(), a.values.end(), 0.0);
    a.isym = ISYM;
    a.next = 0;
    if (ISYM != a.pattern_isym)
        start_holding(a); // the positions leave out other pairs
}

void sparse_add_element(Run& run, int N, std::span<const int> LM, std::span<const double> S) {
    Assembly& a = state(run);
    const std::size_t n = N > 0 ? static_cast<std::size_t>(N) : 0;
    const std::span<const int> lm = LM.first(n);
    const std::span<const double> s = S.first(n * n);
    if (!a.holding) {
        if (a.next < element_count(a) && std::ranges::equal(lm, element_lm(a, a.next))) {
            add_by_positions(a, a.next, s.data());
            ++a.next;
            return;
        }
        start_holding(a);
    }
    a.lm.insert(a.lm.end(), lm.begin(), lm.end());
    a.lm_start.push_back(static_cast<std::int64_t>(a.lm.size()));
    if (s.empty()) {
        ++a.next;
        return;
    }
    if (a.held.empty() || a.held.back().capacity() - a.held.back().size() < s.size()) {
        a.held.emplace_back();
        a.held.back().reserve(std::max(Assembly::kHeldBlock, s.size()));
    }
    a.held.back().insert(a.held.back().end(), s.begin(), s.end());
    ++a.next;
}

void sparse_count(Run& run, int& NZ) {
    NZ = 0;
    const Assembly* a = settled(run);
    if (!a)
        return;
    std::size_t n = 0;
    for (const double v : a->values)
        n += v != 0.0 ? 1 : 0;
    NZ = static_cast<int>(n);
}

namespace {

// One record of "sparse.bin" at p: row, column and value, little-endian.
void put_record(unsigned char* p, std::int32_t row, std::int32_t col, double value) {
    const auto r = static_cast<std::uint32_t>(row);
    const auto c = static_cast<std::uint32_t>(col);
    const auto v = std::bit_cast<std::uint64_t>(value);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &r, 4);
        std::memcpy(p + 4, &c, 4);
        std::memcpy(p + 8, &v, 8);
    } else {
        for (int b = 0; b < 4; ++b) {
            p[b] = static_cast<unsigned char>(r >> (8 * b));
            p[4 + b] = static_cast<unsigned char>(c >> (8 * b));
        }
        for (int b = 0; b < 8; ++b)
            p[8 + b] = static_cast<unsigned char>(v >> (8 * b));
    }
}

} // namespace

void sparse_write(Run& run) {
    const std::string name = sparse_scratch_name(run);
    // The file of the solve before is written over in place, its pages reused, and cut to the new
    // length at the end; a file that is not there yet is created.
    std::fstream file(name, std::ios::binary | std::ios::in | std::ios::out);
    const bool in_place = static_cast<bool>(file);
    if (!in_place)
        file.open(name, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!file) {
        run.units.console() << "Cannot open " << name << " file for writing!\n";
        run.units.console().flush();
        stop_run("Cannot create the sparse matrix scratch file \"" + name + "\"");
    }
    // The records go out in blocks, so a large matrix needs no second copy in memory.
    constexpr std::size_t record = 16;
    constexpr std::size_t block_records = 1 << 16;
    std::vector<unsigned char> block(record * block_records);
    std::size_t used = 0;
    std::uintmax_t bytes = 0;
    auto flush = [&] {
        file.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(used));
        bytes += used;
        used = 0;
    };
    for_each_entry(run, [&](std::int32_t row, std::int32_t col, double value) {
        put_record(block.data() + used, row, col, value);
        used += record;
        if (used == block.size())
            flush();
    });
    flush();
    file.close();
    std::error_code cut;
    if (file && in_place)
        std::filesystem::resize_file(name, bytes, cut);
    if (!file || cut) {
        run.units.console() << "Cannot write " << name << " file!\n";
        run.units.console().flush();
        stop_run("Error writing the sparse matrix scratch file \"" + name + "\"");
    }
}

void sparse_kill(Run& run) {
    run.units.console() << "Killing Sparse Assembler...\n";
    if (Assembly* a = settled(run)) {
        std::fill(a->values.begin(), a->values.end(), 0.0);
        a->next = 0;
    }
}

std::vector<SparseEntry> sparse_entries(const Run& run) {
    std::vector<SparseEntry> out;
    for_each_entry(run, [&out](std::int32_t row, std::int32_t col, double value) {
        out.push_back({col, row, value});
    });
    return out;
}

} // namespace vykf
