#include "gui/analysis/unv_reader.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>

namespace unv {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::size_t ParseDouble(std::string_view text, double& value) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const std::size_t start = i;
    bool plus = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        plus = text[i] == '+';
        ++i;
    }
    const std::size_t mantissaStart = i;
    std::size_t digits = 0;
    bool point = false;
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == '.' && !point))) {
        if (text[i] == '.')
            point = true;
        else
            ++digits;
        ++i;
    }
    if (digits == 0)
        return 0;
    const std::size_t mantissaEnd = i;
    // Fortran writers use D as the exponent letter, and leave the letter out when the exponent has
    // three digits (1.0-100); such numbers are rewritten before they are converted.
    std::string_view exponent; // sign and digits of the exponent, without the letter
    bool standard = true;      // the field as it stands is a number of the C form
    if (i < text.size()) {
        std::size_t j = i;
        const bool letter = text[j] == 'E' || text[j] == 'e' || text[j] == 'D' || text[j] == 'd';
        if (letter)
            ++j;
        if ((letter || point) && j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        std::size_t expStart = j;
        while (j < text.size() && IsDigit(text[j]))
            ++j;
        if (j > expStart && (letter || j > i + 1)) {
            standard = letter && text[i] != 'D' && text[i] != 'd';
            exponent = text.substr(letter ? i + 1 : i, j - (letter ? i + 1 : i));
            i = j;
        } else if (letter) {
            return 0; // an exponent letter without digits
        }
    }
    if (i < text.size() && !IsBlank(text[i]))
        return 0; // a field runs on into something that is not part of a number
    double parsed = 0.0;
    if (standard && !plus) {
        auto [end, ec] = std::from_chars(text.data() + start, text.data() + i, parsed);
        if (ec != std::errc() || end != text.data() + i)
            return 0;
    } else {
        std::string number;
        if (text[start] == '-')
            number += '-';
        number += text.substr(mantissaStart, mantissaEnd - mantissaStart);
        if (!exponent.empty()) {
            number += 'e';
            if (exponent.front() == '+')
                exponent.remove_prefix(1);
            number += exponent;
        }
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), parsed);
        if (ec != std::errc() || end != number.data() + number.size())
            return 0;
    }
    value = parsed;
    return i;
}

std::size_t ParseInt(std::string_view text, long long& value, int maxDigits) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t digitStart = i;
    while (i < text.size() && IsDigit(text[i]) &&
           (maxDigits <= 0 || i - digitStart < static_cast<std::size_t>(maxDigits)))
        ++i;
    if (i == digitStart)
        return 0;
    const bool full = maxDigits > 0 && i - digitStart == static_cast<std::size_t>(maxDigits);
    if (!full && i < text.size() && !IsBlank(text[i]))
        return 0; // digits followed by something that is not part of an integer
    long long parsed = 0;
    auto [end, ec] = std::from_chars(text.data() + digitStart, text.data() + i, parsed);
    if (ec != std::errc() || end != text.data() + i)
        return 0;
    value = negative ? -parsed : parsed;
    return i;
}

TextReader::TextReader(std::FILE* stream, std::string path) : m_stream(stream), m_path(std::move(path)) {
    // Positions are counted from here on, so that reading a line asks the stream nothing more.
    if (m_stream) {
        off_t at = ftello(m_stream);
        m_offset = at < 0 ? -1 : static_cast<std::int64_t>(at);
    }
}

bool TextReader::ReadLine(std::string& line) {
    // A whole line read here is consumed: formatted reading goes on with the next line.
    bool ok = ReadRawLine();
    m_haveLine = false;
    m_pos = 0;
    if (ok)
        line = m_line;
    return ok;
}

