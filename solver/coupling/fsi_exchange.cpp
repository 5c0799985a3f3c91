#include "solver/coupling/fsi_exchange.h"

#include "solver/base/layouts.h"
#include "solver/base/reserv.h"
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/base/scratch_files.h"
#include "solver/step/step_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <sstream>

namespace vykf {

namespace {

constexpr int kZfluidUnit = 61;

std::size_t at3(int node, int k) {
    return static_cast<std::size_t>(node - 1) * 3 + static_cast<std::size_t>(k - 1);
}

void check_node(const std::string& path, int n, int NP) {
    if (n < 1 || n > NP)
        stop_run("*** THE INTERFACE PAIR FOR \"" + path + "\" NAMES NODE " + std::to_string(n) +
                 ", NOT A NODE OF THE MODEL (1 TO " + std::to_string(NP) + ")");
}

void open_zfluid(Run& run, const std::string& path, FileStatus status, FileAction action) {
    std::string error;
    if (!run.units.open(kZfluidUnit, path, OpenSpec{status, action, 0}, &error))
        stop_file(path, "CANNOT BE OPENED: " + error);
}

// Fortran D13.5 fields read back: the exponent letter D is taken as E.
double read_d(const std::string& line, std::size_t from, std::size_t width, const std::string& path) {
    std::string f = line.size() > from ? line.substr(from, width) : std::string();
    for (char& c : f)
        if (c == 'D' || c == 'd')
            c = 'E';
    std::istringstream is(f);
    double v = 0;
    if (!(is >> v))
        stop_file(path, "HAS A SHORT OR UNREADABLE RECORD: " + line);
    return v;
}

} // namespace

double pack_pair(InterfacePair p) {
    unsigned char b[8];
    std::memcpy(b, &p.field1, 4);
    std::memcpy(b + 4, &p.field2, 4);
    double d;
    std::memcpy(&d, b, 8);
    return d;
}

InterfacePair unpack_pair(double item) {
    unsigned char b[8];
    std::memcpy(b, &item, 8);
    InterfacePair p;
    std::memcpy(&p.field1, b, 4);
    std::memcpy(&p.field2, b + 4, 4);
    return p;
}

std::vector<InterfacePair> read_pairs(Run& run, int NFSPAR) {
    const int unit = run.FSI.IUFSP;
    if (NFSPAR < 1)
        return {};
    if (unit <= 0 || !run.units.is_open(unit))
        stop_run("*** THE PAIR FILE \"ZIVYKI\" OF THE FLUID-STRUCTURE EXCHANGE IS NOT OPEN (UNIT " +
                 std::to_string(unit) + ")");
    std::vector<double> items(static_cast<std::size_t>(NFSPAR));
    run.units.rewind(unit);
    READD(run, items, NFSPAR, unit);
    std::vector<InterfacePair> pairs;
    pairs.reserve(items.size());
    for (double d : items)
        pairs.push_back(unpack_pair(d));
    return pairs;
}

void ZFLOUT(Run& run, std::span<const InterfacePair> pairs, std::span<const double> FWALL, int NP, int NETIP,
            const std::string& path) {
    for (const InterfacePair& p : pairs)
        check_node(path, p.field2, std::min<int>(NP, static_cast<int>(FWALL.size() / std::max(NETIP, 1))));
    open_zfluid(run, path, FileStatus::Replace, FileAction::Write);
    FortranWriter& out = run.out(kZfluidUnit);
    out.write("(I5)", static_cast<int>(pairs.size()));
    for (const InterfacePair& p : pairs) {
        double f[3] = {0.0, 0.0, 0.0};
        for (int k = 0; k < std::min(NETIP, 3); ++k)
            f[k] = FWALL[static_cast<std::size_t>(p.field2 - 1) * NETIP + k];
        out.write("(I5,3D13.5)", p.field1, f[0], f[1], f[2]);
    }
    run.units.close(kZfluidUnit);
}

void ZFLWRT(Run& run, std::span<const double> FWALL, int NP, int NETIP, std::int32_t& LMAX, std::int32_t NTOT,
            int IIZLAZ, const std::string& path) {
    const int n = run.NFSPAR;
    std::int32_t lpair = 0;
    RESERV(run, lpair, LMAX, 2LL * std::max(n, 0), 1, NTOT, IIZLAZ);
    const std::vector<InterfacePair> pairs = read_pairs(run, n);
    ZFLOUT(run, pairs, FWALL, NP, NETIP, path);
}

void ZFLAVG(Run& run, std::span<const InterfacePair> pairs, std::span<const double> FWALL, int NP, int NETIP,
            const std::string& path) {
    for (const InterfacePair& p : pairs)
        check_node(path, p.field2, std::min<int>(NP, static_cast<int>(FWALL.size() / std::max(NETIP, 1))));
    open_zfluid(run, path, FileStatus::Old, FileAction::Read);
    std::string line;
    if (!run.units.read_line(kZfluidUnit, line))
        stop_file(path, "IS EMPTY");
    std::vector<std::array<double, 3>> read(pairs.size());
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        if (!run.units.read_line(kZfluidUnit, line))
            stop_file(path, "HAS " + std::to_string(p) + " FORCE RECORDS, " + std::to_string(pairs.size()) +
                                " ARE NEEDED");
        for (std::size_t k = 0; k < 3; ++k)
            read[p][k] = read_d(line, 5 + 13 * k, 13, path);
    }
    run.units.close(kZfluidUnit);
    open_zfluid(run, path, FileStatus::Replace, FileAction::Write);
    FortranWriter& out = run.out(kZfluidUnit);
    out.write("(I5)", static_cast<int>(pairs.size()));
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        double f[3] = {0.0, 0.0, 0.0};
        for (int k = 0; k < std::min(NETIP, 3); ++k)
            f[k] = 0.5 * (FWALL[static_cast<std::size_t>(pairs[p].field2 - 1) * NETIP + k] + read[p][k]);
        out.write("(I5,3D13.5)", pairs[p].field1, f[0], f[1], f[2]);
    }
    run.units.close(kZfluidUnit);
}

