#include "solver/control/file_prompts.h"

#include "solver/base/output_files.h"
#include "solver/base/run_stop.h"
#include "solver/base/trace.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vykf {

namespace {

// Removes an existing output file; a name that is no regular file (a FIFO, a device, a directory)
// or that cannot be removed (no permission) is reported and kept.
bool remove_file(Run& run, const std::string& name) {
    if (const std::string kind = special_file_kind(name); !kind.empty()) {
        run.out(kConsole).list("*** FILE " + name + " IS " + kind + ", NOT A REGULAR FILE: IT IS KEPT");
        return false;
    }
    if (::unlink(name.c_str()) == 0)
        return true;
    run.out(kConsole).list("*** FILE " + name + " CANNOT BE DELETED: " + std::strerror(errno));
    return false;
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
        name = trimmed_answer(run, what);
        if (name.empty())
            name = deflt;
        if (open_named_output(run, unit, name))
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
    name = trimmed_answer(run, "the name of the input file");
    if (name.empty())
        name = kDefaultInputName;
    if (name.find('\0') != std::string::npos)
        stop_run(StopKind::Fatal, "*** INPUT FILE NAME \"" + name.substr(0, name.find('\0')) +
                                      "...\" HOLDS A NUL CHARACTER, WHICH NO FILE NAME CAN HOLD");
    // A FIFO, a device or a directory is not read as a card file: a FIFO with no writer would wait
    // for ever, a device may never end.
    if (struct stat st; ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        stop_run(StopKind::Fatal, "*** INPUT FILE " + name + " CANNOT BE OPENED: it is " +
                                      (S_ISFIFO(st.st_mode)  ? "a FIFO (named pipe)"
                                       : S_ISCHR(st.st_mode) ? "a character device"
                                       : S_ISDIR(st.st_mode) ? "a directory"
                                                             : "a special file") +
                                      ", not a regular file");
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
    if (ask_replace(run, name)) {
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
