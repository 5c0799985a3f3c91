#include "platform/core/string.h"

#include "platform/core/exceptions.h"
#include "platform/core/printf_format.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

namespace {

std::size_t clamp_pos(int i, std::size_t size) {
    if (i < 0)
        return 0;
    return std::min(static_cast<std::size_t>(i), size);
}

bool is_space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

} // namespace

char CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException("string index out of range");
    return m_s[static_cast<std::size_t>(index)];
}

void CString::SetAt(int index, char c) {
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException("string index out of range");
    m_s[static_cast<std::size_t>(index)] = c;
}

CString& CString::operator=(const char* s) {
    m_s = s ? s : "";
    return *this;
}

CString& CString::operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
}

CString& CString::operator+=(const char* s) {
    if (s)
        m_s += s;
    return *this;
}

CString& CString::operator+=(char c) {
    m_s += c;
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    return CString(a.m_s + b.m_s);
}
CString operator+(const CString& a, const char* b) {
    return CString(a.m_s + (b ? b : ""));
}
CString operator+(const char* a, const CString& b) {
    return CString((a ? a : "") + b.m_s);
}
CString operator+(const CString& a, char b) {
    return CString(a.m_s + b);
}

int CString::Compare(const char* s) const {
    return std::strcmp(m_s.c_str(), s ? s : "");
}
int CString::CompareNoCase(const char* s) const {
    return strcasecmp(m_s.c_str(), s ? s : "");
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    std::size_t f = clamp_pos(first, m_s.size());
    std::size_t n = count < 0 ? 0 : static_cast<std::size_t>(count);
    return CString(m_s.substr(f, std::min(n, m_s.size() - f)));
}

CString CString::Left(int count) const {
    return CString(m_s.substr(0, clamp_pos(count, m_s.size())));
}

CString CString::Right(int count) const {
    std::size_t n = clamp_pos(count, m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

int CString::Find(char c, int start) const {
    if (start < 0 || start > GetLength())
        return -1;
    auto pos = m_s.find(c, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const char* sub, int start) const {
    if (!sub || start < 0 || start > GetLength())
        return -1;
    auto pos = m_s.find(sub, static_cast<std::size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char c) const {
    auto pos = m_s.rfind(c);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* chars) const {
    if (!chars)
        return -1;
    auto pos = m_s.find_first_of(chars);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper() {
    for (char& c : m_s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower() {
    for (char& c : m_s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::Trim() {
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft() {
    auto it = std::find_if_not(m_s.begin(), m_s.end(), is_space);
    m_s.erase(m_s.begin(), it);
    return *this;
}

CString& CString::TrimRight() {
    while (!m_s.empty() && is_space(m_s.back()))
        m_s.pop_back();
    return *this;
}

CString& CString::Trim(const char* chars) {
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft(const char* chars) {
    if (chars)
        m_s.erase(0, std::min(m_s.find_first_not_of(chars), m_s.size()));
    return *this;
}

CString& CString::TrimRight(const char* chars) {
    if (chars) {
        auto pos = m_s.find_last_not_of(chars);
        m_s.erase(pos == std::string::npos ? 0 : pos + 1);
    }
    return *this;
}

int CString::Replace(const char* oldText, const char* newText) {
    if (!oldText || !*oldText)
        return 0;
    const std::string from(oldText), to(newText ? newText : "");
    int count = 0;
    std::size_t pos = 0;
    while ((pos = m_s.find(from, pos)) != std::string::npos) {
        m_s.replace(pos, from.size(), to);
        pos += to.size();
        ++count;
    }
    return count;
}

int CString::Replace(char oldChar, char newChar) {
    int count = 0;
    for (char& c : m_s)
        if (c == oldChar) {
            c = newChar;
            ++count;
        }
    return count;
}

int CString::Remove(char c) {
    auto before = m_s.size();
    std::erase(m_s, c);
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, const char* s) {
    if (s)
        m_s.insert(clamp_pos(index, m_s.size()), s);
    return GetLength();
}

int CString::Delete(int index, int count) {
    if (index >= 0 && count > 0 && index < GetLength())
        m_s.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
    return GetLength();
}

char* CString::GetBuffer(int minLength) {
    if (minLength > GetLength())
        m_s.resize(static_cast<std::size_t>(minLength));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength) {
    if (newLength < 0)
        m_s.resize(std::strlen(m_s.c_str()));
    else
        m_s.resize(std::min(static_cast<std::size_t>(newLength), m_s.size()));
}

char* CString::GetBufferSetLength(int length) {
    m_s.resize(static_cast<std::size_t>(length < 0 ? 0 : length));
    return m_s.data();
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    m_s = platform::format_printf(format, copy, false);
    va_end(copy);
}

void CString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    m_s += platform::format_printf(format, args, false);
    va_end(args);
}
