#include "solver/output/stream_function.h"

#include "solver/base/layouts.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/reserv.h"
#include "solver/base/run.h"
#include "solver/elements/library/solid_quad.h"
#include "solver/linalg/convergence.h"
#include "solver/linalg/skyline_profile.h"
#include "solver/linalg/skyline_sym.h"
#include "solver/linalg/sparse_assembler.h"
#include "solver/linalg/sparse_solver.h"
#include "solver/step/step_data.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace vykf {

namespace {
constexpr double kX2[2] = {0.5773502588272095, -0.5773502588272095};
constexpr double kW2[2] = {1.0, 1.0};
constexpr double kX3[3] = {-0.7745966911315918, 0.0, 0.7745966911315918};
constexpr double kW3[3] = {0.5555555820465088, 0.8888888955116272, 0.5555555820465088};
} // namespace

void STRNUM(std::span<std::int32_t> ISTR, int NP, int& NEQ, std::span<const std::int32_t> NEL, int NET,
            int NP2DMX) {
    std::vector<char> used(static_cast<std::size_t>(std::max(NP, 0)), NEL.empty() ? 1 : 0);
    const std::size_t stride = static_cast<std::size_t>(std::max(NP2DMX, 0)) + 1;
    for (int e = 0; e < NET && !NEL.empty(); ++e)
        for (int k = 0; k < std::clamp(NP2DMX, 0, 9); ++k) {
            const std::size_t at = static_cast<std::size_t>(e) * stride + static_cast<std::size_t>(k);
            const int node = at < NEL.size() ? NEL[at] : 0;
            if (node >= 1 && node <= NP)
                used[static_cast<std::size_t>(node - 1)] = 1;
        }
    int datum = NP - 1;
    while (datum > 0 && !used[static_cast<std::size_t>(datum)])
        --datum;
    for (int i = 0; i < NP; ++i) {
        ISTR[3 * i] = i == datum || !used[static_cast<std::size_t>(i)] ? 1 : 0;
        ISTR[3 * i + 1] = 1;
        ISTR[3 * i + 2] = 1;
    }
    NEQ = 0;
    for (int k = 0; k < 3 * NP; ++k)
        ISTR[k] = ISTR[k] == 0 ? ++NEQ : 0;
}

