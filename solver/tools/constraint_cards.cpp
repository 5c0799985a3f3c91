#include "solver/tools/constraint_cards.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/tools/tool_files.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vykf {

namespace {

const char* const kFile = "OGRANIC.DAT";

void need_size(const char* routine, std::size_t have, std::int64_t need, const char* what) {
    if (need > 0 && static_cast<std::int64_t>(have) < need)
        tool_stop(routine, std::string(what) + " HOLDS " + std::to_string(have) + " VALUES, " +
                               std::to_string(need) + " NEEDED");
}

// The mesh arrays of one call, checked once: the arrays hold NP nodes and NET elements, and every
// node number of NEL lies in 1 .. NP.
struct Mesh {
    const char* routine;
    std::span<const double> CORD;
    std::span<const std::int32_t> NEL;
    std::int32_t NNEL, NP, NET;

    Mesh(const char* r, std::span<const double> cord, std::span<const std::int32_t> nel, std::int32_t nnel,
         std::int32_t np, std::int32_t net, int min_nnel = 1)
        : routine(r), CORD(cord), NEL(nel), NNEL(nnel), NP(std::max(np, 0)), NET(std::max(net, 0)) {
        need_size(routine, CORD.size(), 3LL * NP, "CORD");
        if (NET > 0 && NNEL < min_nnel)
            tool_stop(routine, "NNEL = " + std::to_string(NNEL) + " (AT LEAST " + std::to_string(min_nnel) +
                                   " NODES AN ELEMENT EXPECTED)");
        if (NET > 0)
            need_size(routine, NEL.size(), static_cast<std::int64_t>(NNEL + 1) * NET, "NEL");
        for (std::int32_t e = 1; e <= NET; ++e)
            for (std::int32_t j = 1; j <= NNEL; ++j)
                if (std::int32_t n = node(j, e); n < 1 || n > NP)
                    tool_stop(routine, "NODE " + std::to_string(n) + " OF ELEMENT " + std::to_string(e) +
                                           " IS OUTSIDE 1 .. NP = " + std::to_string(NP));
    }
    std::int32_t node(std::int32_t j, std::int32_t e) const {
        return NEL[static_cast<std::size_t>(e - 1) * (NNEL + 1) + (j - 1)];
    }
    double x(int c, std::int32_t n) const { return CORD[3 * static_cast<std::size_t>(n - 1) + c]; }
};

void need_work(const char* routine, std::span<std::int32_t> work, std::int64_t need) {
    need_size(routine, work.size(), need, "THE WORK ARRAY");
}

// Prescribed-value records (3 integers each) whose node must lie in 1 .. NP.
void need_records(const char* routine, std::span<const std::int32_t> NZAD, std::int32_t NUMZAD,
                  std::int32_t NP, std::span<const double>* ZADVR = nullptr) {
    need_size(routine, NZAD.size(), 3LL * NUMZAD, "NZAD");
    if (ZADVR)
        need_size(routine, ZADVR->size(), NUMZAD, "ZADVR");
    for (std::int32_t j = 0; j < NUMZAD; ++j)
        if (std::int32_t n = NZAD[3 * j]; n < 1 || n > NP)
            tool_stop(routine, "NODE " + std::to_string(n) + " OF PRESCRIBED RECORD " +
                                   std::to_string(j + 1) + " IS OUTSIDE 1 .. NP = " + std::to_string(NP));
}

// "OGRANIC.DAT" on unit 100, written from its start with CR LF records.
FortranWriter& open_file(Run& run) {
    std::string why;
    OpenSpec spec{FileStatus::Replace, FileAction::Write, 0};
    spec.crlf = true;
    if (!run.units.open(kConstraintUnit, kFile, spec, &why))
        stop_run(std::string("cannot open file \"") + kFile + "\" for unit 100: " + why);
    return run.out(kConstraintUnit);
}

void close_file(Run& run) {
    const bool ok = static_cast<bool>(run.units.out(kConstraintUnit).flush());
    run.units.close(kConstraintUnit);
    if (!ok)
        stop_run(std::string("error writing file \"") + kFile + "\" on unit 100");
}

// Number of element slots that hold each node (a node listed twice in an element counts twice).
void count_elements(const Mesh& m, std::span<std::int32_t> work) {
    std::fill(work.begin(), work.begin() + m.NP, 0);
    for (std::int32_t e = 1; e <= m.NET; ++e)
        for (std::int32_t j = 1; j <= m.NNEL; ++j)
            ++work[m.node(j, e) - 1];
}

// Cards of the counting writers: codes and coordinates per node from the element count.
template <class Card>
void count_cards(Run& run, const char* routine, std::span<const double> CORD,
                 std::span<const std::int32_t> NEL, std::int32_t NNEL, std::int32_t NP, std::int32_t NET,
                 std::span<std::int32_t> work, Card card) {
    const Mesh m(routine, CORD, NEL, NNEL, NP, NET);
    need_work(routine, work, m.NP);
    count_elements(m, work);
    FortranWriter& out = open_file(run);
    for (std::int32_t n = 1; n <= m.NP; ++n)
        card(out, m, n, work[n - 1]);
    close_file(run);
}

// The six brick faces by local node number.
constexpr int kFaces[6][4] = {{8, 4, 5, 1}, {7, 3, 6, 2}, {6, 2, 5, 1},
                              {7, 3, 8, 4}, {3, 2, 4, 1}, {7, 6, 8, 5}};

} // namespace

