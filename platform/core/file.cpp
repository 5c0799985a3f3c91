#include "platform/core/file.h"

#include "platform/core/exceptions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

const char* fopen_mode(UINT flags) {
    const bool create = flags & CFile::modeCreate;
    const bool keep = flags & CFile::modeNoTruncate;
    if (flags & CFile::modeReadWrite)
        return create && !keep ? "w+b" : "r+b";
    if (flags & CFile::modeWrite)
        return create && !keep ? "wb" : "r+b";
    return "rb";
}

int cause_of(int err) {
    switch (err) {
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return CFileException::badPath;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return CFileException::accessDenied;
    case ENOSPC:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

} // namespace

CFile::CFile(const char* fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile() {
    if (m_stream)
        std::fclose(m_stream);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    Close();
    m_path = fileName;
    m_text = openFlags & typeText;
    std::FILE* f = fileName ? std::fopen(fileName, fopen_mode(openFlags)) : nullptr;
    if (!f && (openFlags & modeCreate) && (openFlags & modeNoTruncate) && errno == ENOENT)
        f = std::fopen(fileName, (openFlags & modeReadWrite) ? "w+b" : "wb");
    if (!f) {
        int err = fileName ? errno : EINVAL;
        if (error)
            *error = CFileException(cause_of(err), err, m_path);
        return FALSE;
    }
    m_stream = f;
    return TRUE;
}

void CFile::ThrowOsError(int cause) const {
    int err = errno;
    throw CFileException(cause, err, m_path);
}

UINT CFile::Read(void* buffer, UINT count) {
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    std::size_t n = std::fread(buffer, 1, count, m_stream);
    if (n < count && std::ferror(m_stream))
        ThrowOsError(CFileException::hardIO);
    return static_cast<UINT>(n);
}

void CFile::Write(const void* buffer, UINT count) {
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    if (count && std::fwrite(buffer, 1, count, m_stream) != count)
        ThrowOsError(errno == ENOSPC ? CFileException::diskFull : CFileException::hardIO);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    if (fseeko(m_stream, static_cast<off_t>(offset), whence) != 0)
        ThrowOsError(CFileException::badSeek);
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const {
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    off_t pos = ftello(m_stream);
    if (pos < 0)
        ThrowOsError(CFileException::badSeek);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    off_t here = ftello(m_stream);
    fseeko(m_stream, 0, SEEK_END);
    off_t length = ftello(m_stream);
    fseeko(m_stream, here, SEEK_SET);
    return length < 0 ? 0 : static_cast<ULONGLONG>(length);
}

void CFile::SetLength(ULONGLONG length) {
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    Flush();
    if (ftruncate(fileno(m_stream), static_cast<off_t>(length)) != 0)
        ThrowOsError(CFileException::hardIO);
}

void CFile::Flush() {
    if (m_stream && std::fflush(m_stream) != 0)
        ThrowOsError(CFileException::hardIO);
}

void CFile::Close() {
    if (m_stream) {
        std::FILE* f = m_stream;
        m_stream = nullptr;
        if (std::fclose(f) != 0)
            ThrowOsError(CFileException::hardIO);
    }
}

void CFile::Abort() {
    if (m_stream) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
}

CString CFile::GetFileName() const {
    int slash = m_path.ReverseFind('/');
    return slash < 0 ? m_path : m_path.Mid(slash + 1);
}

// --- CMemFile ---

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes ? growBytes : 1024) {}

CMemFile::CMemFile(const BYTE* data, UINT size, UINT growBytes)
    : m_data(data, data + size), m_growBytes(growBytes ? growBytes : 1024) {}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (m_position >= m_data.size())
        return 0;
    std::size_t n = std::min<std::size_t>(count, m_data.size() - m_position);
    std::memcpy(buffer, m_data.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    std::size_t endPos = m_position + count;
    if (endPos > m_data.size()) {
        if (endPos > m_data.capacity()) {
            // At least double the block, so writing a large archive in small pieces copies it a
            // bounded number of times instead of once every few kilobytes.
            std::size_t grow = m_growBytes;
            m_data.reserve(std::max(((endPos + grow - 1) / grow) * grow, 2 * m_data.capacity()));
        }
        m_data.resize(endPos);
    }
    std::memcpy(m_data.data() + m_position, buffer, count);
    m_position = endPos;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == end       ? static_cast<LONGLONG>(m_data.size())
                    : from == current ? static_cast<LONGLONG>(m_position)
                                      : 0;
    LONGLONG target = base + offset;
    if (target < 0)
        AfxThrowFileException(CFileException::badSeek);
    m_position = static_cast<std::size_t>(target);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG length) {
    m_data.resize(static_cast<std::size_t>(length));
    if (m_position > m_data.size())
        m_position = m_data.size();
}

void CMemFile::Close() {
    m_data.clear();
    m_position = 0;
}

std::vector<BYTE> CMemFile::Detach() {
    std::vector<BYTE> out = std::move(m_data);
    m_data.clear();
    m_position = 0;
    return out;
}

void CMemFile::Attach(std::vector<BYTE> data) {
    m_data = std::move(data);
    m_position = 0;
}

// --- CStdioFile ---

CStdioFile::CStdioFile(const char* fileName, UINT openFlags) {
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CStdioFile::CStdioFile(std::FILE* stream) : m_pStream(stream), m_owned(false) {
    m_stream = stream;
}

CStdioFile::~CStdioFile() {
    if (!m_owned)
        m_stream = nullptr;
}

BOOL CStdioFile::Open(const char* fileName, UINT openFlags, CFileException* error) {
    Close();
    m_owned = true;
    BOOL ok = CFile::Open(fileName, openFlags, error);
    m_pStream = m_stream;
    return ok;
}

void CStdioFile::Close() {
    m_pStream = nullptr;
    if (!m_owned) {
        m_stream = nullptr;
        return;
    }
    CFile::Close();
}

void CStdioFile::WriteString(const char* text) {
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

BOOL CStdioFile::ReadString(CString& line) {
    line.Empty();
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    std::string& s = line.str();
    int c;
    bool any = false;
    while ((c = std::fgetc(m_stream)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        s += static_cast<char>(c);
    }
    if (std::ferror(m_stream))
        ThrowOsError(CFileException::hardIO);
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
    return any ? TRUE : FALSE;
}

char* CStdioFile::ReadString(char* buffer, UINT max) {
    if (!m_stream)
        AfxThrowFileException(CFileException::invalidFile, 0, m_path);
    if (!buffer || max < 2)
        return nullptr;
    char* r = std::fgets(buffer, static_cast<int>(max), m_stream);
    if (!r && std::ferror(m_stream))
        ThrowOsError(CFileException::hardIO);
    if (r) {
        std::size_t n = std::strlen(r);
        if (n >= 2 && r[n - 2] == '\r' && r[n - 1] == '\n') {
            r[n - 2] = '\n';
            r[n - 1] = '\0';
        }
    }
    return r;
}