namespace {

// The work-array position after reserving n items of `words` words from lmax, as RESERV finds it.
std::int64_t after_block(std::int64_t lmax, std::int64_t n, int words) {
    return (lmax % 2 == 0 ? lmax + 1 : lmax) + n * words;
}

// The stream function does not fit the work array: the step goes on without it.
void leave_out(Run& run, int iout, std::int64_t need, std::int32_t NTOT) {
    const std::string line =
        "*** WARNING: NO MEMORY FOR THE STREAM FUNCTION: IT NEEDS " + std::to_string(need) +
        " WORDS OF THE WORK ARRAY, NTOT = " + std::to_string(NTOT) + "; IT IS NOT WRITTEN ON THIS STEP";
    run.out(kConsole).write("(1X,A)", line);
    if (run.units.is_open(iout))
        run.out(iout).write("(1X,A)", line);
}

// A block of the work array: where its first word goes, its items and the words of one item.
struct Block {
    std::int32_t& at;
    std::int64_t n;
    int words;
};

// Reserves the blocks one after another when all of them fit in NTOT; otherwise LMAX is put back to
// lmax0, the leave-out warning is written, and false is returned.
bool reserve_blocks(Run& run, std::int32_t& LMAX, std::int32_t lmax0, std::int32_t NTOT, int iout,
                    std::initializer_list<Block> blocks) {
    std::int64_t need = LMAX;
    for (const Block& b : blocks)
        need = after_block(need, b.n, b.words);
    if (need > NTOT) {
        LMAX = lmax0;
        leave_out(run, iout, need - lmax0, NTOT);
        return false;
    }
    for (const Block& b : blocks)
        RESERV(run, b.at, LMAX, b.n, b.words, NTOT, iout);
    return true;
}

// Hands the sparse assembler a set of its own for the stream-function solve and gives the step's
// pattern back afterwards, so that the flow keeps its pattern and the kept solver its analysis.
class OwnSparseSet {
public:
    explicit OwnSparseSet(Run& run) : run_(run), kept_(std::move(run.sparse_assembly)) {
        run_.sparse_assembly.reset();
    }
    ~OwnSparseSet() { run_.sparse_assembly = std::move(kept_); }
    OwnSparseSet(const OwnSparseSet&) = delete;
    OwnSparseSet& operator=(const OwnSparseSet&) = delete;

private:
    Run& run_;
    std::shared_ptr<SparseAssembly> kept_;
};

// Element e of the stream-function system: Ke (nd x nd, column by column) into SKE, Re into re and
// the equation numbers into lm.
void stream_element(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> ISTR,
                    std::span<const double> CCORD, std::span<const std::int32_t> NEL, std::span<double> SKE,
                    int NP2DMX, int nd, int INDAX, int e, double re[27], int lm[27]) {
    const int n = std::clamp(NP2DMX, 1, 9);
    const bool four = NP2DMX == 4;
    const int ng = four ? 2 : 3;
    const double* xg = four ? kX2 : kX3;
    const double* wg = four ? kW2 : kW3;
    double x[9], y[9], f[27];
    SolidQuadPoint pt;
    const std::int32_t* rec = NEL.data() + static_cast<std::size_t>(e - 1) * (NP2DMX + 1);
    for (int k = 0; k < n; ++k) {
        const int node = rec[k];
        x[k] = CCORD[3 * (node - 1)];
        y[k] = CCORD[3 * (node - 1) + 1];
        for (int d = 0; d < 3; ++d)
            lm[3 * k + d] = ISTR[3 * (node - 1) + d];
    }
    std::fill(SKE.begin(), SKE.begin() + static_cast<std::size_t>(nd) * nd, 0.0);
    for (int i = 0; i < ng; ++i)
        for (int j = 0; j < ng; ++j) {
            SFQSOL(run, xg[i], xg[j], std::span<const double>(x, n), std::span<const double>(y, n), n, e, pt);
            // Ke += w S^T diag(0.5, 0.5) S over the nonzero columns of S.
            const double w = wg[i] * wg[j] * pt.DET * 0.5;
            for (int b = 0; b < nd; ++b) {
                const double s0 = pt.P[0][b], s1 = pt.P[1][b];
                if (s0 == 0.0 && s1 == 0.0)
                    continue;
                double* col = SKE.data() + static_cast<std::size_t>(b) * nd;
                for (int a = 0; a < nd; ++a)
                    col[a] += w * (pt.P[0][a] * s0 + pt.P[1][a] * s1);
            }
        }
    for (int k = 0; k < n; ++k) {
        const int node = rec[k];
        const double scale = INDAX == 1 ? x[k] : 1.0;
        f[3 * k] = 0.0;
        f[3 * k + 1] = GNODE[gnode_at(kCurrent, kVy, node)] * scale;
        f[3 * k + 2] = -GNODE[gnode_at(kCurrent, kVx, node)] * scale;
    }
    for (int a = 0; a < nd; ++a) {
        double s = 0.0;
        for (int b = 0; b < nd; ++b)
            s += SKE[static_cast<std::size_t>(b) * nd + a] * f[b];
        re[a] = -s;
    }
}

// The console lines of the solve: "ITER_S= " 0 and the convergence test of the three variables.
void stream_iteration_lines(Run& run, std::span<double> SOL, std::span<const std::int32_t> ISTR, int NP) {
    run.out(kConsole).list("ITER_S= ", 0);
    int iconv = 0;
    for (int kind = 1; kind <= 3; ++kind)
        CONVCK(run, SOL, SOL, iconv, kind, ISTR, 0, NP, 0.01, 1, 3);
}

// The stream-function system on the sparse path: assembled by the sparse assembler in a set of its
// own and solved by a solver instance of its own, so that no skyline is needed.
void stream_sparse(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> ISTR,
                   std::span<const double> CCORD, std::span<const std::int32_t> NEL, std::span<double> SOL,
                   std::span<double> RHS, std::span<double> SKE, int NP, int NET, int NP2DMX, int nd, int NEQ,
                   int INDAX) {
    CLEAR(RHS, NEQ);
    {
        OwnSparseSet own(run);
        sparse_init(run, 0);
        double re[27];
        int lm[27];
        for (int e = 1; e <= NET; ++e) {
            stream_element(run, GNODE, ISTR, CCORD, NEL, SKE, NP2DMX, nd, INDAX, e, re, lm);
            sparse_add_element(run, nd, std::span<const int>(lm, nd),
                               SKE.first(static_cast<std::size_t>(nd) * nd));
            for (int a = 0; a < nd; ++a)
                if (lm[a] > 0)
                    RHS[lm[a] - 1] += re[a];
        }
        sparse_solve(run, RHS, NEQ);
    }
    JEDNA1(SOL, RHS, NEQ);
    stream_iteration_lines(run, SOL, ISTR, NP);
}

} // namespace

