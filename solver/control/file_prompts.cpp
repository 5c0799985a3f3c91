#include "solver/control/file_prompts.h"

#include "solver/base/run_stop.h"
#include "solver/base/trace.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace vykf {

namespace {

std::string trimmed(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// One answer line from the console; the end of standard input stops the run.
std::string answer(Run& run, const char* what) {
    std::string line;
    if (!run.units.read_line(kConsoleIn, line))
        stop_run(StopKind::Fatal, std::string("*** END OF STANDARD INPUT: no answer for ") + what);
    return line;
}

// The existing-file question; true when the answer deletes the file.
bool ask_delete(Run& run, const std::string& name) {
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
    std::string a = answer(run, "the question whether to delete an existing file");
    char c = a.empty() ? ' ' : a[0];
    if (c == ' ')
        c = 'D';
    return c == 'D' || c == 'd';
}

// Removes an existing output file; a file that cannot be removed (a directory, no permission) is
// reported and kept.
bool remove_file(Run& run, const std::string& name) {
    if (::unlink(name.c_str()) == 0)
        return true;
    run.out(kConsole).list("*** FILE " + name + " CANNOT BE DELETED: " + std::strerror(errno));
    return false;
}

// The file of the run that an output name would overwrite: the open input file, or the listing
// when the universal file is asked for; null when the name is free of them.
const char* file_in_use(Run& run, const std::string& name) {
    static constexpr std::pair<int, const char*> kRunFiles[] = {{kInputUnit, "THE INPUT FILE"},
                                                                {kListingUnit, "THE LISTING FILE"}};
    for (const auto& [unit, role] : kRunFiles)
        if (run.units.is_open(unit) && same_file(name, run.units.path(unit)))
            return role;
    return nullptr;
}

// The common dialogue of the listing and universal files.
void open_output(Run& run, std::int32_t lang, int unit, std::string& name, const std::string& deflt,
                 int length, const char* english, const char* serbian, const char* what) {
    for (;;) {
        std::string shown = deflt.substr(0, static_cast<std::size_t>(std::max(length, 0)));
        if (lang == 1)
            run.out(kConsole).list(english, "\"", shown, "\"");
        else if (lang == 0)
            run.out(kConsole).list(serbian, "\"", shown, "\"");
        name = trimmed(answer(run, what));
        if (name.empty())
            name = deflt;
        // Deleting the input or the other output would lose it: another name is asked for.
        if (const char* role = file_in_use(run, name)) {
            run.out(kConsole).write("('   FILE    ',A,' IS ',A,' OF THIS RUN: ENTER ANOTHER NAME')", name,
                                    role);
            continue;
        }
        bool asked_again = false;
        while (file_exists(name)) {
            trace(run, " BRIS  ");
            if (!ask_delete(run, name) || !remove_file(run, name)) {
                asked_again = true; // kept: ask for another name
                break;
            }
        }
        if (asked_again)
            continue;
        std::string why;
        if (!run.units.open(unit, name, {FileStatus::New, FileAction::Write}, &why))
            stop_run(StopKind::Fatal, "*** FILE " + name + " CANNOT BE CREATED: " + why);
        return;
    }
}

} // namespace

void default_names(const std::string& name, std::string& default_lst, std::string& default_unv, int& length) {
    // The stem is looked for in the file name only, so points and blanks of a directory part do not cut
    // the path.
    std::size_t base = name.find_last_of('/');
    base = base == std::string::npos ? 0 : base + 1;
    std::size_t cut = name.find('.', base);
    if (cut == std::string::npos)
        cut = name.find(' ', base);
    std::string stem = name.substr(0, cut);
    default_lst = stem + ".lst";
    default_unv = stem + ".unv";
    length = static_cast<int>(stem.size()) + 4;
}

void OTVORI(Run& run, std::int32_t ILANG, int IULAZ, std::string& name, std::string& default_lst,
            std::string& default_unv, int& length) {
    trace(run, " OTVORI");
    if (ILANG == 0)
        run.out(kConsole).write("(A)", "   UNETI IME ULAZNE DATOTEKE / \"vykf.dat\" :");
    else if (ILANG == 1)
        run.out(kConsole).write("(A)", "   ENTER NAME OF INPUT FILE / \"vykf.dat\" :");
    name = trimmed(answer(run, "the name of the input file"));
    if (name.empty())
        name = kDefaultInputName;
    default_names(name, default_lst, default_unv, length);
    std::string why;
    if (!run.units.open(IULAZ, name, {FileStatus::Old, FileAction::Read}, &why))
        stop_run(StopKind::Fatal, "*** INPUT FILE " + name + " CANNOT BE OPENED: " + why);
}

void OTVIZL(Run& run, std::int32_t ILANG, int IIZLAZ, std::string& name, const std::string& default_lst,
            int length) {
    trace(run, " OTVIZL");
    open_output(run, ILANG, IIZLAZ, name, default_lst, length, "   ENTER NAME OF OUTPUT FILE /",
                "   UNETI IME IZLAZNE DATOTEKE /", "the name of the listing file");
}

void OTVGRA(Run& run, std::string& name, const std::string& default_unv, int length, int IUNIT) {
    trace(run, " OTVGRA");
    open_output(run, run.ILANG, IUNIT, name, default_unv, length, " ENTER NAME OF OUTPUT FILE FOR GRAPHICS /",
                " UNETI IME IZLAZNE DATOTEKE ZA GRAFIKU /", "the name of the universal file");
}

void BRIS(Run& run, const std::string& name, int unit, std::int32_t& deleted) {
    trace(run, " BRIS  ");
    deleted = 0;
    if (ask_delete(run, name)) {
        run.units.close(unit);
        if (remove_file(run, name))
            deleted = 1;
    } else {
        run.units.close(unit);
    }
}

void ZATVOF(Run& run, std::int32_t close_unit, std::int32_t close_18, int unit) {
    trace(run, " ZATVOF");
    run.units.close(1);
    if (close_unit == 1)
        run.units.close(unit);
    if (close_18 == 1)
        run.units.close(18);
}

} // namespace vykf
