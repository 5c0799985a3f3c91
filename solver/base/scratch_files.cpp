#include "solver/base/scratch_files.h"

#include "solver/base/run_stop.h"
#include "solver/base/trace.h"

#include <algorithm>
#include <string>

namespace vykf {

void WRITED(Run& run, std::span<const double> A, std::int64_t N, int NUNIT) {
    trace(run, " WRITED");
    std::int64_t first = 0;
    do {
        std::int64_t n = std::clamp<std::int64_t>(N - first, 0, kScratchRecordValues);
        run.units.write_record(NUNIT, A.data() + first, static_cast<std::size_t>(n) * sizeof(double));
        first += kScratchRecordValues;
    } while (first < N);
}

void READD(Run& run, std::span<double> A, std::int64_t N, int NUNIT) {
    trace(run, " READD");
    std::int64_t first = 0;
    do {
        std::int64_t n = std::clamp<std::int64_t>(N - first, 0, kScratchRecordValues);
        std::size_t want = static_cast<std::size_t>(n) * sizeof(double);
        std::size_t got = run.units.read_record(NUNIT, A.data() + first, want);
        if (got != want)
            stop_run("short record reading unit " + std::to_string(NUNIT) + " \"" + run.units.path(NUNIT) +
                     "\": " + std::to_string(got) + " bytes instead of " + std::to_string(want));
        first += kScratchRecordValues;
    } while (first < N);
}

namespace {

// Direct-access transfer of N values of `size` bytes.
void read_direct_values(Run& run, char* dest, std::int64_t N, std::int64_t size, int IUNIT,
                        std::int32_t& IREC, std::int32_t LREC) {
    if (N == 0)
        return;
    if (LREC <= 0 || LREC % size != 0)
        stop_run("bad record length " + std::to_string(LREC) + " for the direct-access unit " +
                 std::to_string(IUNIT));
    std::int64_t per = LREC / size; // values a record
    std::int64_t nrec = N * size / LREC;
    if (nrec * per < N)
        ++nrec;
    for (std::int64_t k = 1; k <= nrec; ++k) {
        ++IREC;
        std::int64_t lo = (k - 1) * per, hi = std::min(k * per, N);
        run.units.read_direct(IUNIT, IREC, dest + lo * size, static_cast<std::size_t>((hi - lo) * size));
    }
}

} // namespace

void READDD(Run& run, std::span<double> A, std::int64_t N, int IUNIT, std::int32_t& IREC, std::int32_t LREC) {
    trace(run, " READDD");
    read_direct_values(run, reinterpret_cast<char*>(A.data()), N, 8, IUNIT, IREC, LREC);
}

void IREADD(Run& run, std::span<std::int32_t> IA, std::int64_t N, int IUNIT, std::int32_t& IREC,
            std::int32_t LREC) {
    trace(run, " IREADD");
    read_direct_values(run, reinterpret_cast<char*>(IA.data()), N, 4, IUNIT, IREC, LREC);
}

void WRRSCR(Run& run, std::span<const double> A, std::int64_t N, std::string_view LABEL) {
    trace(run, " WRR");
    FortranWriter& out = run.out(run.scratch.print_unit);
    out.write("(A4)", LABEL);
    if (N > 0)
        out.write("(4(1PD18.9))", A.first(static_cast<std::size_t>(N)));
}

void IWRR(Run& run, std::span<const std::int32_t> IA, std::int64_t N, std::string_view LABEL) {
    trace(run, " IWRR");
    FortranWriter& out = run.out(run.scratch.print_unit);
    out.write("(A4)", LABEL);
    if (N > 0)
        out.write("(7I10)", IA.first(static_cast<std::size_t>(N)));
}

} // namespace vykf
