#pragma once
// The console dialogue that names and opens the input, listing and universal files, the
// existing-file question and the closing routine.
//
// Answers are taken whole (blanks around them dropped), so long names and paths work; prompts and
// questions follow the language switch (0 Serbian, 1 English, other values: no text, the answers
// are still read). The end of standard input, an input file that cannot be opened and an output
// file that cannot be created stop the run with a message naming the file.
#include "solver/base/run.h"

#include <string>

namespace vykf {

constexpr const char* kDefaultInputName = "vykf.dat";

// The default listing and universal names of an input name: the stem (the file name up to its
// first point, or up to its first blank when it has none; a directory part is kept) plus ".lst"
// and ".unv"; `length` is the stem length + 4.
void default_names(const std::string& name, std::string& default_lst, std::string& default_unv, int& length);

// Asks for the input card file (blank: "vykf.dat"), opens it on unit IULAZ for reading and returns
// the two default output names and their length.
void OTVORI(Run& run, std::int32_t ILANG, int IULAZ, std::string& name, std::string& default_lst,
            std::string& default_unv, int& length);

// Asks for the listing file (blank: the default) and opens it new on unit IIZLAZ, asking the
// existing-file question when a file of that name exists.
void OTVIZL(Run& run, std::int32_t ILANG, int IIZLAZ, std::string& name, const std::string& default_lst,
            int length);

// As OTVIZL for the universal file on unit IUNIT, with the language of run.ILANG.
void OTVGRA(Run& run, std::string& name, const std::string& default_unv, int length, int IUNIT);

// The existing-file question for a file name: a blank, "D" or "d" deletes the file (deleted := 1),
// any other answer keeps it (deleted := 0). The unit is closed either way.
void BRIS(Run& run, const std::string& name, int unit, std::int32_t& deleted);

// Closes unit 1 and, when the flags are 1, the given unit and unit 18 (all with KEEP).
void ZATVOF(Run& run, std::int32_t close_unit, std::int32_t close_18, int unit);

} // namespace vykf