void OGRCNT(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work,
            std::span<const std::int32_t> NZAD, std::span<const double> ZADVR, std::int32_t NUMZAD) {
    // A prescribed value above 1.0 frees the velocities of its node; records of nodes outside the
    // model match no node.
    need_size("OGRCNT", NZAD.size(), 3LL * NUMZAD, "NZAD");
    need_size("OGRCNT", ZADVR.size(), NUMZAD, "ZADVR");
    std::vector<char> freed(static_cast<std::size_t>(std::max(NP, 0)) + 1, 0);
    for (std::int32_t j = 0; j < NUMZAD; ++j)
        if (std::int32_t n = NZAD[3 * j]; n >= 1 && n <= NP && ZADVR[j] > 1.0)
            freed[n] = 1;
    count_cards(run, "OGRCNT", CORD, NEL, NNEL, NP, NET, work,
                [&](FortranWriter& out, const Mesh& m, std::int32_t n, std::int32_t count) {
                    const int b = count != 8 && !freed[n] ? 1 : 0;
                    out.write("(6I5,3F10.7,I5)", n, b, b, b, 1, 1, m.x(0, n), m.x(1, n), m.x(2, n), count);
                });
}

void OGRCN2(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work) {
    count_cards(run, "OGRCN2", CORD, NEL, NNEL, NP, NET, work,
                [&](FortranWriter& out, const Mesh& m, std::int32_t n, std::int32_t count) {
                    const int b = count < 8 ? 1 : 0, t = n > m.NP - 1594 ? 1 : 0;
                    out.write("(6I5,3F10.5,I5)", n, b, b, b, 1, t, m.x(0, n), 10 * m.x(1, n), m.x(2, n),
                              count);
                });
}

void OGRSC3(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work) {
    count_cards(run, "OGRSC3", CORD, NEL, NNEL, NP, NET, work,
                [&](FortranWriter& out, const Mesh& m, std::int32_t n, std::int32_t count) {
                    const int b = count < 8 ? 1 : 0;
                    out.write("(6I5,3F10.7,I5)", n, b, b, b, 1, 0, 3 * m.x(0, n), 3 * m.x(1, n),
                              3 * m.x(2, n), count);
                });
}

