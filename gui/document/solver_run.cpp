#include "gui/document/solver_run.h"

#include "gui/analysis/model_data.h"
#include "platform/core/messages.h"

#include <system_error>

bool GetSolverFiles(int analysisType, const CString& programDirectory, CSolverFiles& files) {
    files = CSolverFiles();
    const char* folder = nullptr;
    const char* batch = nullptr;
    const char* results = nullptr;
    std::vector<std::pair<const char*, CSolverFiles::Writer>> cards;
    switch (analysisType) {
    case 0:
        folder = "VYKC/", batch = "VykC.bat", results = "Vyk.unv";
        cards = {{"Vyk.dat", CSolverFiles::DocumentPorous}};
        break;
    case 1:
        folder = "VYKF/", batch = "VykF.bat", results = "Vyk.unv";
        cards = {{"Vyk.dat", CSolverFiles::DocumentFlow}};
        break;
    case 2:
        folder = "VYKSF/", batch = "VykInter.bat", results = "VykF.unv";
        cards = {{"VykF.dat", CSolverFiles::ExampleFlow}, {"VykS.dat", CSolverFiles::ExampleSolid}};
        files.importModel = true;
        break;
    case 10:
        folder = "VYKAthero/", batch = "VykFAthero.bat", results = "Vyk.unv";
        cards = {{"Vyk.dat", CSolverFiles::DocumentPlaqueFlow},
                 {"CentralLine.txt", CSolverFiles::DocumentCentralLine}};
        files.importModel = true;
        break;
    case 11:
        folder = "VYKFC/", batch = "VykInter.bat", results = "VykC.unv";
        cards = {{"VykF.dat", CSolverFiles::ExampleFlow}, {"VykC.dat", CSolverFiles::ExampleThird}};
        break;
    default:
        return false;
    }
    files.folder = programDirectory + folder;
    files.batch = files.folder + batch;
    files.results = files.folder + results;
    for (const auto& [name, writer] : cards)
        files.cards.push_back({files.folder + name, writer});
    return true;
}

int WriteCardFile(const char* path, const std::function<int(CStdioFile*)>& writer) {
    const std::string target(path ? path : "");
    const std::string scratch = target + ".part";
    CStdioFile file;
    if (!file.Open(scratch.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
        AfxMessageBox("Error in opening the file.", MB_OK);
        return CARDS_NOT_WRITTEN;
    }
    int result = CARDS_NOT_WRITTEN;
    try {
        result = writer(&file);
    } catch (...) {
        file.Close();
        std::error_code ec;
        std::filesystem::remove(scratch, ec);
        throw;
    }
    file.Close();
    std::error_code ec;
    if (result == CARDS_WRITTEN) {
        std::filesystem::rename(scratch, target, ec);
        if (!ec)
            return CARDS_WRITTEN;
        AfxMessageBox("Error in opening the file.", MB_OK);
    }
    std::filesystem::remove(scratch, ec);
    return CARDS_NOT_WRITTEN;
}

CSolverRun RunSolverBatch(const CSolverFiles& files, const std::function<void(const std::string&)>& onLine,
                          const std::function<bool()>& keepGoing) {
    CSolverRun run;
    const std::string batch(files.batch.GetString());
    run.process = platform::RunAndWatch(
        batch, {batch}, files.folder.GetString(),
        [&](const std::string& line) {
            run.lastLines.push_back(line);
            if (run.lastLines.size() > CSolverRun::KeptLines)
                run.lastLines.pop_front();
            if (onLine)
                onLine(line);
        },
        keepGoing);
    return run;
}

CString DescribeFailedRun(const CSolverFiles& files, const CSolverRun& run) {
    if (run.Succeeded() || run.process.stopped)
        return CString();
    CString text;
    if (!run.process.started)
        text.Format("The solver could not be started: %s", files.batch.GetString());
    else if (run.process.exited)
        text.Format("The solver stopped with exit status %d.", run.process.exitStatus);
    else
        text.Format("The solver was ended by signal %d.", run.process.signal);
    if (!run.lastLines.empty()) {
        text += "\n\nIts last console lines:";
        for (const std::string& line : run.lastLines)
            text += ("\n" + line).c_str();
    }
    return text;
}

std::optional<std::filesystem::file_time_type> LastWriteTime(const char* path) {
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path ? path : "", ec);
    if (ec)
        return std::nullopt;
    return time;
}
