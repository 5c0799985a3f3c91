#include "solver/linalg/older/skyline_dumps.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/older/dump_files.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace vykf {

std::vector<SkylineTerm> skyline_terms(std::span<const double> SKYUP, std::span<const double> SKYLO,
                                       std::span<const int> MAXA, int NEQ, double tol, bool keep_first,
                                       std::string_view routine) {
    const std::size_t neq = NEQ > 0 ? static_cast<std::size_t>(NEQ) : 0;
    auto fail = [&](const std::string& why) { stop_run(std::string(routine) + ": " + why); };
    if (MAXA.size() < neq)
        fail("the diagonal addresses hold " + std::to_string(MAXA.size()) + " entries for " +
             std::to_string(NEQ) + " equations");
    // Column heights of the profile, checked against the arrays.
    std::vector<int> top(neq + 1, 1);
    for (std::size_t j = 1; j <= neq; ++j) {
        const long prev = j > 1 ? MAXA[j - 2] : 0;
        const long h = MAXA[j - 1] - prev - 1;
        if (h < 0 || h > static_cast<long>(j) - 1)
            fail("MAXA(" + std::to_string(j) + ") = " + std::to_string(MAXA[j - 1]) +
                 " is no skyline address");
        top[j] = static_cast<int>(j - h);
    }
    if (neq > 0 && (static_cast<std::size_t>(MAXA[neq - 1]) > SKYUP.size() ||
                    static_cast<std::size_t>(MAXA[neq - 1]) > SKYLO.size()))
        fail("the profile of " + std::to_string(MAXA[neq - 1]) + " terms is longer than the matrix arrays");
    auto kept = [&](double v, std::size_t r, std::size_t c) {
        return std::fabs(v) > tol || (keep_first && r == 1 && c == 1);
    };
    auto addr = [&](std::size_t j, std::size_t r) {
        return static_cast<std::size_t>(MAXA[j - 1]) - j + r - 1;
    };

    // The upper part by rows: count, then fill in ascending column order.
    std::vector<std::size_t> start(neq + 2, 0);
    for (std::size_t j = 1; j <= neq; ++j)
        for (std::size_t r = static_cast<std::size_t>(top[j]); r < j; ++r)
            if (kept(SKYUP[addr(j, r)], r, j))
                ++start[r + 1];
    for (std::size_t r = 1; r <= neq; ++r)
        start[r + 1] += start[r];
    std::vector<SkylineTerm> upper(start[neq + 1]);
    std::vector<std::size_t> next(start);
    for (std::size_t j = 1; j <= neq; ++j)
        for (std::size_t r = static_cast<std::size_t>(top[j]); r < j; ++r)
            if (const double v = SKYUP[addr(j, r)]; kept(v, r, j))
                upper[next[r]++] = {static_cast<std::int32_t>(r), static_cast<std::int32_t>(j), v};

    std::vector<SkylineTerm> terms;
    for (std::size_t i = 1; i <= neq; ++i) {
        for (std::size_t c = static_cast<std::size_t>(top[i]); c < i; ++c)
            if (const double v = SKYLO[addr(i, c)]; kept(v, i, c))
                terms.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(c), v});
        if (const double d = SKYUP[addr(i, i)]; kept(d, i, i))
            terms.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(i), d});
        terms.insert(terms.end(), upper.begin() + static_cast<std::ptrdiff_t>(start[i]),
                     upper.begin() + static_cast<std::ptrdiff_t>(start[i + 1]));
    }
    return terms;
}

