#pragma once
// The opening of an output file that the user names: the existing-file question, the names that
// are refused (the run's own input or listing, a name that is no regular file, a NUL in the
// answer, a name another run is writing) and the staged creation (Units OpenSpec::staged), so an
// earlier file of the name is replaced only when the run closes the new one.
#include "solver/base/run.h"

#include <string>

namespace vykf {

// One answer line from the console; the end of standard input stops the run, naming `what` the
// answer was for.
std::string console_answer(Run& run, const std::string& what);

// The same without the blanks and tabs around it.
std::string trimmed_answer(Run& run, const std::string& what);

// The existing-file question for a name; true when the answer replaces the file.
bool ask_replace(Run& run, const std::string& name);

// Checks a name the user gave for an output and opens it staged on `unit`. A name that exists is
// asked about first (a link counts as an existing file); false, after a console line saying why,
// when another name must be asked for: the answer kept the file, the name is a FIFO, a device or
// a directory, holds a NUL, is the run's input or listing, or another run is writing it. A file
// that cannot be created stops the run naming it.
bool open_named_output(Run& run, int unit, const std::string& name);

} // namespace vykf