void STRM2D(Run& run, std::span<double> GNODE, std::span<const double> CCORD,
            std::span<const std::int32_t> NEL, int NP2DMX, int NET, std::int32_t& LMAX, int NP,
            std::int32_t NTOT, std::string_view heading, int step, double time, int INDSC, int INDAX) {
    run.INDFOR = 2;
    run.IDEBUG = 0;
    if (NP < 1)
        return;
    const std::int32_t lmax0 = LMAX;
    const int iout = run.imodel(im::IIZLAZ) > 0 ? run.imodel(im::IIZLAZ) : 56;
    // Where the blocks do not fit, the stream function is left out and the step's other results are
    // written; the blocks' sizes are checked before each group is reserved.
    const bool sparse = run.ISPARS == 1;
    std::int32_t listr = 0, lmht = 0, lmaxa = 0, lpack = 0, lske = 0, lsky = 0, lrhs = 0, lsol = 0;
    if (!reserve_blocks(run, LMAX, lmax0, NTOT, iout, {{listr, 3LL * NP, 1}}))
        return;
    const std::span<std::int32_t> istr = run.A.ints(listr, 3LL * NP);
    int neq = 0;
    STRNUM(istr, NP, neq, NEL, NET, NP2DMX);
    const int nnode = std::clamp(NP2DMX, 1, 9);
    const int nd = 3 * nnode;
    const std::int64_t nske = static_cast<std::int64_t>(nd) * nd;
    if (sparse) {
        if (!reserve_blocks(run, LMAX, lmax0, NTOT, iout, {{lske, nske, 2}, {lrhs, neq, 2}, {lsol, neq, 2}}))
            return;
        CLEARW(run.A.words(lske, LMAX - lske), LMAX - lske);
        stream_sparse(run, GNODE, istr, CCORD, NEL, run.A.reals(lsol, neq), run.A.reals(lrhs, neq),
                      run.A.reals(lske, nske), NP, NET, NP2DMX, nd, neq, INDAX);
        STRUNV(run, GNODE, istr, run.A.reals(lsol, neq), 59, heading, step, time, NP, INDSC);
        LMAX = lmax0;
        return;
    }
    if (!reserve_blocks(run, LMAX, lmax0, NTOT, iout, {{lmht, neq + 1, 1}, {lmaxa, neq + 1, 1}}))
        return;
    const std::span<std::int32_t> mht = run.A.ints(lmht, neq + 1);
    const std::span<std::int32_t> maxa = run.A.ints(lmaxa, neq + 1);
    int nwk = 0;
    COLHTS(maxa, mht, istr, NEL, NET, NP2DMX, neq, nwk, 3);
    // The packed size is formed in single precision and truncated.
    const auto npack = static_cast<std::int64_t>(0.5f * static_cast<float>(nd) * static_cast<float>(nd + 1));
    if (!reserve_blocks(run, LMAX, lmax0, NTOT, iout,
                        {{lpack, npack, 2}, {lske, nske, 2}, {lsky, nwk, 2}, {lrhs, neq, 2}, {lsol, neq, 2}}))
        return;
    CLEARW(run.A.words(lpack, LMAX - lpack), LMAX - lpack);
    STRSOL(run, GNODE, istr, CCORD, NEL, maxa, run.A.reals(lsol, neq), run.A.reals(lsky, nwk),
           run.A.reals(lpack, npack), run.A.reals(lrhs, neq), run.A.reals(lske, nske), NP, NET, NP2DMX, nd,
           neq, nwk, INDAX);
    STRUNV(run, GNODE, istr, run.A.reals(lsol, neq), 59, heading, step, time, NP, INDSC);
    LMAX = lmax0;
}