bool TextReader::ReadRawLine() {
    m_haveLine = false;
    m_pos = 0;
    if (m_pushedBack) {
        m_pushedBack = false;
        return true;
    }
    m_line.clear();
    if (!m_stream || m_refused)
        return false;
    m_lineStart = m_offset;
    // The line is gathered piece by piece from the buffer, so that it never grows past the bound.
    bool any = false;
    for (;;) {
        if (m_bufferPos == m_bufferEnd) {
            if (m_buffer.empty())
                m_buffer.resize(1u << 16);
            m_bufferEnd = std::fread(m_buffer.data(), 1, m_buffer.size(), m_stream);
            m_bufferPos = 0;
            if (m_bufferEnd == 0)
                break;
        }
        const char* start = m_buffer.data() + m_bufferPos;
        const std::size_t available = m_bufferEnd - m_bufferPos;
        const char* end = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t take = end ? static_cast<std::size_t>(end - start) : available;
        any = true;
        if (std::memchr(start, '\0', take)) {
            ++m_lineNumber;
            Refuse("the line holds a NUL byte: this is not a text file");
        }
        if (m_line.size() + take > kMaxLineLength) {
            ++m_lineNumber;
            Refuse("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
        }
        m_line.append(start, take);
        const std::size_t used = take + (end ? 1 : 0);
        m_bufferPos += used;
        if (m_offset >= 0)
            m_offset += static_cast<std::int64_t>(used);
        if (end)
            break;
    }
    if (!any)
        return false;
    if (!m_line.empty() && m_line.back() == '\r')
        m_line.pop_back();
    ++m_lineNumber;
    if (IsDelimiter(m_line))
        m_dataset = 0;
    return true;
}

void TextReader::Refuse(const std::string& why) {
    m_refused = true;
    m_line.clear();
    m_haveLine = false;
    m_pushedBack = false;
    m_pos = 0;
    const std::string where = m_dataset ? "dataset " + std::to_string(m_dataset) : "outside any dataset";
    throw LineRefused(m_path + ", line " + std::to_string(m_lineNumber) + " (" + where + "): " + why +
                      "; the file is not read any further.");
}

std::int64_t TextReader::Tell() const {
    return m_stream ? m_offset : -1;
}

bool TextReader::Seek(std::int64_t offset) {
    m_pushedBack = false;
    m_haveLine = false;
    m_pos = 0;
    m_line.clear();
    m_bufferPos = m_bufferEnd = 0;
    if (!m_stream || offset < 0)
        return false;
    if (fseeko(m_stream, static_cast<off_t>(offset), SEEK_SET) != 0)
        return false;
    m_offset = offset;
    m_refused = false;
    return true;
}

void TextReader::UnreadLine() {
    m_pushedBack = !m_line.empty() || m_lineNumber > 0;
    m_haveLine = false;
    m_pos = 0;
}

void TextReader::DropRestOfLine() {
    m_haveLine = false;
    m_pos = 0;
}

bool TextReader::FillLine() {
    if (m_haveLine && m_pos < m_line.size())
        return true;
    if (!ReadRawLine())
        return false;
    m_haveLine = true;
    return true;
}

NumberStatus TextReader::SkipToField() {
    for (;;) {
        if (!FillLine())
            return NumberStatus::EndOfFile;
        while (m_pos < m_line.size() && IsBlank(m_line[m_pos]))
            ++m_pos;
        if (m_pos < m_line.size())
            return NumberStatus::Ok;
        m_haveLine = false; // blank rest of line: continue on the next one
    }
}

namespace {

std::string FieldAt(const std::string& line, std::size_t pos) {
    std::size_t end = pos;
    while (end < line.size() && !IsBlank(line[end]) && end - pos < 20)
        ++end;
    return line.substr(pos, end - pos);
}

} // namespace

NumberStatus TextReader::ReadDouble(double& value) {
    m_failedField.clear();
    NumberStatus status = SkipToField();
    if (status != NumberStatus::Ok)
        return status;
    std::size_t used = ParseDouble(std::string_view(m_line).substr(m_pos), value);
    if (used == 0) {
        m_failedField = FieldAt(m_line, m_pos);
        return NumberStatus::NotNumeric;
    }
    m_pos += used;
    return NumberStatus::Ok;
}

NumberStatus TextReader::ReadInt(long long& value, int maxDigits) {
    m_failedField.clear();
    NumberStatus status = SkipToField();
    if (status != NumberStatus::Ok)
        return status;
    std::size_t used = ParseInt(std::string_view(m_line).substr(m_pos), value, maxDigits);
    if (used == 0) {
        m_failedField = FieldAt(m_line, m_pos);
        return NumberStatus::NotNumeric;
    }
    m_pos += used;
    return NumberStatus::Ok;
}

} // namespace unv
