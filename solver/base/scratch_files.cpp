#include "solver/base/scratch_files.h"

#include "solver/base/run_stop.h"
#include "solver/base/trace.h"

#include "solver/base/interrupted_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace vykf {

const std::string& sparse_scratch_name(Run& run) {
    if (!run.sparse_file.empty())
        return run.sparse_file;
    const char* tmp = std::getenv("TMPDIR");
    const std::string folders[] = {".", tmp && *tmp ? tmp : "/tmp"};
    std::string why;
    for (const std::string& folder : folders) {
        std::string pattern = folder + "/sparse-" + std::to_string(::getpid()) + "-XXXXXX.bin";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        // mkstemps creates the file exclusively (never through a link) with a name no other run has.
        const int fd = ::mkstemps(name.data(), 4);
        if (fd < 0) {
            why = std::strerror(errno);
            continue;
        }
        ::close(fd);
        run.sparse_file = name.data();
        if (run.sparse_file.rfind("./", 0) == 0)
            run.sparse_file.erase(0, 2);
        register_partial_file(run.sparse_file);
        return run.sparse_file;
    }
    stop_run("*** THE SPARSE MATRIX SCRATCH FILE CANNOT BE CREATED IN THE CURRENT FOLDER NOR IN " +
             folders[1] + ": " + why);
}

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