void STRSOL(Run& run, std::span<const double> GNODE, std::span<const std::int32_t> ISTR,
            std::span<const double> CCORD, std::span<const std::int32_t> NEL,
            std::span<const std::int32_t> MAXA, std::span<double> SOL, std::span<double> SKY,
            std::span<double> PACKED, std::span<double> RHS, std::span<double> SKE, int NP, int NET,
            int NP2DMX, int NDES, int NEQ, int NWK, int INDAX) {
    CLEAR(RHS, NEQ);
    CLEAR(SKY, NWK);
    const int nd = NDES;
    double re[27];
    int lm[27];
    for (int e = 1; e <= NET; ++e) {
        stream_element(run, GNODE, ISTR, CCORD, NEL, SKE, NP2DMX, nd, INDAX, e, re, lm);
        PACKUT(SKE, PACKED, nd);
        ADDSKY(SKY, MAXA, RHS, PACKED, std::span<const double>(re, nd), std::span<const int>(lm, nd), nd, 1);
    }
    if (NEQ > 0) {
        SKYSYM(run, SKY, RHS, MAXA, NEQ, NWK, 1);
        SKYSYM(run, SKY, RHS, MAXA, NEQ, NWK, 2);
    }
    JEDNA1(SOL, RHS, NEQ);
    stream_iteration_lines(run, SOL, ISTR, NP);
}

void STRUNV(Run& run, std::span<double> GNODE, std::span<const std::int32_t> ISTR,
            std::span<const double> SOL, int IUNV, std::string_view heading, int step, double time, int NP,
            int INDSC) {
    for (int i = 0; i < NP; ++i) {
        const int eq = ISTR[3 * i];
        GNODE[gnode_at(kCurrent, kPotential, i + 1)] = eq > 0 ? SOL[eq - 1] : 0.0;
    }
    if (INDSC != 0)
        return;
    FortranWriter& u = run.out(IUNV);
    std::string head(heading.substr(0, std::min<std::size_t>(80, heading.size())));
    head.resize(80, ' ');
    u.write("(I6)", -1);
    u.write("(I6)", 55);
    u.write("(A80)", head);
    u.write("(A)", " NODAL STREAMLINES");
    u.write("(A)", " DATE");
    u.write("(A)", " EMPTY");
    u.write("(' LOAD CASE',I10)", step);
    u.write("(6I10)", 2, 1, 1, 35, 2, 1);
    u.write("(6I10)", 1, 1, step, step);
    u.write("(1PE13.5)", time);
    for (int i = 0; i < NP; ++i) {
        u.write("(6I10)", i + 1);
        u.write("(1PE13.5)", GNODE[gnode_at(kCurrent, kPotential, i + 1)]);
    }
    u.write("(I6)", -1);
}

void STRM2D_step(Run& run, StepData& s) {
    std::int32_t lmax = s.LFREE_skyline;
    STRM2D(run, s.GNODE, s.CCORD, s.NEL, s.NDIM, s.NET, lmax, s.NP, s.NTOT, s.heading, s.KKORAK, s.VVREME,
           run.INDSC, s.INDAX);
}

} // namespace vykf
