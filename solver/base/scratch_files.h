#pragma once
// Transfer of long vectors through scratch units, and the two debug prints of a labelled vector.
// A missing record or an I/O error stops the run with a message naming the unit and file.
#include "solver/base/run.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vykf {

constexpr std::int64_t kScratchRecordValues = 30000; // values per unformatted record

// The name of the run's scratch file of sparse entries, created empty and exclusively at the first
// call: "sparse-<process>-XXXXXX.bin" in the current folder, or in the temporary folder ($TMPDIR,
// else /tmp) when the current one takes no new file. The run removes it when it ends, a stop or an
// interruption included. A file that can be created in neither stops the run.
const std::string& sparse_scratch_name(Run& run);

// Writes A(1..N) to the unformatted sequential unit NUNIT in records of at most 30000 values; the
// first record is always written (N = 0 writes one empty record).
void WRITED(Run& run, std::span<const double> A, std::int64_t N, int NUNIT);
// Reads A(1..N) back from NUNIT in the same record division.
void READD(Run& run, std::span<double> A, std::int64_t N, int NUNIT);

// Reads N doubles (8 bytes each) from the direct-access unit IUNIT with records of LREC bytes,
// record after record from IREC + 1 on; IREC is left at the last record read. LREC must be a
// positive multiple of the value size.
void READDD(Run& run, std::span<double> A, std::int64_t N, int IUNIT, std::int32_t& IREC, std::int32_t LREC);
// The same for N integers (4 bytes each).
void IREADD(Run& run, std::span<std::int32_t> IA, std::int64_t N, int IUNIT, std::int32_t& IREC,
            std::int32_t LREC);

// Debug prints on the print unit of run.scratch: LABEL in (A4), then the N values in (4(1PD18.9))
// or the N integers in (7I10); a negative N prints no values.
void WRRSCR(Run& run, std::span<const double> A, std::int64_t N, std::string_view LABEL);
void IWRR(Run& run, std::span<const std::int32_t> IA, std::int64_t N, std::string_view LABEL);

} // namespace vykf
