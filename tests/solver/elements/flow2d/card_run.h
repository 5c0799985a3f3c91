#pragma once
// Whole runs of the solver on a card file, in process and in a scratch directory of their own: the
// stop, the console, the listing and the universal file, and the nodal values read from the run's
// work array after the end of the run.
#include "fixtures/solver/scratch_dir.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/mainfl.h"
#include "tests/solver/text_files.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vykf::testing_support {

// The text of the card file `name` of tests/data/flow2d.
inline std::string flow2d_cards(const std::string& name) {
    return read_file(std::filesystem::path(TEST_DATA_DIR) / "flow2d" / (name + ".dat"));
}

struct CardRun {
    std::istringstream in;
    std::ostringstream out, err;
    std::unique_ptr<Run> run;
    StopKind kind = StopKind::Fatal;
    std::string message, listing, unv;
    int NP = 0;
    std::vector<double> G, X; // GNODE (12 words a node) and the coordinates (3 a node) at the end
    double g(int level, int dof, int node) const { return G[((node - 1) * 6 + dof - 1) * 2 + level - 1]; }
    double x(int node) const { return X[3 * (node - 1)]; }
    double y(int node) const { return X[3 * (node - 1) + 1]; }
};

// Runs the card text `cards`, written as run.dat, through `body` (MAINFL when empty) on a work array
// of ntot words; the listing is run.lst, the universal file run.unv.
inline std::unique_ptr<CardRun> run_card_text(const std::string& cards,
                                              const std::function<void(Run&)>& body = {},
                                              std::int32_t ntot = kNTOT) {
    auto s = std::make_unique<CardRun>();
    ScratchDir dir("vykf_flow2d");
    std::ofstream("run.dat") << cards;
    s->in.str("run.dat\nrun.lst\nrun.unv\n");
    s->run = std::make_unique<Run>(ntot, s->in, s->out, s->err);
    try {
        if (body)
            body(*s->run);
        else
            MAINFL(*s->run);
    } catch (const RunStop& stop) {
        s->kind = stop.kind();
        s->message = stop.message();
    }
    s->run->units.close_all();
    s->listing = read_file("run.lst");
    s->unv = read_file("run.unv");
    Run& r = *s->run;
    s->NP = r.imodel(im::NPT);
    if (s->NP > 0 && r.imodel(im::LGNODE) > 0) {
        const auto g = r.A.reals(r.imodel(im::LGNODE), 12LL * s->NP);
        const auto x = r.A.reals(r.imodel(im::LCORD), 3LL * s->NP);
        s->G.assign(g.begin(), g.end());
        s->X.assign(x.begin(), x.end());
    }
    return s;
}

} // namespace vykf::testing_support