void OGR2D(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
           std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work) {
    count_cards(run, "OGR2D", CORD, NEL, NNEL, NP, NET, work,
                [&](FortranWriter& out, const Mesh& m, std::int32_t n, std::int32_t count) {
                    const int b = count < 4 ? 1 : 0;
                    out.write("(6I5,3F10.5,I5)", n, b, b, 1, 1, 1, m.x(0, n), m.x(1, n), m.x(2, n), count);
                });
}

void OGRFAC(Run& run, std::span<const double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> work) {
    const Mesh m("OGRFAC", CORD, NEL, NNEL, NP, NET, 8);
    need_work("OGRFAC", work, m.NP);
    FortranWriter& out = open_file(run);
    std::fill(work.begin(), work.begin() + m.NP, 0);
    // Coordinate sums of the four nodes of every face.
    std::vector<std::array<double, 3>> sums(static_cast<std::size_t>(m.NET) * 6);
    for (std::int32_t e = 1; e <= m.NET; ++e)
        for (int f = 0; f < 6; ++f)
            for (int c = 0; c < 3; ++c) {
                double s = 0;
                for (int i = 0; i < 4; ++i)
                    s += m.x(c, m.node(kFaces[f][i], e));
                sums[(e - 1) * 6 + f][c] = s;
            }
    // 10^-6 held in single precision.
    const double tol = 9.999999974752427e-07;
    auto same = [&](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::abs(a[0] - b[0]) < tol && std::abs(a[1] - b[1]) < tol && std::abs(a[2] - b[2]) < tol;
    };
    for (std::int32_t e = 1; e <= m.NET; ++e)
        for (int f = 0; f < 6; ++f) {
            const auto& s = sums[(e - 1) * 6 + f];
            bool shared = false;
            for (std::int32_t i = 1; i <= m.NET && !shared; ++i)
                if (i != e)
                    for (int g = 0; g < 6 && !shared; ++g)
                        shared = same(s, sums[(i - 1) * 6 + g]);
            if (!shared)
                for (int k = 0; k < 4; ++k)
                    work[m.node(kFaces[f][k], e) - 1] = 1;
        }
    for (std::int32_t n = 1; n <= m.NP; ++n) {
        const int b = work[n - 1] == 1 ? 1 : 0;
        out.write("(6I5,3F10.7,I5)", n, b, b, b, 1, 1, m.x(0, n), m.x(1, n), m.x(2, n), work[n - 1]);
    }
    close_file(run);
}

void OGRTMP(Run& run, std::span<const double> CORD, std::int32_t NP, std::span<std::int32_t> work,
            std::span<const std::int32_t> NZAD, std::int32_t NUMZAD) {
    const Mesh m("OGRTMP", CORD, {}, 0, NP, 0);
    need_work("OGRTMP", work, m.NP);
    need_records("OGRTMP", NZAD, NUMZAD, m.NP);
    FortranWriter& out = open_file(run);
    std::fill(work.begin(), work.begin() + m.NP, 0);
    for (std::int32_t j = 0; j < NUMZAD; ++j)
        if (NZAD[3 * j + 1] == 5)
            work[NZAD[3 * j] - 1] = 1;
    for (std::int32_t n = 1; n <= m.NP; ++n)
        out.write("(6I5,3F10.7,I5)", n, 0, 0, 0, 1, work[n - 1], m.x(0, n), m.x(1, n), m.x(2, n));
    close_file(run);
    end_program();
}

