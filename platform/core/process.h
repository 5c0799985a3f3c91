// Starting other programs: directly, with an argument vector and never through a shell, so no file
// name can change what is run.
#pragma once

#include <functional>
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

// What became of a program run by RunAndWatch.
struct ProcessResult {
    bool started = false; // the program could be started
    bool exited = false;  // it ended by itself, with exitStatus; otherwise a signal ended it
    int exitStatus = -1;
    int signal = 0;       // the signal that ended it
    bool stopped = false; // keepGoing answered false and the program was stopped
};

// Runs the program (a path) with the arguments (argument zero first) in the directory (empty: the
// current one; the caller's own current directory does not change), its standard input empty, its
// standard output and error handed line by line to onLine as they come. Between times, at least every
// 50 ms, keepGoing is asked (the caller keeps its window painted there); when it answers false the
// program and every program it started are stopped. Returns when the program has ended.
ProcessResult RunAndWatch(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& directory, const std::function<void(const std::string&)>& onLine,
                          const std::function<bool()>& keepGoing);

} // namespace platform
