#include "solver/base/units.h"

#include "solver/base/run_stop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/stat.h>

namespace vykf {

struct Units::Unit {
    std::unique_ptr<std::iostream> stream;
    std::string path;
    bool memory = false;
    bool scratch = false;
    int recl = 0;
    long lines = 0;
    bool crlf = false;
    bool output = false;       // opened for writing
    bool write_failed = false; // a write failed (recorded in write_failures_)
};

bool file_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

std::string write_failure_message(const std::string& path) {
    return "*** WRITE ERROR: THE FILE \"" + path +
           "\" COULD NOT BE WRITTEN WHOLE (THE DISK IS FULL OR THE FILE IS TOO LARGE)";
}

Units::Units(std::istream& console_in, std::ostream& console_out, std::ostream& console_err)
    : cin_(&console_in), cout_(&console_out), cerr_(&console_err) {}

Units::~Units() {
    try {
        close_all();
    } catch (...) {
    }
}

Units::Unit* Units::find(int unit) const {
    auto it = units_.find(unit);
    return it == units_.end() ? nullptr : it->second.get();
}

Units::Unit& Units::need(int unit, const char* what) {
    Unit* u = find(unit);
    if (!u)
        stop_run("unit " + std::to_string(unit) + " is not open (" + what + ")");
    return *u;
}

bool Units::open(int unit, const std::string& path, OpenSpec spec, std::string* error) {
    close(unit);
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    bool exists = file_exists(path);
    struct stat st;
    if (exists && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return fail("it is a directory");
    if (spec.status == FileStatus::Old && !exists)
        return fail("no such file");
    if (spec.status == FileStatus::New && exists)
        return fail("the file already exists");

    std::ios::openmode mode = std::ios::binary;
    bool truncate = spec.status == FileStatus::New || spec.status == FileStatus::Replace ||
                    spec.status == FileStatus::Scratch ||
                    (spec.action == FileAction::Write && spec.recl == 0);
    switch (spec.action) {
    case FileAction::Read:
        mode |= std::ios::in;
        break;
    case FileAction::Write:
        mode |= std::ios::out;
        if (truncate)
            mode |= std::ios::trunc;
        break;
    case FileAction::ReadWrite:
        mode |= std::ios::in | std::ios::out;
        if (truncate || !exists)
            mode |= std::ios::trunc;
        break;
    }
    if (spec.action == FileAction::Read && !exists)
        return fail("no such file");
    errno = 0;
    auto fs = std::make_unique<std::fstream>(path, mode);
    if (!fs->is_open()) {
        int e = errno;
        return fail(e ? std::strerror(e) : "cannot be opened");
    }
    if (spec.action == FileAction::Read) {
        // A file that opens but cannot be read (no read permission is caught above by the open).
        fs->peek();
        if (fs->bad())
            return fail("cannot be read");
        fs->clear();
    }
    auto u = std::make_unique<Unit>();
    u->stream = std::move(fs);
    u->path = path;
    u->scratch = spec.status == FileStatus::Scratch;
    u->recl = spec.recl;
    u->crlf = spec.crlf;
    u->output = spec.action != FileAction::Read;
    units_[unit] = std::move(u);
    return true;
}

void Units::open_memory(int unit, const std::string& text) {
    close(unit);
    auto u = std::make_unique<Unit>();
    u->stream = std::make_unique<std::stringstream>(text, std::ios::in | std::ios::out);
    u->memory = true;
    closed_memory_.erase(unit);
    units_[unit] = std::move(u);
}

std::string Units::memory_text(int unit) const {
    if (Unit* u = find(unit); u && u->memory)
        return static_cast<std::stringstream*>(u->stream.get())->str();
    auto it = closed_memory_.find(unit);
    return it == closed_memory_.end() ? std::string() : it->second;
}

bool Units::is_open(int unit) const {
    return find(unit) != nullptr;
}

const std::string& Units::path(int unit) const {
    static const std::string none;
    Unit* u = find(unit);
    return u ? u->path : none;
}

void Units::close(int unit, CloseStatus status) {
    auto it = units_.find(unit);
    if (it == units_.end())
        return;
    Unit& u = *it->second;
    u.stream->flush();
    if (u.memory) {
        closed_memory_[unit] = static_cast<std::stringstream*>(u.stream.get())->str();
        units_.erase(it);
        return;
    }
    std::string path = u.path;
    bool remove = status == CloseStatus::Delete || u.scratch;
    if (auto* file = dynamic_cast<std::fstream*>(u.stream.get()); file && !remove) {
        file->close();
        if (file->fail())
            u.stream->setstate(std::ios::badbit);
        note_write_failure(u);
    }
    units_.erase(it);
    if (remove)
        std::remove(path.c_str());
}

void Units::close_all() {
    while (!units_.empty())
        close(units_.begin()->first);
    cout_->flush();
    cerr_->flush();
}

void Units::note_write_failure(Unit& u) {
    // A failed write leaves the stream bad; reading past the end only sets eof and fail.
    if (u.output && !u.memory && !u.write_failed && u.stream->bad()) {
        u.write_failed = true;
        write_failures_.push_back(u.path);
    }
}

bool Units::check_writes() {
    for (auto& [number, u] : units_)
        if (u->output && !u->memory) {
            u->stream->flush();
            note_write_failure(*u);
        }
    return write_failures_.empty();
}

std::ostream& Units::out(int unit) {
    if (unit == kConsole)
        return *cout_;
    if (unit == 0)
        return *cerr_;
    Unit* u = find(unit);
    if (!u) {
        std::string name = "fort." + std::to_string(unit);
        std::string why;
        if (!open(unit, name, {FileStatus::Unknown, FileAction::Write}, &why))
            stop_run("cannot open file \"" + name + "\" for unit " + std::to_string(unit) + ": " + why);
        u = find(unit);
    }
    return *u->stream;
}

std::istream& Units::in(int unit) {
    if (unit == kConsoleIn)
        return *cin_;
    return *need(unit, "read").stream;
}

bool Units::read_line(int unit, std::string& line) {
    std::istream* is;
    Unit* u = nullptr;
    if (unit == kConsoleIn) {
        cout_->flush();
        is = cin_;
    } else {
        u = find(unit);
        if (!u)
            return false;
        is = u->stream.get();
    }
    if (!std::getline(*is, line))
        return false;
    if (u)
        ++u->lines;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

long Units::lines_read(int unit) const {
    Unit* u = find(unit);
    return u ? u->lines : 0;
}

void Units::rewind(int unit) {
    if (Unit* u = find(unit)) {
        u->lines = 0;
        u->stream->clear();
        u->stream->seekg(0);
        u->stream->seekp(0);
    }
}

void Units::write_record(int unit, const void* data, std::size_t bytes) {
    Unit& u = need(unit, "unformatted write");
    std::uint32_t len = static_cast<std::uint32_t>(bytes);
    u.stream->write(reinterpret_cast<const char*>(&len), 4);
    u.stream->write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
    u.stream->write(reinterpret_cast<const char*>(&len), 4);
    if (!*u.stream)
        stop_run("error writing unit " + std::to_string(unit) + " \"" + u.path + "\"");
}

std::size_t Units::read_record(int unit, void* data, std::size_t bytes) {
    Unit& u = need(unit, "unformatted read");
    std::uint32_t len = 0, tail = 0;
    auto where = "unit " + std::to_string(unit) + " \"" + u.path + "\"";
    if (!u.stream->read(reinterpret_cast<char*>(&len), 4))
        stop_run("end of file reading " + where);
    if (len > bytes)
        stop_run("record of " + std::to_string(len) + " bytes longer than expected reading " + where);
    if (!u.stream->read(static_cast<char*>(data), len) ||
        !u.stream->read(reinterpret_cast<char*>(&tail), 4) || tail != len)
        stop_run("damaged record reading " + where);
    return len;
}

void Units::write_direct(int unit, std::int64_t rec, const void* data, std::size_t bytes) {
    Unit& u = need(unit, "direct write");
    if (u.recl <= 0 || rec < 1 || bytes > static_cast<std::size_t>(u.recl))
        stop_run("bad direct-access write of record " + std::to_string(rec) + " on unit " +
                 std::to_string(unit));
    u.stream->clear();
    u.stream->seekp((rec - 1) * u.recl);
    u.stream->write(static_cast<const char*>(data), static_cast<std::streamsize>(bytes));
    if (bytes < static_cast<std::size_t>(u.recl)) {
        std::string pad(u.recl - bytes, '\0');
        u.stream->write(pad.data(), static_cast<std::streamsize>(pad.size()));
    }
    if (!*u.stream)
        stop_run("error writing unit " + std::to_string(unit) + " \"" + u.path + "\"");
}

void Units::read_direct(int unit, std::int64_t rec, void* data, std::size_t bytes) {
    Unit& u = need(unit, "direct read");
    auto where = "record " + std::to_string(rec) + " of unit " + std::to_string(unit) + " \"" + u.path + "\"";
    if (u.recl <= 0 || rec < 1 || bytes > static_cast<std::size_t>(u.recl))
        stop_run("bad direct-access read of " + where);
    u.stream->clear();
    u.stream->seekg((rec - 1) * u.recl);
    if (!u.stream->read(static_cast<char*>(data), static_cast<std::streamsize>(bytes)))
        stop_run("no " + where);
}

int Units::record_length(int unit) const {
    Unit* u = find(unit);
    return u ? u->recl : 0;
}

bool Units::crlf(int unit) const {
    Unit* u = find(unit);
    return u && u->crlf;
}

void Units::set_crlf(int unit, bool on) {
    if (Unit* u = find(unit))
        u->crlf = on;
}

} // namespace vykf