void FSIMOV(std::span<const InterfacePair> pairs, std::span<double> GNODE, std::span<const std::int32_t> IDS,
            std::span<const double> VEL, std::span<const double> DISP, std::span<double> CCORD,
            std::span<const double> CORD, int NS, int NETIP, int NSTAC) {
    const int NP = static_cast<int>(std::min(CCORD.size(), CORD.size()) / 3);
    for (std::size_t p = 1; p <= pairs.size(); ++p) {
        const int n = pairs[p - 1].field2, u = pairs[p - 1].field1;
        check_node("ZIVYKI", n, NP);
        if (u < 1 || u > NS)
            stop_run("*** INTERFACE PAIR " + std::to_string(p) + " OF \"ZIVYKI\" NAMES STRUCTURE NODE " +
                     std::to_string(u) + ", OUTSIDE 1 TO NS = " + std::to_string(NS));
        for (int k = 1; k <= std::min(NETIP, 3); ++k) {
            const int e = IDS[static_cast<std::size_t>(k - 1) * NS + u - 1];
            if (e < 0 || static_cast<std::size_t>(e) > std::min(VEL.size(), DISP.size()))
                stop_run("*** THE STRUCTURE EQUATION NUMBER " + std::to_string(e) +
                         " IS OUTSIDE ITS SOLUTION VECTOR");
            const double d = e > 0 ? DISP[e - 1] : 0.0;
            CCORD[at3(n, k)] = CORD[at3(n, k)] + d;
            if (NSTAC == 0)
                GNODE[gnode_at(kCurrent, k, n)] = e > 0 ? VEL[e - 1] : 0.0;
        }
    }
}

