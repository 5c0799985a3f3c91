#pragma once
// Dump and restore of the model state that no run calls: the heading, the words of the model blocks
// IMODEL and RMODEL with their names in "DATA.FLU", and the leading values of the work array in
// "VECTOR.FLU", both in the current directory.
#include <cstdint>
#include <span>

namespace vykf {

struct Run;

// The state a dump covers: HEADNG (80 words), the first NINT words of IMODEL, the first NREAL words
// of RMODEL and the first NA double values of the work array.
struct ModelState {
    std::span<std::int32_t> HEADNG;
    std::span<std::int32_t> IMODEL;
    std::span<double> RMODEL;
    int NINT = 0;
    int NREAL = 0;
    std::int64_t NA = 0;
};

// Opens "DATA.FLU" on unit IU1 (formatted, written anew) and "VECTOR.FLU" on unit IU2 (unformatted),
// writes the heading (A80), one line (A6,A1,I10) a integer word (its name, "=", its value), one line
// (A6,A1,D13.5) a real word, the work-array values with WRITED, and rewinds both units. The names are
// those of the dump's name tables (42 integer, 11 real names); a word beyond its table is written
// with a blank name. Counts outside the blocks or the work array stop the run before anything is
// written.
void DMPSAV(Run& run, const ModelState& state, int IU1, int IU2);

// Reads back what DMPSAV wrote, from the start of the two units when they are open and from the two
// files otherwise: the heading (A80), each integer (A7,I10) and each real (A7,D13.5) skipping the 7
// characters of the label, the work-array values with READD; closes both units (KEEP). A missing file,
// a short file or an unreadable field stops the run with a message naming the file and the line.
void DMPRED(Run& run, const ModelState& state, int IU1, int IU2);

// Clears the state: the heading to blanks, the words to 0, the work-array values to 0.0.
void DMPCLR(Run& run, const ModelState& state);

} // namespace vykf
