#pragma once
// A model solved (or only read, in a data-check run) by the real input phase and step loop, with
// the arrays the result writers take: from the run's work array (NEL, CORD, ID, GNODE, FWALL) and
// from what the run wrote (the shear stresses of its universal file, the element pressures of its
// listing).
#include "solver/base/layouts.h"
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "tests/solver/elements/flow2d/card_run.h"
#include "tests/solver/elements/group_card.h"
#include "tests/solver/unv_text.h"

#include <gtest/gtest.h>

namespace vykf::testing_support {

struct SolvedModel {
    std::unique_ptr<CardRun> card;
    int NP = 0, NET = 0, NP2DMX = 0, step = 0;
    double time = 0.0;
    std::string heading;
    std::vector<int> NEL, ID;
    std::vector<double> CORD, GNODE, FWALL, V3AUX, PRESE;

    Run& run() { return *card->run; }
    double g(int dof, int n) const { return GNODE[gnode_at(kCurrent, dof, n)]; }
    double x(int n, int d) const { return CORD[3 * (n - 1) + d]; }
};

// Runs the card text of the model (penalty 1.0D7 and IREST as given) and takes its arrays.
inline SolvedModel solve(const GroupModel& m, int irest = 1, double penalt = 1e7) {
    SolvedModel s;
    s.card = run_card_text(group_card_file(m, "Writer model", penalt, 1, 1, 0, 0, irest), {}, 8'000'000);
    EXPECT_EQ(s.card->kind, irest == 1 ? StopKind::Normal : StopKind::DataCheck) << s.card->message;
    Run& r = *s.card->run;
    // A data-check run stops before the model blocks are stored and the nodal values reserved: its
    // arrays are those of the input driver, and the nodal values start at 0.
    const InputModel& in = r.inp;
    s.NP = in.NP;
    s.NET = in.NET;
    s.NP2DMX = in.NDIM;
    s.heading = in.heading;
    if (irest == 1) {
        s.step = r.imodel(im::KKORAK);
        s.time = r.rmodel(rm::VVREME);
    }
    auto ints = [&](std::int32_t at, std::int64_t n) {
        const auto a = r.A.ints(at, n);
        return std::vector<int>(a.begin(), a.end());
    };
    auto doubles = [&](std::int32_t at, std::int64_t n) {
        if (at == 0)
            return std::vector<double>(static_cast<std::size_t>(n), 0.0);
        const auto a = r.A.reals(at, n);
        return std::vector<double>(a.begin(), a.end());
    };
    s.NEL = ints(in.LNEL, static_cast<std::int64_t>(s.NET) * (s.NP2DMX + 1));
    s.ID = ints(in.LID, 6LL * s.NP);
    s.CORD = doubles(in.LCORD, 3LL * s.NP);
    s.GNODE = doubles(irest == 1 ? r.imodel(im::LGNODE) : 0, 12LL * s.NP);
    s.FWALL = doubles(in.LFWALL, 3LL * s.NP);
    // The shear stresses of the last output step and the element pressures of the last table.
    s.V3AUX.assign(3 * s.NP, 0.0);
    for (const Lines& d : datasets(s.card->unv))
        if (d.size() > 2 && d[2] == " SHEAR STRESSES")
            for (std::size_t i = 9; i + 1 < d.size(); i += 2) {
                const int n = static_cast<int>(reals(d[i])[0]);
                const auto v = reals(d[i + 1]);
                for (int k = 0; k < 3; ++k)
                    s.V3AUX[3 * (n - 1) + k] = v[k];
            }
    const auto at = s.card->listing.rfind("   ELEMENT     PRESSURE");
    if (at != std::string::npos) {
        std::istringstream t(s.card->listing.substr(at));
        std::string line;
        std::getline(t, line);
        while (static_cast<int>(s.PRESE.size()) < s.NET && std::getline(t, line)) {
            for (char& ch : line)
                if (ch == 'D')
                    ch = 'E';
            const auto v = reals(line);
            if (v.size() >= 2)
                s.PRESE.push_back(v[1]);
        }
    }
    return s;
}

} // namespace vykf::testing_support
