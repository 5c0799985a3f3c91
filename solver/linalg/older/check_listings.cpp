#include "solver/linalg/older/check_listings.h"

#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/linalg/older/dump_files.h"

#include <string>

namespace vykf {

namespace {

void need(bool ok, const char* routine, const std::string& what) {
    if (!ok)
        stop_run(std::string(routine) + ": " + what);
}

} // namespace

void CHKNOD(Run& run, int IUNIT, std::span<const double> CORD, std::span<const std::int32_t> CODES, int NP) {
    const std::size_t np = NP > 0 ? static_cast<std::size_t>(NP) : 0;
    need(CORD.size() >= 3 * np && CODES.size() >= 6 * np, "CHKNOD",
         "the coordinate and code tables are shorter than " + std::to_string(NP) + " nodes");
    dump::open_unit(run, IUNIT, "CHECK", FileAction::Write, "CHKNOD");
    FortranWriter& out = run.out(IUNIT);
    for (std::size_t n = 0; n < np; ++n) {
        std::int32_t c[6];
        for (std::size_t k = 0; k < 6; ++k)
            c[k] = CODES[k * np + n];
        out.write("(I5,1X,6I5,3F10.3)", static_cast<std::int32_t>(n + 1), std::span<const std::int32_t>(c),
                  CORD[n], CORD[np + n], CORD[2 * np + n]);
    }
    run.units.close(IUNIT);
}

void CHKELM(Run& run, int IUNIT, std::span<const double> REALS, std::span<const std::int32_t> INTS,
            int COUNT) {
    const std::size_t count = COUNT > 0 ? static_cast<std::size_t>(COUNT) : 0;
    need(REALS.size() >= 3 * count && INTS.size() >= 6 * count, "CHKELM",
         "the record tables are shorter than " + std::to_string(COUNT) + " records");
    dump::open_unit(run, IUNIT, "CHECKF", FileAction::Write, "CHKELM");
    FortranWriter& out = run.out(IUNIT);
    for (std::size_t r = 0; r < count; ++r)
        out.write("(I5,1X,5I5,3F10.3)", static_cast<std::int32_t>(r + 1), INTS.subspan(6 * r, 5),
                  REALS.subspan(3 * r, 3));
    run.units.close(IUNIT);
}

void HDRFLD(std::span<const std::int32_t> RECORD, std::int32_t& W3, std::int32_t& W4, std::int32_t& W30) {
    need(RECORD.size() >= 30, "HDRFLD",
         "an interface record of " + std::to_string(RECORD.size()) + " words has no word 30");
    W3 = RECORD[2];
    W4 = RECORD[3];
    W30 = RECORD[29];
}

} // namespace vykf
