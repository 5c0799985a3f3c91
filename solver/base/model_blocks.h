#pragma once
// The model blocks at the start of the work array (MODDIR, HEADNG, IMODEL, RMODEL; positions and
// word numbers in run.h), the routines that fill them, and the end of a data-check run.
#include "solver/base/run.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vykf {

// Stores the input driver's 46 integer and 11 double values into IMODEL and RMODEL, word k from
// value k (word orders of im:: and rm::).
void SAVBLK(std::span<std::int32_t> IMODEL, std::span<double> RMODEL,
            std::span<const std::int32_t, im::kWords> ivalues, std::span<const double, rm::kWords> rvalues);

// End of a data-check run: when IREST is 0 writes the data-check pair to unit IUNIT (the Serbian
// pair when ILANG is 1, the English pair otherwise) and stops the run (exit status 0); returns at
// once when IREST is not 0.
void DATCHK(Run& run, std::int32_t IREST, int IUNIT, std::int32_t ILANG);

// The I-th word (from 1) of an integer array.
inline std::int32_t IVALUE(std::span<const std::int32_t> IARR, std::int32_t I) {
    return IARR[I - 1];
}

// Stores the first 80 characters of TEXT (blank-padded) one per word, the character code
// zero-extended.
void CHTOHD(std::span<std::int32_t> HEADNG, std::string_view TEXT);
// Writes the low byte of each of the 80 words as a character of TEXT (extended to 80 characters
// when shorter); the rest of a longer text is left as it is.
void HDTOCH(std::span<const std::int32_t> HEADNG, std::string& TEXT);

// Copies one integer.
inline void ICOPY(std::int32_t& TO, std::int32_t FROM) {
    TO = FROM;
}

} // namespace vykf
