// Line and number reading for universal files.
//
// The universal-file importer reads whole lines, numbers from the start of a line, and runs of
// numbers that may continue over several lines (as a formatted read does). This reader gives
// those operations over a binary stream, so that positions are the true 64-bit file offsets
// whatever the line ends (LF or CR LF), and it keeps the line number and file name for messages.
#pragma once

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace unv {

// The longest line a universal file may have, in characters without the line end. A dataset record
// is at most 80 columns (a node list of dataset 71 goes on over several lines), so this is over
// 13,000 times any line of a well-formed file, while a file that is not a text file at all (no line
// ends) is refused after a megabyte instead of being held whole.
constexpr std::size_t kMaxLineLength = 1u << 20;

// A line the reader refuses: one longer than kMaxLineLength, or one holding a NUL byte (binary
// data). The message names the file, the line and the dataset; nothing after the line is read.
class LineRefused : public std::runtime_error {
public:
    explicit LineRefused(const std::string& message) : std::runtime_error(message) {}
};

// Outcome of reading one number.
enum class NumberStatus {
    Ok,
    EndOfFile,  // no number before the end of the file
    NotNumeric, // the next field is not a number
};

class TextReader {
public:
    // The reader does not own the stream; the stream must be open for reading and seekable.
    TextReader(std::FILE* stream, std::string path);
    ~TextReader() = default;
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    // Reads the next line without its line end (LF, CR LF or a lone CR at the end of the file).
    // Returns false at the end of the file. Drops any unread part of the current line. A line that
    // is too long or holds a NUL byte raises LineRefused; the reader is at its end afterwards.
    bool ReadLine(std::string& line);

    // Offset of the first byte of the line read last, and of the first byte not yet read.
    std::int64_t LineStart() const { return m_lineStart; }
    std::int64_t Tell() const;

    // Moves to an absolute offset (the start of a line); the line count is unknown afterwards
    // until SetLineNumber is called. Returns false when the stream cannot seek there.
    bool Seek(std::int64_t offset);
    void SetLineNumber(long number) { m_lineNumber = number; }

    // Number of the line read last, counting from 1 (0 before the first line).
    long LineNumber() const { return m_lineNumber; }
    const std::string& Path() const { return m_path; }

    // The dataset being read, for messages: set when its number has been read, 0 again at the next
    // delimiter line (0: outside any dataset).
    void SetDataset(int number) { m_dataset = number; }
    int Dataset() const { return m_dataset; }

    // Formatted reading that continues over line ends: skips blanks and line ends, then reads one
    // number from the current line (reading further lines as needed). An integer field reads at
    // most maxDigits characters after the sign (0: no limit), so full-width fixed fields that touch
    // still separate.
    NumberStatus ReadDouble(double& value);
    NumberStatus ReadInt(long long& value, int maxDigits = 0);

    // Makes the next ReadLine return the line read last once more (a look-ahead of one line).
    void UnreadLine();

    // Drops the rest of the current line (the next read starts on the following line).
    void DropRestOfLine();

    // The field that the last failed number read stopped at (for messages).
    std::string_view FailedField() const { return m_failedField; }

private:
    bool ReadRawLine(); // reads the next line into m_line
    [[noreturn]] void Refuse(const std::string& why);
    bool FillLine();            // makes the current line hold unread text; false at end
    NumberStatus SkipToField(); // skips blanks and line ends before a field

    std::FILE* m_stream;
    std::string m_path;
    std::string m_line;        // current line, without its line end
    std::size_t m_pos = 0;     // read position in m_line
    bool m_haveLine = false;   // m_line holds a line whose rest may still be read
    bool m_pushedBack = false; // the next ReadLine returns m_line again
    std::int64_t m_lineStart = 0;
    std::int64_t m_offset = 0;  // position of the next unread byte (-1: unknown)
    std::vector<char> m_buffer; // bytes read from the stream and not yet taken into a line
    std::size_t m_bufferPos = 0;
    std::size_t m_bufferEnd = 0;
    bool m_refused = false; // a line was refused: the reader stays at its end
    long m_lineNumber = 0;
    int m_dataset = 0;
    std::string m_failedField;
};

// Parsing of numbers inside a text line, with the rules of the universal-file fields.
// Each parses from the start of text, after leading blanks, and returns the number of characters
// used (0 when the text does not start with a number, or the number runs on into other text; an
// integer that fills maxDigits digits may be followed directly by the next field).
std::size_t ParseDouble(std::string_view text, double& value);
std::size_t ParseInt(std::string_view text, long long& value, int maxDigits = 0);

// True for a dataset delimiter line: its first six characters are "    -1".
inline bool IsDelimiter(std::string_view line) {
    return line.substr(0, 6) == "    -1";
}

} // namespace unv
