// The solver run of the installation: each analysis type's solver folder in the program folder with
// its card files, batch file and results file; card files written so that an older one is replaced
// only by a complete one; the batch file started in its folder without a shell and watched until it
// ends, its last console lines kept for the report of a run that failed.
#pragma once

#include "platform/core/file.h"
#include "platform/core/process.h"
#include "platform/core/string.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct CSolverFiles {
    // What writes a card file.
    enum Writer {
        DocumentFlow,       // the document's flow-solver export
        DocumentPorous,     // the document's porous-medium export
        DocumentPlaqueFlow, // the flow export of the plaque-growth run (INDFOR 2, plaque flag set)
        DocumentCentralLine,
        ExampleFlow,  // the fluid-structure example's fluid model
        ExampleSolid, // its second model for the structural solver
        ExampleThird, // its second model for the porous-medium solver
    };
    struct CardFile {
        CString path;
        Writer writer;
    };

    CString folder; // ending with a separator
    CString batch;
    CString results;
    bool importModel = false; // the results file brings the model too
    std::vector<CardFile> cards;
};

// The files of the analysis type's solver in the program folder; false for a type without a solver.
bool GetSolverFiles(int analysisType, const CString& programDirectory, CSolverFiles& files);

// Writes a card file through the writer into a scratch file beside the path, which takes the path's
// place only when the writer returns CARDS_WRITTEN; "Error in opening the file." when it cannot be
// opened. Returns CARDS_WRITTEN or CARDS_NOT_WRITTEN.
int WriteCardFile(const char* path, const std::function<int(CStdioFile*)>& writer);

struct CSolverRun {
    static constexpr std::size_t KeptLines = 12;

    platform::ProcessResult process;
    std::deque<std::string> lastLines; // the last console lines, the newest last

    // True when the batch file was started and ended by itself with exit status 0.
    bool Succeeded() const { return process.started && process.exited && process.exitStatus == 0; }
};

// Starts the batch file with no arguments (argument zero its path) in the solver folder and waits for
// it: every console line goes to onLine as it comes, and keepGoing is asked between times (false
// stops the run).
CSolverRun RunSolverBatch(const CSolverFiles& files, const std::function<void(const std::string&)>& onLine,
                          const std::function<bool()>& keepGoing);

// The message for a run that did not succeed (a failed start, a non-zero exit status, a signal),
// with the solver's last console lines; empty for a run that succeeded or was stopped on request.
CString DescribeFailedRun(const CSolverFiles& files, const CSolverRun& run);

// The time the file was last written; none when it does not exist.
std::optional<std::filesystem::file_time_type> LastWriteTime(const char* path);
