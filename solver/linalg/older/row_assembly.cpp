#include "solver/linalg/older/row_assembly.h"

#include "solver/base/layouts.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vykf {

namespace {

[[noreturn]] void fail(const char* routine, const std::string& why) {
    stop_run(std::string(routine) + ": " + why);
}

} // namespace

void EQELEM(std::span<std::int32_t> TABLE, int NEQ, std::span<const int> ID, int NP, std::span<const int> NEL,
            int NET, int NDIM) {
    const std::size_t neq = NEQ > 0 ? static_cast<std::size_t>(NEQ) : 0;
    if (TABLE.size() < 9 * neq)
        fail("EQELEM", "the table holds " + std::to_string(TABLE.size()) + " words, " + std::to_string(NEQ) +
                           " equations need " + std::to_string(9 * neq));
    if (NP < 0 || ID.size() < 6 * static_cast<std::size_t>(NP) || NET < 0 ||
        NEL.size() < static_cast<std::size_t>(NET) * static_cast<std::size_t>(NDIM + 1))
        fail("EQELEM", "the node table or the connectivity is shorter than its counts");
    std::fill_n(TABLE.begin(), 9 * neq, 0);
    for (int e = 1; e <= NET; ++e) {
        const int* rec = NEL.data() + static_cast<std::size_t>(e - 1) * (NDIM + 1);
        for (int k = 0; k < NDIM; ++k) {
            const int node = rec[k];
            if (node < 1 || node > NP)
                fail("EQELEM", "element " + std::to_string(e) + " has node " + std::to_string(node) +
                                   " outside 1.." + std::to_string(NP));
            for (int dof : kRowAssemblyDofs) {
                const int q = ID[id_at(dof, node)];
                if (q == 0)
                    continue;
                if (q < 0 || q > NEQ)
                    fail("EQELEM", "equation " + std::to_string(q) + " of node " + std::to_string(node) +
                                       " outside 1.." + std::to_string(NEQ));
                std::int32_t* t = TABLE.data() + static_cast<std::size_t>(q - 1) * 9;
                if (t[0] > 0 && t[t[0]] == e)
                    continue; // the element is listed already (a node repeated in it)
                if (t[0] == 8)
                    fail("EQELEM", "equation " + std::to_string(q) + " lies in more than 8 elements");
                t[++t[0]] = e;
            }
        }
    }
}

void PRESBG(int EQ, std::span<const int> NZAD, int NUMZAD, std::span<const int> ID, std::span<double> V) {
    const long np = static_cast<long>(ID.size() / 6);
    if (NUMZAD < 0 || NZAD.size() < 3 * static_cast<std::size_t>(NUMZAD))
        fail("PRESBG", "the prescribed-value records are shorter than " + std::to_string(NUMZAD));
    for (int r = 0; r < NUMZAD; ++r) {
        const int node = NZAD[3 * static_cast<std::size_t>(r)],
                  dof = NZAD[3 * static_cast<std::size_t>(r) + 1];
        if (node < 1 || node > np || dof < 1 || dof > 6)
            fail("PRESBG", "record " + std::to_string(r + 1) + " names node " + std::to_string(node) +
                               " and degree of freedom " + std::to_string(dof));
        if (ID[id_at(dof, node)] == EQ && EQ >= 1 && static_cast<std::size_t>(EQ) <= V.size())
            V[static_cast<std::size_t>(EQ - 1)] = 1e35;
    }
}

std::int64_t SUMSIZ(std::span<const std::int32_t> TABLE, int RECLEN, int COUNT, std::int64_t FACTOR) {
    if (COUNT < 0 || RECLEN < 1 ||
        (COUNT > 0 && static_cast<std::size_t>(COUNT - 1) * RECLEN >= TABLE.size()))
        fail("SUMSIZ", std::to_string(COUNT) + " records of " + std::to_string(RECLEN) +
                           " words do not fit a table of " + std::to_string(TABLE.size()));
    std::int64_t sum = 0;
    for (int r = 0; r < COUNT; ++r)
        sum += FACTOR * TABLE[static_cast<std::size_t>(r) * RECLEN];
    return sum;
}

void ROWASM(Run& run, int NEQ, std::span<const std::int32_t> TABLE, const RowElementRoutine& element,
            std::span<const int> NZAD, int NUMZAD, std::span<const int> ID, CoordinateSystem& out) {
    (void)run;
    const std::size_t neq = NEQ > 0 ? static_cast<std::size_t>(NEQ) : 0;
    if (TABLE.size() < 9 * neq)
        fail("ROWASM", "the element table is shorter than " + std::to_string(NEQ) + " equations");
    out = CoordinateSystem{};
    out.rhs.assign(neq, 0.0);
    out.diagonal.assign(neq, 0);
    std::vector<double> row(neq, 0.0);
    std::vector<char> mark(neq, 0);
    std::vector<std::int32_t> touched;
    for (std::size_t i = 1; i <= neq; ++i) {
        const std::int32_t* t = TABLE.data() + (i - 1) * 9;
        const int count = std::clamp(t[0], 0, 8);
        auto touch = [&](std::size_t j) {
            if (!mark[j - 1]) {
                mark[j - 1] = 1;
                touched.push_back(static_cast<std::int32_t>(j));
            }
        };
        touch(i);
        for (int k = 1; k <= count; ++k) {
            const ElementArrays a = element(t[k]);
            const std::size_t n = a.N > 0 ? static_cast<std::size_t>(a.N) : 0;
            for (std::size_t r = 0; r < n; ++r) {
                if (a.LM[r] != static_cast<int>(i))
                    continue;
                out.rhs[i - 1] += a.FE[r];
                for (std::size_t c = 0; c < n; ++c) {
                    const int q = a.LM[c];
                    if (q <= 0)
                        continue;
                    if (static_cast<std::size_t>(q) > neq)
                        fail("ROWASM", "element " + std::to_string(t[k]) + " names equation " +
                                           std::to_string(q) + " of " + std::to_string(NEQ));
                    touch(static_cast<std::size_t>(q));
                    row[static_cast<std::size_t>(q - 1)] += a.S[c * n + r];
                }
            }
        }
        PRESBG(static_cast<int>(i), NZAD, NUMZAD, ID, row);
        std::sort(touched.begin(), touched.end());
        for (std::int32_t j : touched) {
            const double v = row[static_cast<std::size_t>(j - 1)];
            if (static_cast<std::size_t>(j) == i)
                out.diagonal[i - 1] = static_cast<std::int64_t>(out.value.size());
            if (static_cast<std::size_t>(j) == i || std::fabs(v) > 1e-12) {
                out.value.push_back(v);
                out.row.push_back(static_cast<std::int32_t>(i));
                out.col.push_back(j);
            }
            row[static_cast<std::size_t>(j - 1)] = 0.0;
            mark[static_cast<std::size_t>(j - 1)] = 0;
        }
        touched.clear();
    }
    out.NZ = static_cast<std::int64_t>(out.value.size());
}

} // namespace vykf