void OGRCUT(Run& run, std::span<double> CORD, std::span<const std::int32_t> NEL, std::int32_t NNEL,
            std::int32_t NP, std::int32_t NET, std::span<std::int32_t> ID, std::span<std::int32_t> work,
            std::span<const std::int32_t> NZAD, std::span<const double> ZADVR, std::int32_t NUMZAD) {
    const Mesh m("OGRCUT", CORD, NEL, NNEL, NP, NET, 8);
    need_work("OGRCUT", work, 2LL * m.NP);
    need_size("OGRCUT", ID.size(), 6LL * m.NP, "ID");
    need_records("OGRCUT", NZAD, NUMZAD, m.NP, &ZADVR);
    FortranWriter& out = open_file(run);
    auto flag = [&](std::int32_t n) -> std::int32_t& { return work[2 * static_cast<std::size_t>(n - 1)]; };
    auto number = [&](std::int32_t n) -> std::int32_t& {
        return work[2 * static_cast<std::size_t>(n - 1) + 1];
    };
    auto x = [&](int c, std::int32_t n) -> double& { return CORD[3 * static_cast<std::size_t>(n - 1) + c]; };
    std::fill(work.begin(), work.begin() + 2 * static_cast<std::size_t>(m.NP), 0);
    for (std::int32_t n = 1; n <= m.NP; ++n)
        if (x(2, n) > 0 || std::abs(x(2, n)) < 1e-5)
            flag(n) = 1;

    // Elements cut by the plane pull their nodes below it onto the plane, each at the mean x and y of
    // its neighbours in the element's node list (the one neighbour of the first and the last slot).
    for (std::int32_t e = 1; e <= m.NET; ++e) {
        int kept = 0;
        for (std::int32_t j = 1; j <= NNEL; ++j)
            kept += flag(m.node(j, e)) == 1;
        if (kept < 5 || kept > 7)
            continue;
        for (std::int32_t j = 1; j <= NNEL; ++j) {
            const std::int32_t n = m.node(j, e);
            if (flag(n) != 0)
                continue;
            flag(n) = 2;
            x(2, n) = 0;
            for (int c = 0; c < 2; ++c) {
                double s = 0;
                int k = 0;
                if (j > 1)
                    s += x(c, m.node(j - 1, e)), ++k;
                if (j < NNEL)
                    s += x(c, m.node(j + 1, e)), ++k;
                if (k > 0)
                    x(c, n) = s / k;
            }
            ID[6 * static_cast<std::size_t>(n - 1)] = 1;
            ID[6 * static_cast<std::size_t>(n - 1) + 1] = 1;
        }
    }

    std::int32_t nodes = 0;
    for (std::int32_t n = 1; n <= m.NP; ++n) {
        if (flag(n) == 0)
            continue;
        number(n) = ++nodes;
        std::array<int, 5> code{};
        for (int j = 0; j < 5; ++j)
            code[j] = ID[6 * static_cast<std::size_t>(n - 1) + j] == 0 ? 1 : 0;
        if (std::abs(x(2, n)) < 1e-4)
            code[2] = 1;
        out.write("(6I5,3F10.7,I5)", nodes, code[0], code[1], code[2], code[3], code[4], x(0, n), x(1, n),
                  x(2, n));
    }
    out.list("C NODES", nodes);

    std::int32_t elements = 0;
    for (std::int32_t e = 1; e <= m.NET; ++e) {
        int kept = 0;
        for (std::int32_t j = 1; j <= NNEL; ++j)
            kept += flag(m.node(j, e)) != 0;
        if (kept != 8)
            continue;
        std::array<std::int32_t, 10> card{};
        card[0] = ++elements;
        for (int j = 1; j <= 8; ++j)
            card[j] = number(m.node(j, e));
        card[9] = 1;
        out.write("(10I5)", card);
    }
    out.list("C ELEMENTS", elements);

    std::int32_t prescribed = 0;
    for (std::int32_t j = 0; j < NUMZAD; ++j) {
        const std::int32_t n = NZAD[3 * j];
        if (x(2, n) < 0)
            continue;
        ++prescribed;
        out.write("(3I5,F10.7)", number(n), NZAD[3 * j + 1], NZAD[3 * j + 2], ZADVR[j]);
    }
    out.list("C PRESCRIBED VELOCITY ", prescribed);
    close_file(run);
}

} // namespace vykf
