#include "solver/base/units.h"

#include "solver/base/run_stop.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "solver/base/interrupted_run.h"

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
    std::string staged;        // the temporary name of a staged output, renamed to path at close
    int lock_fd = -1;          // the descriptor that holds the staged file's advisory lock
};

bool file_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool name_exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string special_file_kind(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return "a directory";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO (named pipe)";
    if (S_ISCHR(st.st_mode))
        return "a character device";
    if (S_ISBLK(st.st_mode))
        return "a block device";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "not a regular file";
}

std::string staging_name(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(0, base) + "." + path.substr(base) + ".part";
}

namespace {

// Creates the staged file of a name exclusively (never through a link) and locks it. A staged
// file left by a run that no longer holds its lock is taken over; one that is locked is busy.
int create_staged(const std::string& temp, std::string& why) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                // Another run found the file in the moment between its creation and the lock.
                ::close(fd);
                why = kFileBusy;
                return -1;
            }
            return fd;
        }
        if (errno != EEXIST) {
            why = std::strerror(errno);
            return -1;
        }
        const int old = ::open(temp.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (old < 0) {
            why = std::strerror(errno);
            return -1;
        }
        struct stat st;
        const bool regular = ::fstat(old, &st) == 0 && S_ISREG(st.st_mode);
        // A file made in the last seconds may be one whose run has not locked it yet.
        const bool fresh = regular && ::time(nullptr) - st.st_mtime < 3;
        if (!regular || fresh || ::flock(old, LOCK_EX | LOCK_NB) != 0) {
            ::close(old);
            why = regular ? kFileBusy : "its temporary name is taken by something that is not a regular file";
            return -1;
        }
        // A leftover of a run that was killed: removed, and created anew.
        ::unlink(temp.c_str());
        ::close(old);
    }
    why = kFileBusy;
    return -1;
}

} // namespace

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

    int lock_fd = -1;
    std::string temp;
    if (spec.staged) {
        temp = staging_name(path);
        std::string why;
        lock_fd = create_staged(temp, why);
        if (lock_fd < 0)
            return fail(why);
        register_partial_file(temp);
    }
    const std::string& target = spec.staged ? temp : path;
    if (spec.staged)
        exists = true;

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
    auto fs = std::make_unique<std::fstream>(target, mode);
    if (!fs->is_open()) {
        int e = errno;
        if (spec.staged) {
            ::unlink(temp.c_str());
            forget_partial_file(temp);
            ::close(lock_fd);
        }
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
    u->staged = temp;
    u->lock_fd = lock_fd;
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

const std::string& Units::staged_path(int unit) const {
    static const std::string none;
    Unit* u = find(unit);
    return u ? u->staged : none;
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
    const std::string staged = u.staged;
    const int lock_fd = u.lock_fd;
    units_.erase(it);
    if (!staged.empty()) {
        // The staged file takes the name now (a link of the name is replaced, not followed), or
        // goes when the unit is deleted.
        if (remove)
            ::unlink(staged.c_str());
        else if (::rename(staged.c_str(), path.c_str()) != 0)
            *cerr_ << "*** FILE " << path << " CANNOT BE REPLACED: " << std::strerror(errno)
                   << "; THE RESULTS ARE IN " << staged << '\n';
        forget_partial_file(staged);
        ::close(lock_fd);
        return;
    }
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

bool Units::read_bounded_line(int unit, std::string& line, std::size_t keep, long& beyond,
                              std::string& beyond_text) {
    line.clear();
    beyond = 0;
    beyond_text.clear();
    Unit* u = find(unit);
    if (!u)
        return false;
    std::streambuf* sb = u->stream->rdbuf();
    using traits = std::char_traits<char>;
    long column = 0;
    bool any = false;
    for (;;) {
        const int c = sb->sbumpc();
        if (c == traits::eof()) {
            if (!any) {
                u->stream->setstate(std::ios::eofbit | std::ios::failbit);
                return false;
            }
            break;
        }
        any = true;
        if (c == '\n')
            break;
        ++column;
        if (line.size() < keep) {
            line.push_back(static_cast<char>(c));
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r')
            continue;
        beyond = column;
        beyond_text.push_back(static_cast<char>(c));
        for (int k = 1; k < 10; ++k) {
            const int d = sb->sgetc();
            if (d == traits::eof() || d == '\n' || d == '\r')
                break;
            beyond_text.push_back(static_cast<char>(sb->sbumpc()));
        }
        break;
    }
    ++u->lines;
    if (beyond == 0 && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

void Units::skip_rest_of_line(int unit) {
    if (Unit* u = find(unit))
        for (int c; (c = u->stream->rdbuf()->sbumpc()) != std::char_traits<char>::eof() && c != '\n';) {
        }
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
