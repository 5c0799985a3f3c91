#pragma once
// The hook that hands the element form of the system to an outside converter and solver and reads
// its solution back, which no run calls.
#include <span>
#include <string>

namespace vykf {

struct Run;

// Reads the three lines of "params.txt" (each list-directed into one 55-character value, which the
// outside program reads for itself), starts PROGRAM with the two arguments PROGRAM and
// "VykF_Elemental" (the name of the element form) and waits for it, then reads V(1..N) as N float64
// values from the binary file "RESENJE.OUT"; all files in the current directory. The program is
// started directly, never through a shell, and no file content goes into its arguments. An empty
// PROGRAM (none configured) refuses the solve with a message; so do a missing or short
// "params.txt", a program that cannot be started or ends with a failure status, and a missing or
// short "RESENJE.OUT", each naming the file or the program.
void EXTSOL(Run& run, std::span<double> V, int N, const std::string& PROGRAM);

} // namespace vykf
