#pragma once
// A small plane model built straight into the work array, the way the input phase leaves it: a strip
// of `nel` unit squares along x (bottom node i at (i, 0) is node 2i+1, top node 2i+2), temperature
// as the only unknown, the left end held at 0 and the right end at VALUE x f(t) with f(t) = t.
// With it comes a conduction element pass for the G2IMPL slot: edge conductances AKT around each
// element and, in transient runs, a lumped capacity CC per element node.
#include "fixtures/solver/scratch_dir.h"
#include "solver/base/layouts.h"
#include "solver/base/model_blocks.h"
#include "solver/base/reserv.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/element_dispatch.h"
#include "solver/control/nodal_startup.h"
#include "solver/control/time_loop.h"
#include "solver/elements/flow2d/flow2d_steps.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_unsym.h"
#include "solver/linalg/sparse_assembler.h"
#include "solver/step/step_data.h"
#include "tests/solver/text_files.h"

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

namespace vykf::test {

struct StripModel {
    int nel = 3;
    double value = 1.0; // right-end temperature per unit of f(t)
    int nstac = 1;      // 1 steady, 0 transient
    int maxit = 10;
    double epstr = 1e-6;
    double akt = 1.0, cc = 1.0;
    std::vector<int> nkorp{2, 3};
    std::vector<double> dt{0.1, 0.5};
    std::string heading = "STRIP MODEL";
    int np() const { return 2 * (nel + 1); }
};

// Reserves and fills the model blocks and arrays; returns the model end (odd) for TIMLOP.
inline std::int32_t build_strip(Run& run, const StripModel& m) {
    const int np = m.np(), net = m.nel, ndim = 4, nper = static_cast<int>(m.nkorp.size());
    const int numzad = 4, ntabft = 1, maxtft = 2;
    std::int32_t& L = run.LMAX;
    L = 1;
    std::int32_t lmoddir, lheadng, limodel, lrmodel;
    RESERV(run, lmoddir, L, 0, 1, run.NTOT, 56);
    L += 4;
    RESERV(run, lheadng, L, kHeadingLength, 1, run.NTOT, 56);
    RESERV(run, limodel, L, im::kWords, 1, run.NTOT, 56);
    RESERV(run, lrmodel, L, rm::kWords, 2, run.NTOT, 56);
    auto moddir = run.A.ints(lmoddir, 4);
    moddir[0] = im::kWords;
    moddir[1] = rm::kWords;
    moddir[2] = limodel;
    moddir[3] = lrmodel;
    CHTOHD(run.A.ints(lheadng, kHeadingLength), m.heading);

    std::array<std::int32_t, im::kWords> iv{};
    std::array<double, rm::kWords> rv{};
    auto I = [&](int w) -> std::int32_t& { return iv[static_cast<std::size_t>(w - 1)]; };
    auto res = [&](int w, std::int64_t n, int words) { RESERV(run, I(w), L, n, words, run.NTOT, 56); };
    res(im::LVREME, nper, 2);
    res(im::LNTABF, nper, 1);
    for (int p = 0; p < nper; ++p) {
        run.A.reals(I(im::LVREME), nper)[static_cast<std::size_t>(p)] = m.dt[static_cast<std::size_t>(p)];
        run.A.ints(I(im::LNTABF), nper)[static_cast<std::size_t>(p)] = m.nkorp[static_cast<std::size_t>(p)];
    }
    res(im::LID, 6 * np, 1);
    res(im::LCORD, 3 * np, 2);
    RESERV(run, run.LCODES, L, 6 * np, 1, run.NTOT, 56);
    auto id = run.A.ints(I(im::LID), 6 * np);
    auto cord = run.A.reals(I(im::LCORD), 3 * np);
    auto codes = run.A.ints(run.LCODES, 6 * np);
    int neq = 0;
    for (int n = 1; n <= np; ++n) {
        const int i = (n - 1) / 2;
        cord[static_cast<std::size_t>(3 * (n - 1))] = i;
        cord[static_cast<std::size_t>(3 * (n - 1) + 1)] = (n - 1) % 2;
        const bool end = i == 0 || i == m.nel;
        for (int d = 1; d <= 6; ++d) {
            const bool free = d == 5 && !end;
            codes[static_cast<std::size_t>(6 * (n - 1) + d - 1)] = free ? 0 : 1;
            id[static_cast<std::size_t>(6 * (n - 1) + d - 1)] = free ? ++neq : 0;
        }
    }
    res(im::LNEL, static_cast<std::int64_t>(net) * (ndim + 1), 1);
    auto nel = run.A.ints(I(im::LNEL), net * (ndim + 1));
    for (int e = 0; e < net; ++e) {
        const int row[4] = {2 * e + 1, 2 * e + 3, 2 * e + 4, 2 * e + 2};
        for (int k = 0; k < 4; ++k)
            nel[static_cast<std::size_t>(e * 5 + k)] = row[k];
    }
    res(im::LNZAD, 3 * numzad, 1);
    res(im::LZADVR, numzad, 2);
    auto nzad = run.A.ints(I(im::LNZAD), 3 * numzad);
    auto zadvr = run.A.reals(I(im::LZADVR), numzad);
    const int pnodes[4] = {1, 2, np - 1, np};
    for (int k = 0; k < 4; ++k) {
        nzad[static_cast<std::size_t>(3 * k)] = pnodes[k];
        nzad[static_cast<std::size_t>(3 * k + 1)] = 5;
        nzad[static_cast<std::size_t>(3 * k + 2)] = 1;
        zadvr[static_cast<std::size_t>(k)] = k < 2 ? 0.0 : m.value;
    }
    res(im::LTABF, 2 * ntabft * maxtft, 2);
    res(im::LITFMA, ntabft, 1);
    auto tabf = run.A.reals(I(im::LTABF), 4);
    tabf[0] = 0.0, tabf[1] = 0.0, tabf[2] = 100.0, tabf[3] = 100.0;
    run.A.ints(I(im::LITFMA), 1)[0] = 2;
    res(im::LNGPSI, 0, 1);
    res(im::LMAXA, neq + 1, 1);
    res(im::LMHT, neq + 1, 1);
    I(im::LIDVEL) = L;
    int nwk = 0;
    MAXATE(run.A.ints(I(im::LMAXA), neq + 1), run.A.ints(I(im::LMHT), neq + 1), id, nel, net, ndim, neq, nwk,
           6, ndim + 1, 56);
    res(im::LTT1, neq, 2);
    res(im::LTT10, neq, 2);
    res(im::LCCORD, 3 * np, 2);
    I(im::LSPAR1) = I(im::LAKc) = I(im::LIKc) = I(im::LROW) = L;
    res(im::LINDEL, np, 1);
    res(im::LFWALL, 2 * np, 2);
    res(im::LGNODE, 12 * np, 2);
    int kkorak = 0;
    double vvreme = 0;
    NODINI(run, cord, run.A.reals(I(im::LCCORD), 3 * np), nel, run.A.reals(I(im::LTT1), neq),
           run.A.ints(I(im::LINDEL), np), run.A.reals(I(im::LFWALL), 2 * np), net, np, neq, ndim, kkorak,
           vvreme, 2, run.A.reals(I(im::LGNODE), 12 * np), id);
    I(im::LMAX) = L;
    I(im::NTOT) = run.NTOT;
    I(im::MAXIT) = m.maxit;
    I(im::NETIP) = 2;
    I(im::IULAZ) = 57;
    I(im::IIZLAZ) = 56;
    I(im::NUMZAD) = numzad;
    I(im::NPT) = np;
    I(im::NDIM) = ndim;
    I(im::NEQF) = neq;
    I(im::NWKF) = nwk;
    I(im::NET) = net;
    I(im::NPER) = nper;
    I(im::NTABFT) = ntabft;
    I(im::NDES) = 3 * ndim + 4;
    I(im::IDPRIT) = 2;
    I(im::IFORM) = 1;
    I(im::NSTAC) = m.nstac;
    rv[rm::CC - 1] = m.cc;
    rv[rm::AKT - 1] = m.akt;
    rv[rm::EPSTR - 1] = m.epstr;
    SAVBLK(run.A.ints(limodel, im::kWords), run.A.reals(lrmodel, rm::kWords), iv, rv);
    run.NPER = nper;
    run.NKORP = m.nkorp;
    run.DT = m.dt;
    run.ILANG = 1;
    run.METOD = 1;
    return L | 1;
}

// The conduction pass: element matrix K + M/DT on the four temperatures, vector -K T - M/DT (T - T0).
inline void conduction_pass(Run& run, StepData& s) {
    Flow2DList a = make_flow2d_list(s);
    static const int edges[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (a.NBREL = 1; a.NBREL <= a.NET; ++a.NBREL) {
        const auto row = a.NEL.subspan(static_cast<std::size_t>(a.NBREL - 1) * (a.NDIM + 1), 4);
        double k[16] = {}, fe[4] = {}, t[4], t0[4];
        int lm[4];
        for (int i = 0; i < 4; ++i) {
            const int node = row[static_cast<std::size_t>(i)];
            lm[i] = a.ID[id_at(kTemperature, node)];
            t[i] = a.GNODE[gnode_at(kCurrent, kTemperature, node)];
            t0[i] = a.GNODE[gnode_at(kPrevious, kTemperature, node)];
        }
        for (const auto& e : edges) {
            const int i = e[0], j = e[1];
            k[i * 4 + i] += a.AKT, k[j * 4 + j] += a.AKT, k[i * 4 + j] -= a.AKT, k[j * 4 + i] -= a.AKT;
        }
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j)
                fe[i] -= k[j * 4 + i] * t[j];
        if (a.NSTAC == 0)
            for (int i = 0; i < 4; ++i) {
                k[i * 4 + i] += a.CC / a.DT;
                fe[i] -= a.CC / a.DT * (t[i] - t0[i]);
            }
        ADDSTF(run, a.SKYUP, a.RHS, a.SKYLO, k, fe, a.MAXA, lm, 4, 1);
    }
}

inline ElementPasses strip_passes() {
    ElementPasses p;
    p.G2IMPL = conduction_pass;
    return p;
}

using testing_support::count;

// Values that follow a console label (" STEP=", " TIME=", ...), in order.
inline std::vector<double> console_values(const std::string& console, const std::string& label) {
    std::vector<double> v;
    std::istringstream s(console);
    for (std::string l; std::getline(s, l);)
        if (l.rfind(" " + label, 0) == 0)
            v.push_back(std::stod(l.substr(label.size() + 1)));
    return v;
}

// Runs TIMLOP and returns how the run ended.
inline RunStop run_to_end(Run& run, std::int32_t lmax, const ElementPasses& passes) {
    try {
        TIMLOP(run, run.NKORP, run.DT, run.NPER, kLMODDIR, lmax, passes);
    } catch (const RunStop& s) {
        return s;
    }
    return RunStop(StopKind::Fatal, "TIMLOP returned");
}

// A run for the strip model in a scratch directory of its own (per-step files and the sparse scratch
// file go to the current one), with the listing and the universal file in memory.
struct StripRunTest : ::testing::Test {
    testing_support::ScratchDir scratch{"vykf_strip"};
    std::istringstream in;
    std::ostringstream console, err;
    vykf::Run run{400'000, in, console, err};
    void SetUp() override {
        run.units.open_memory(kListingUnit);
        run.units.open_memory(kUniversalUnit);
    }
    void TearDown() override { run.units.close_all(); }
    std::vector<double> console_values(const std::string& label) const {
        return test::console_values(console.str(), label);
    }
};

} // namespace vykf::test
