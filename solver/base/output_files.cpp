#include "solver/base/output_files.h"

#include "solver/base/run_stop.h"
#include "solver/base/trace.h"

#include <utility>

namespace vykf {

namespace {

// The file of the run that an output name would overwrite: the open input file, or the listing
// when the universal file is asked for; null when the name is free of them.
const char* file_in_use(Run& run, const std::string& name) {
    static constexpr std::pair<int, const char*> kRunFiles[] = {{kInputUnit, "THE INPUT FILE"},
                                                                {kListingUnit, "THE LISTING FILE"}};
    for (const auto& [unit, role] : kRunFiles) {
        if (!run.units.is_open(unit))
            continue;
        const std::string& staged = run.units.staged_path(unit);
        if (same_file(name, run.units.path(unit)) ||
            (!staged.empty() && same_file(staging_name(name), staged)))
            return role;
    }
    return nullptr;
}

} // namespace

std::string console_answer(Run& run, const std::string& what) {
    std::string line;
    if (!run.units.read_line(kConsoleIn, line))
        stop_run(StopKind::Fatal, "*** END OF STANDARD INPUT: no answer for " + what);
    return line;
}

std::string trimmed_answer(Run& run, const std::string& what) {
    const std::string line = console_answer(run, what);
    const std::size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return line.substr(b, line.find_last_not_of(" \t") - b + 1);
}

bool ask_replace(Run& run, const std::string& name) {
    // The name shown whole, padded to the 20 columns of the message.
    std::string shown = name.size() < 20 ? name + std::string(20 - name.size(), ' ') : name;
    if (run.ILANG == 1)
        run.out(kConsole).write(
            "('   FILE    ',A,' ALREADY EXISTS',/,/,'                 PRESS \"ENTER\" TO DELETE "
            "OR',/,'                 KEY   \"N\"     TO BYPASS')",
            shown);
    else if (run.ILANG == 0)
        run.out(kConsole).write(
            "('   FILE    ',A,' VEC POSTOJI',/,/,'                 <ENTER>     PREBRISATI',/,"
            "'                   \"N\"       OBICI ')",
            shown);
    std::string a = console_answer(run, "the question whether to delete an existing file");
    char c = a.empty() ? ' ' : a[0];
    if (c == ' ')
        c = 'D';
    return c == 'D' || c == 'd';
}

bool open_named_output(Run& run, int unit, const std::string& name) {
    FortranWriter& con = run.out(kConsole);
    if (name.find('\0') != std::string::npos) {
        con.list("*** THE NAME \"" + name.substr(0, name.find('\0')) +
                 "...\" HOLDS A NUL CHARACTER, WHICH NO FILE NAME CAN HOLD: ENTER ANOTHER NAME");
        return false;
    }
    // Deleting the input or the other output would lose it: another name is asked for.
    if (const char* role = file_in_use(run, name)) {
        con.write("('   FILE    ',A,' IS ',A,' OF THIS RUN: ENTER ANOTHER NAME')", name, role);
        return false;
    }
    // Only a regular file (or a link, which is replaced itself) can be replaced by the results.
    if (const std::string kind = special_file_kind(name); !kind.empty()) {
        con.list("*** FILE " + name + " IS " + kind + ", NOT A REGULAR FILE: IT IS KEPT; ENTER ANOTHER NAME");
        return false;
    }
    if (name_exists(name)) {
        trace(run, " BRIS  ");
        if (!ask_replace(run, name))
            return false; // kept: ask for another name
    }
    std::string why;
    if (run.units.open(unit, name, {FileStatus::Replace, FileAction::Write, 0, false, true}, &why))
        return true;
    if (why == kFileBusy) {
        con.list("*** FILE " + name + ": ANOTHER RUN IS WRITING THAT FILE: ENTER ANOTHER NAME");
        return false;
    }
    stop_run(StopKind::Fatal, "*** FILE " + name + " CANNOT BE CREATED: " + why);
}

} // namespace vykf
