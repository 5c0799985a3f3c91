#include "solver/linalg/older/state_dump.h"

#include "solver/base/card_decoder.h"
#include "solver/base/model_blocks.h"
#include "solver/base/numeric_utils.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"
#include "solver/linalg/older/dump_files.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace vykf {

namespace {

constexpr const char* kDataFile = "DATA.FLU";
constexpr const char* kVectorFile = "VECTOR.FLU";

// The names of the integer and real words, as the dump writes them.
constexpr std::array<std::string_view, 42> kIntNames = {
    "LVREME", "LNTABF", "LID",   "LCORD",  "LNEL",  "LNZAD",  "LZADVR", "LTABF",  "LITFMA",
    "LNGPSI", "LMAXA",  "LMHT",  "LTT1",   "LTT10", "LCCORD", "LSPAR1", "LAKc",   "LIKc",
    "LROW",   "LINDEL", "LMAX",  "NTOT",   "MAXIT", "NETIP",  "IULAZ",  "IIZLAZ", "INDAMI",
    "NUMZAD", "NPT",    "NDIM",  "MAXSIL", "NEQF",  "NWKF",   "NET",    "NPER",   "NTABFT",
    "NDES",   "IDPRIT", "IFORM", "NSTAC",  "INDAX", "KKORAK"};
constexpr std::array<std::string_view, 11> kRealNames = {"GUSM",  "CC",  "AKT", "EPSTR",  "AMI",   "BETA",
                                                         "TETAO", "FB2", "FB3", "PENALT", "VVREME"};

void check(Run& run, const ModelState& s, const char* routine) {
    auto fail = [&](const std::string& why) { stop_run(std::string(routine) + ": " + why); };
    if (s.HEADNG.size() < kHeadingLength)
        fail("the heading block holds " + std::to_string(s.HEADNG.size()) + " words, not 80");
    if (s.NINT < 0 || static_cast<std::size_t>(s.NINT) > s.IMODEL.size())
        fail(std::to_string(s.NINT) + " integer words asked of a block of " +
             std::to_string(s.IMODEL.size()));
    if (s.NREAL < 0 || static_cast<std::size_t>(s.NREAL) > s.RMODEL.size())
        fail(std::to_string(s.NREAL) + " real words asked of a block of " + std::to_string(s.RMODEL.size()));
    if (s.NA < 0 || 2 * s.NA > run.NTOT)
        fail(std::to_string(s.NA) + " double values asked of a work array of " + std::to_string(run.NTOT) +
             " words");
}

std::span<double> values(Run& run, const ModelState& s) {
    return s.NA > 0 ? run.A.reals(1, s.NA) : std::span<double>();
}

// The name of word k (from 0) as the table's six-character entry holds it: left-justified, blank-filled;
// a word beyond the table has a blank name.
template <std::size_t N> std::string name_of(const std::array<std::string_view, N>& names, int k) {
    std::string name(static_cast<std::size_t>(k) < N ? names[static_cast<std::size_t>(k)]
                                                     : std::string_view());
    name.resize(6, ' ');
    return name;
}

// The next line of the state file, as a card image that names the file and the line in messages.
Card next_card(Run& run, int unit, const std::string& what) {
    std::string line;
    if (!run.units.read_line(unit, line))
        stop_run(std::string("DMPRED: \"") + run.units.path(unit) + "\" ends before " + what);
    return Card(line, run.units.path(unit), run.units.lines_read(unit));
}

} // namespace

void DMPSAV(Run& run, const ModelState& state, int IU1, int IU2) {
    check(run, state, "DMPSAV");
    dump::open_unit(run, IU1, kDataFile, FileAction::ReadWrite, "DMPSAV");
    dump::open_unit(run, IU2, kVectorFile, FileAction::ReadWrite, "DMPSAV");
    std::string heading;
    HDTOCH(state.HEADNG, heading);
    FortranWriter& out = run.out(IU1);
    out.write("(A80)", heading.substr(0, kHeadingLength));
    for (int k = 0; k < state.NINT; ++k)
        out.write("(A6,A1,I10)", name_of(kIntNames, k), "=", state.IMODEL[static_cast<std::size_t>(k)]);
    for (int k = 0; k < state.NREAL; ++k)
        out.write("(A6,A1,D13.5)", name_of(kRealNames, k), "=", state.RMODEL[static_cast<std::size_t>(k)]);
    run.units.out(IU1).flush();
    WRITED(run, values(run, state), state.NA, IU2);
    run.units.out(IU2).flush();
    run.units.rewind(IU1);
    run.units.rewind(IU2);
}

void DMPRED(Run& run, const ModelState& state, int IU1, int IU2) {
    check(run, state, "DMPRED");
    for (auto [unit, name] : {std::pair{IU1, kDataFile}, std::pair{IU2, kVectorFile}}) {
        if (run.units.is_open(unit))
            run.units.rewind(unit);
        else
            dump::open_unit(run, unit, name, FileAction::Read, "DMPRED");
    }
    std::string heading;
    read_fixed(next_card(run, IU1, "the heading"), "(A80)", heading);
    CHTOHD(state.HEADNG, heading);
    for (int k = 0; k < state.NINT; ++k) {
        std::string label;
        read_fixed(next_card(run, IU1, "integer word " + std::to_string(k + 1)), "(A7,I10)", label,
                   state.IMODEL[static_cast<std::size_t>(k)]);
    }
    for (int k = 0; k < state.NREAL; ++k) {
        std::string label;
        read_fixed(next_card(run, IU1, "real word " + std::to_string(k + 1)), "(A7,D13.5)", label,
                   state.RMODEL[static_cast<std::size_t>(k)]);
    }
    READD(run, values(run, state), state.NA, IU2);
    run.units.close(IU1, CloseStatus::Keep);
    run.units.close(IU2, CloseStatus::Keep);
}

void DMPCLR(Run& run, const ModelState& state) {
    check(run, state, "DMPCLR");
    CHTOHD(state.HEADNG, "");
    for (int k = 0; k < state.NINT; ++k)
        state.IMODEL[static_cast<std::size_t>(k)] = 0;
    for (int k = 0; k < state.NREAL; ++k)
        state.RMODEL[static_cast<std::size_t>(k)] = 0.0;
    CLEAR(run, values(run, state), state.NA);
}

} // namespace vykf
