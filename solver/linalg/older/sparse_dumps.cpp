#include "solver/linalg/older/sparse_dumps.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/older/dump_files.h"

#include <cstdint>
#include <new>
#include <string>

namespace vykf {

namespace {

constexpr int kElementUnit = 987;
constexpr int kValueUnit = 988;

void need_open(Run& run, int unit, const char* routine) {
    if (!run.units.is_open(unit))
        stop_run(std::string(routine) + ": unit " + std::to_string(unit) + " is not open");
}

void write_values(Run& run, int unit, const std::vector<double>& v) {
    run.units.write_record(unit, v.data(), v.size() * sizeof(double));
}

} // namespace

std::vector<int> element_equations(std::span<const int> NODES, std::span<const int> ID,
                                   std::span<const int> KINDS, const char* routine) {
    const long np = static_cast<long>(ID.size() / 6);
    std::vector<int> LM;
    LM.reserve(NODES.size() * KINDS.size());
    for (int k : KINDS) {
        if (k < 1 || k > 6)
            stop_run(std::string(routine) + ": degree of freedom " + std::to_string(k) + " outside 1..6");
        for (int node : NODES) {
            if (node == 0)
                continue;
            if (node < 0 || node > np)
                stop_run(std::string(routine) + ": node " + std::to_string(node) + " outside 1.." +
                         std::to_string(np));
            LM.push_back(ID[id_at(k, node)]);
        }
    }
    return LM;
}

void SPELTW(Run& run, std::span<const int> NEL, int NET, int NSTRIDE, int NNODE, std::span<const int> ID,
            std::span<const int> KINDS, int N) {
    if (run.ISPARS == 0)
        return;
    need_open(run, kElementUnit, "SPELTW");
    if (NET < 0 || NNODE < 0 || NSTRIDE < NNODE ||
        static_cast<std::size_t>(NET) * static_cast<std::size_t>(NSTRIDE) > NEL.size())
        stop_run("SPELTW: " + std::to_string(NET) + " element records of " + std::to_string(NSTRIDE) +
                 " words do not fit the connectivity");
    run.units.rewind(kElementUnit);
    const std::int32_t head[2] = {N, NET};
    run.units.write_record(kElementUnit, head, sizeof head);
    for (int e = 0; e < NET; ++e) {
        const auto nodes =
            NEL.subspan(static_cast<std::size_t>(e) * NSTRIDE, static_cast<std::size_t>(NNODE));
        std::vector<int> eqs;
        for (int q : element_equations(nodes, ID, KINDS, "SPELTW"))
            if (q != 0)
                eqs.push_back(q);
        run.units.write_record(kElementUnit, eqs.data(), eqs.size() * sizeof(int));
    }
}

void SPMDMP(Run& run, std::span<const int> NODES, std::span<const int> ID, std::span<const int> KINDS,
            std::span<const double> S) {
    if (run.ISPARS == 0)
        return;
    need_open(run, kValueUnit, "SPMDMP");
    const std::vector<int> LM = element_equations(NODES, ID, KINDS, "SPMDMP");
    const std::size_t n = LM.size();
    if (S.size() < n * n)
        stop_run("SPMDMP: the element matrix holds " + std::to_string(S.size()) + " values, its order " +
                 std::to_string(n) + " needs " + std::to_string(n * n));
    // The record holds what this element needs, no more.
    std::vector<double> values;
    try {
        values.reserve(n * n);
    } catch (const std::bad_alloc&) {
        stop_run("SPMDMP: no memory for the " + std::to_string(n * n) + " values of an element matrix");
    }
    for (std::size_t c = 0; c < n; ++c)
        for (std::size_t r = 0; r < n; ++r)
            if (LM[r] != 0 && LM[c] != 0)
                values.push_back(S[c * n + r]);
    write_values(run, kValueUnit, values);
}

void SPVDMP(Run& run, std::span<const double> V, int N) {
    if (run.ISPARS == 0)
        return;
    need_open(run, kValueUnit, "SPVDMP");
    if (N < 0 || static_cast<std::size_t>(N) > V.size())
        stop_run("SPVDMP: " + std::to_string(N) + " values asked of a vector of " + std::to_string(V.size()));
    run.units.write_record(kValueUnit, V.data(), static_cast<std::size_t>(N) * sizeof(double));
}

void SPRESC(Run& run, std::span<const double> X, std::span<double> B, int N, const std::string& output,
            const std::string& input) {
    if (N < 0 || static_cast<std::size_t>(N) > X.size() || static_cast<std::size_t>(N) > B.size())
        stop_run("SPRESC: " + std::to_string(N) + " equations asked of vectors of " +
                 std::to_string(X.size()) + " and " + std::to_string(B.size()) + " values");
    constexpr int in_unit = 107, out_unit = 78;
    dump::open_unit(run, in_unit, input, FileAction::Read, "SPRESC");
    dump::BinaryReader in(run.units.in(in_unit), input, "SPRESC");
    const std::int32_t n = in.i32("the equation count");
    const std::int32_t nz = in.i32("the entry count");
    if (n != N)
        stop_run("SPRESC: \"" + input + "\" holds " + std::to_string(n) + " equations, the solution " +
                 std::to_string(N));
    dump::check_range("SPRESC", input, "the entry count", nz, 0, INT32_MAX);
    std::vector<double> r(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i)
        r[static_cast<std::size_t>(i)] = -B[static_cast<std::size_t>(i)];
    for (std::int32_t k = 1; k <= nz; ++k) {
        const std::string rec = "entry " + std::to_string(k);
        const std::int32_t row = in.i32(rec), col = in.i32(rec);
        const double v = in.f64(rec);
        dump::check_range("SPRESC", input, "the row of " + rec, row, 1, N);
        dump::check_range("SPRESC", input, "the column of " + rec, col, 1, N);
        r[static_cast<std::size_t>(row - 1)] += v * X[static_cast<std::size_t>(col - 1)];
    }
    run.units.close(in_unit);
    dump::open_unit(run, out_unit, output, FileAction::Write, "SPRESC");
    FortranWriter& out = run.out(out_unit);
    for (int i = 1; i <= N; ++i) {
        B[static_cast<std::size_t>(i - 1)] = r[static_cast<std::size_t>(i - 1)];
        out.write("(I5,1PD20.12)", i, r[static_cast<std::size_t>(i - 1)]);
    }
    run.units.close(out_unit);
}

} // namespace vykf