void FSIRED(Run& run, std::int32_t& LMAX, std::int32_t NTOT, int IIZLAZ, std::span<double> GNODE, int NETIP,
            int NSTAC, std::span<double> CCORD, std::span<const double> CORD, int NP) {
    const std::int64_t n = std::max(run.NFSPAR, 0);
    const std::int64_t NS = std::max(run.FSI.NS, 0), NU = std::max(run.FSI.NU, 0);
    std::int32_t lpair = 0, l9 = 0, l6 = 0, l3 = 0, lvel = 0, ldisp = 0, lids = 0, lxs = 0;
    RESERV(run, lpair, LMAX, 2 * n, 1, NTOT, IIZLAZ);
    RESERV(run, l9, LMAX, 9 * n, 1, NTOT, IIZLAZ);
    RESERV(run, l6, LMAX, 6 * n, 1, NTOT, IIZLAZ);
    RESERV(run, l3, LMAX, 3LL * NP, 1, NTOT, IIZLAZ);
    RESERV(run, lvel, LMAX, NU, 2, NTOT, IIZLAZ);
    RESERV(run, ldisp, LMAX, NU, 2, NTOT, IIZLAZ);
    RESERV(run, lids, LMAX, 6 * NS, 1, NTOT, IIZLAZ);
    RESERV(run, lxs, LMAX, 3 * NS, 2, NTOT, IIZLAZ);
    std::span<double> vel = NU > 0 ? run.A.reals(lvel, NU) : std::span<double>();
    std::span<double> disp = NU > 0 ? run.A.reals(ldisp, NU) : std::span<double>();
    std::fill(vel.begin(), vel.end(), 0.0);
    std::fill(disp.begin(), disp.end(), 0.0);
    const std::vector<InterfacePair> pairs = read_pairs(run, run.NFSPAR);

    auto entry = [&](int j) { return structure_directory_entry(run, j, NTOT); };
    ScratchIO& sc = run.scratch;
    std::span<double> xs = NS > 0 ? run.A.reals(lxs, 3 * NS) : std::span<double>();
    std::span<std::int32_t> ids = NS > 0 ? run.A.ints(lids, 6 * NS) : std::span<std::int32_t>();
    sc.irec = entry(1) - 1;
    READDD(run, xs, 3 * NS, sc.unit, sc.irec, sc.lrec);
    IREADD(run, ids, 6 * NS, sc.unit, sc.irec, sc.lrec);
    if (const std::int32_t e = entry(55); e > 1) {
        sc.irec = e - 1;
        READDD(run, vel, NU, sc.unit, sc.irec, sc.lrec);
    }
    const std::int32_t ed = run.FSI.IFLAG == 0 ? entry(87) : NSTAC == 0 ? entry(59) : entry(52);
    if (ed > 1) {
        sc.irec = ed - 1;
        READDD(run, disp, NU, sc.unit, sc.irec, sc.lrec);
    }
    FSIMOV(pairs, GNODE, ids, vel, disp, CCORD, CORD, static_cast<int>(NS), NETIP, NSTAC);
}

std::int32_t structure_directory_entry(Run& run, int j, std::int32_t NTOT) {
    const std::int64_t pos = static_cast<std::int64_t>(j) * run.FSI.LDIR;
    if (run.FSI.LDIR <= 0 || pos > NTOT)
        stop_run("*** THE RECORD DIRECTORY OF THE STRUCTURE FILE IS NOT SET (LDIR = " +
                 std::to_string(run.FSI.LDIR) + ")");
    return run.A.ints(static_cast<std::int32_t>(pos), 1)[0];
}

void FSIRED_step(Run& run, StepData& s) {
    std::int32_t lmax = s.LMAX_step;
    FSIRED(run, lmax, s.NTOT, s.IIZLAZ, s.GNODE, s.NETIP, s.NSTAC, s.CCORD, s.CORD, s.NP);
}

void ZFLWRT_step(Run& run, StepData& s) {
    std::int32_t lmax = s.LMAX_step;
    ZFLWRT(run, s.FWALL, s.NP, s.NETIP, lmax, s.NTOT, s.IIZLAZ);
}

} // namespace vykf
