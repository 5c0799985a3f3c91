// Starting other programs: directly, with an argument vector and never through a shell, so no file
// name can change what is run.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Runs the program (a path) with the arguments (argument zero first) and waits until it ends; true
// when it could be started. The exit status is not examined.
bool RunAndWait(const std::string& program, const std::vector<std::string>& arguments);

// Starts the program (looked up on the search path when it has no slash) with the arguments and
// does not wait for it; true when it could be started. The started program is not left behind as a
// zombie of this process.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

} // namespace platform
