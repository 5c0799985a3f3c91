#pragma once
// What an interrupted run leaves: the files it was writing under temporary names are removed on
// SIGINT, SIGTERM or SIGHUP, the console error stream says that the run was interrupted, and the
// signal then ends the process as it would have. Earlier files of the same names stay untouched,
// since the run replaces them only at its end.
#include <string>

namespace vykf {

// Installs the handlers (main calls it once, before any file is opened).
void install_interrupt_handlers();

// A file the run is writing (or a scratch file of its own) that an interruption removes; at most
// 32 are held at a time, further ones are not removed. forget_partial_file drops a name again.
void register_partial_file(const std::string& path);
void forget_partial_file(const std::string& path);

} // namespace vykf
