#pragma once
// The solver's file units: Fortran unit numbers mapped to streams. Routines write to and read from
// a unit number; unit 6 is the console output, unit 5 the console input. Tests attach memory units
// (open_memory) and construct Units on string streams to capture everything a run writes.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vykf {

constexpr int kConsoleIn = 5;      // standard input (answers of the dialogue)
constexpr int kConsole = 6;        // standard output (prompts, trace, run-time messages)
constexpr int kInputUnit = 57;     // IULAZ, the card file
constexpr int kListingUnit = 56;   // IIZLAZ, the listing
constexpr int kUniversalUnit = 59; // the universal file

enum class FileStatus { Old, New, Replace, Unknown, Scratch };
enum class FileAction { Read, Write, ReadWrite };
enum class CloseStatus { Keep, Delete };

struct OpenSpec {
    FileStatus status = FileStatus::Unknown;
    FileAction action = FileAction::ReadWrite;
    int recl = 0;      // record length in bytes of a direct-access file (0: sequential)
    bool crlf = false; // formatted records written through Run::out end with CR LF instead of LF
    // A new output written under a temporary name of its own beside the name (staging_name), held
    // with an advisory lock while open and renamed to the name when it is closed: an earlier file
    // of the name is replaced only then, a link of the name is replaced, never followed, and a
    // second run that asks for the same name is told that another run is writing it.
    bool staged = false;
};

// The reason Units::open gives when another run holds the staged file of that name.
inline constexpr const char* kFileBusy = "another run is writing that file";

class Units {
public:
    // The console streams; main passes std::cin, std::cout and std::cerr.
    Units(std::istream& console_in, std::ostream& console_out, std::ostream& console_err);
    ~Units();
    Units(const Units&) = delete;
    Units& operator=(const Units&) = delete;

    // Opens a file on a unit (an open unit is closed first). Returns false, with the system's reason
    // in *error, when the file cannot be opened under the given status.
    bool open(int unit, const std::string& path, OpenSpec spec, std::string* error = nullptr);
    // Attaches an in-memory stream to a unit, holding `text` at start (tests, internal files).
    void open_memory(int unit, const std::string& text = {});
    // Everything written so far to a memory unit (also after it was closed).
    std::string memory_text(int unit) const;

    bool is_open(int unit) const;
    const std::string& path(int unit) const; // file name of an open unit ("" for memory units)
    // The temporary name a staged unit is written under ("" for other units).
    const std::string& staged_path(int unit) const;
    // Closes a unit; closing a unit that is not open does nothing. Delete removes the file.
    void close(int unit, CloseStatus status = CloseStatus::Keep);
    // Closes every unit with KEEP (scratch files are deleted) and flushes the console.
    void close_all();

    // Flushes every open file and records each whose writes failed (a full disk, a file-size
    // limit); returns false when any write to a file has failed so far. Closing a unit checks it too.
    bool check_writes();
    // The names of the files whose writes failed, in the order the failures were found.
    const std::vector<std::string>& write_failures() const { return write_failures_; }

    // The output stream of a unit. Unit 6 is the console, unit 0 the console error stream; writing
    // to a unit that was never opened creates the file "fort.N", as Fortran does.
    std::ostream& out(int unit);
    // The input stream of a unit (unit 5 the console).
    std::istream& in(int unit);
    std::ostream& console() { return *cout_; }
    std::ostream& console_err() { return *cerr_; }

    // Reads one text record: the line without its LF and without one trailing CR. Returns false at
    // the end of the file (or when the unit is not open for reading). Reading the console flushes
    // the console output first, so a prompt shows before the answer is typed.
    bool read_line(int unit, std::string& line);
    // Reads one text record keeping at most `keep` characters, so no line takes more memory than a
    // card: beyond them only blanks, tabs and CRs are passed over; at the first other character
    // reading stops, `beyond` is set to its column (from 1) and `beyond_text` to up to 10
    // characters from there (the rest of the line is left unread). `beyond` is 0 otherwise.
    // Returns false at the end of the file.
    bool read_bounded_line(int unit, std::string& line, std::size_t keep, long& beyond,
                           std::string& beyond_text);
    // Passes over the rest of the current line without keeping it.
    void skip_rest_of_line(int unit);
    // Number of text records read so far from a unit (the line number of the last one).
    long lines_read(int unit) const;
    // Moves an open unit back to its start; does nothing for units that are not open.
    void rewind(int unit);

    // Unformatted sequential records, each framed by its 4-byte length before and after.
    void write_record(int unit, const void* data, std::size_t bytes);
    // Reads the next record into data; returns its length. The run stops when the file ends or the
    // record is longer than `bytes`.
    std::size_t read_record(int unit, void* data, std::size_t bytes);

    // Direct-access records of the unit's record length (numbered from 1). Reading a record that is
    // not in the file stops the run with a message naming the file.
    void write_direct(int unit, std::int64_t rec, const void* data, std::size_t bytes);
    void read_direct(int unit, std::int64_t rec, void* data, std::size_t bytes);
    int record_length(int unit) const;

    // Whether formatted records written to a unit through Run::out end with CR LF (OpenSpec::crlf);
    // set_crlf changes it for an open unit, a memory unit too. False for units that are not open.
    bool crlf(int unit) const;
    void set_crlf(int unit, bool on);

private:
    struct Unit;
    Unit* find(int unit) const;
    Unit& need(int unit, const char* what);
    std::istream* cin_;
    std::ostream* cout_;
    std::ostream* cerr_;
    std::map<int, std::unique_ptr<Unit>> units_;
    std::map<int, std::string> closed_memory_; // text of closed memory units
    std::vector<std::string> write_failures_;
    void note_write_failure(Unit& u);
};

// True when a file or directory of this name exists.
bool file_exists(const std::string& path);

// True when the name itself exists: a file, a directory, or a link (one that points nowhere too).
bool name_exists(const std::string& path);

// What a name that exists but is no regular file (nor a link) is: "a directory", "a FIFO (named
// pipe)", "a character device", ...; empty for a regular file, a link or a name that does not exist.
std::string special_file_kind(const std::string& path);

// The temporary name of a staged output: ".<file name>.part" in the name's folder.
std::string staging_name(const std::string& path);

// True when both names exist and are one file (the same name, another path to it, or a link).
bool same_file(const std::string& a, const std::string& b);

// The message of a file whose writes failed.
std::string write_failure_message(const std::string& path);

} // namespace vykf
