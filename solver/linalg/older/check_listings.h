#pragma once
// Check listings of the fluid-structure interface matching, which no run calls: the node table in
// "CHECK", the interface records in "CHECKF" (both in the current directory), and the header words
// of an interface record.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

// Opens "CHECK" on IUNIT and writes one line (I5,1X,6I5,3F10.3) a node: its number, its 6 codes and
// its 3 coordinates; closes the unit. CORD holds NP x 3 values one column a direction (x of every
// node, then y, then z), CODES NP x 6 one column a code.
void CHKNOD(Run& run, int IUNIT, std::span<const double> CORD, std::span<const std::int32_t> CODES, int NP);

// Opens "CHECKF" on IUNIT and writes one line (I5,1X,5I5,3F10.3) a record: its number, the first 5 of
// its 6 integers and its 3 reals; closes the unit. REALS holds 3 values a record, INTS 6.
void CHKELM(Run& run, int IUNIT, std::span<const double> REALS, std::span<const std::int32_t> INTS,
            int COUNT);

// The 3rd, 4th and 30th words of an interface record (of at least 30 words).
void HDRFLD(std::span<const std::int32_t> RECORD, std::int32_t& W3, std::int32_t& W4, std::int32_t& W30);

} // namespace vykf