void HBDUMP(Run& run, std::span<const double> SKYUP, std::span<const double> SKYLO,
            std::span<const double> RHS, std::span<const int> MAXA, int NEQ, const std::string& name) {
    const std::vector<SkylineTerm> rows = skyline_terms(SKYUP, SKYLO, MAXA, NEQ, 1e-12, false, "HBDUMP");
    const std::size_t neq = NEQ > 0 ? static_cast<std::size_t>(NEQ) : 0;
    if (RHS.size() < neq)
        stop_run("HBDUMP: the right-hand side holds " + std::to_string(RHS.size()) + " values for " +
                 std::to_string(NEQ) + " equations");
    // Column by column: a stable counting sort of the row-ordered terms keeps the rows ascending.
    std::vector<std::int32_t> pointer(neq + 1, 0);
    for (const SkylineTerm& t : rows)
        ++pointer[static_cast<std::size_t>(t.col)];
    pointer[0] = 1;
    for (std::size_t j = 1; j <= neq; ++j)
        pointer[j] += pointer[j - 1];
    const std::size_t nnz = rows.size();
    std::vector<std::int32_t> index(nnz);
    std::vector<double> value(nnz);
    std::vector<std::int32_t> at(pointer.begin(), pointer.end() - 1);
    for (const SkylineTerm& t : rows) {
        const std::size_t k = static_cast<std::size_t>(at[static_cast<std::size_t>(t.col - 1)]++ - 1);
        index[k] = t.row;
        value[k] = t.value;
    }
    // The fixed formats hold row numbers up to 9999 (I4) and pointers up to 99999 (I5).
    if (NEQ > 9999 || nnz + 1 > 99999)
        stop_run("HBDUMP: " + std::to_string(NEQ) + " equations and " + std::to_string(nnz) +
                 " terms do not fit the formats (16I5) and (20I4) of \"" + name + "\"; nothing is written");

    auto cards = [](std::size_t n, std::size_t per) { return static_cast<int>((n + per - 1) / per); };
    const int ptrcrd = cards(neq + 1, 16), indcrd = cards(nnz, 20), valcrd = cards(nnz, 6),
              rhscrd = cards(neq, 6);
    constexpr int unit = 81;
    dump::open_unit(run, unit, name, FileAction::Write, "HBDUMP");
    // Texts as character variables of the field widths hold them: left-justified, blank-filled.
    auto padded = [](std::string t, std::size_t w) {
        t.resize(w, ' ');
        return t;
    };
    FortranWriter& out = run.out(unit);
    out.write("(A66,A8)", padded("Jedan primer za HB format", 66), "SPARSKIT");
    out.write("(5I14)", ptrcrd + indcrd + valcrd + rhscrd, ptrcrd, indcrd, valcrd, rhscrd);
    out.write("(A14,5I14)", padded("rua", 14), NEQ, NEQ, static_cast<std::int32_t>(nnz), 0);
    out.write("(2A16,2A20)", padded("(16I5)", 16), padded("(20I4)", 16), padded("(6D12.6)", 20),
              padded("(6D12.6)", 20));
    out.write("(A14,2I14)", padded("F", 14), 1, NEQ);
    // The pointers, the row indices and the values go to their scratch files first, which are then
    // rewound and copied in after the header.
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    struct Part {
        int unit;
        const char* file;
    };
    constexpr Part pointers{79, "POINT.TXT"}, indices{78, "COL.TXT"}, values{80, "VALUES.TXT"};
    for (const Part& p : {pointers, indices, values})
        dump::open_unit(run, p.unit, (folder / p.file).string(), FileAction::ReadWrite, "HBDUMP");
    run.out(pointers.unit).write("(16I5)", std::span<const std::int32_t>(pointer));
    if (nnz > 0) {
        run.out(indices.unit).write("(20I4)", std::span<const std::int32_t>(index));
        run.out(values.unit).write("(6D12.6)", std::span<const double>(value));
    }
    for (const Part& p : {pointers, indices, values}) {
        run.units.rewind(p.unit);
        for (std::string line; run.units.read_line(p.unit, line);)
            out.write("(A)", line);
        run.units.close(p.unit);
    }
    if (neq > 0)
        out.write("(6D12.6)", RHS.first(neq));
    run.units.close(unit);
}

void SKYTXT(Run& run, std::span<const double> SKYUP, std::span<const double> SKYLO, std::span<const int> MAXA,
            int NEQ, int IUNIT) {
    FortranWriter& out = run.out(IUNIT);
    for (const SkylineTerm& t : skyline_terms(SKYUP, SKYLO, MAXA, NEQ, 1e-12, false, "SKYTXT"))
        out.list(t.row, t.col, t.value);
}

void SKYCOO(Run& run, std::span<const double> SKYUP, std::span<const double> SKYLO, std::span<const int> MAXA,
            int NEQ, const std::string& name) {
    const std::vector<SkylineTerm> terms = skyline_terms(SKYUP, SKYLO, MAXA, NEQ, 1e-20, true, "SKYCOO");
    constexpr int unit = 107;
    dump::open_unit(run, unit, name, FileAction::Write, "SKYCOO");
    std::ostream& out = run.units.out(unit);
    dump::put_i32(out, NEQ);
    dump::put_i32(out, static_cast<std::int32_t>(terms.size()));
    for (const SkylineTerm& t : terms) {
        dump::put_i32(out, t.row);
        dump::put_i32(out, t.col);
        dump::put_f64(out, t.value);
    }
    const bool ok = static_cast<bool>(out);
    run.units.close(unit);
    if (!ok)
        stop_run("SKYCOO: error writing \"" + name + "\"");
}

} // namespace vykf
