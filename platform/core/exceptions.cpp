#include "platform/core/exceptions.h"

#include <algorithm>
#include <cstring>

BOOL CException::GetErrorMessage(char* buffer, UINT max) const {
    if (!buffer || max == 0)
        return FALSE;
    std::size_t n = std::min<std::size_t>(m_message.str().size(), max - 1);
    std::memcpy(buffer, m_message.GetString(), n);
    buffer[n] = '\0';
    return TRUE;
}

namespace {

const char* archive_cause_text(int cause) {
    switch (cause) {
    case CArchiveException::readOnly:
        return "attempt to write to an archive opened for loading";
    case CArchiveException::endOfFile:
        return "unexpected end of the archive";
    case CArchiveException::writeOnly:
        return "attempt to read from an archive opened for storing";
    case CArchiveException::badIndex:
        return "invalid object or class index in the archive";
    case CArchiveException::badClass:
        return "unknown or unexpected class in the archive";
    case CArchiveException::badSchema:
        return "unsupported schema in the archive";
    case CArchiveException::bufferFull:
        return "archive buffer full";
    default:
        return "invalid archive";
    }
}

// A detail that is a sentence of its own already ends the message; others get a full stop.
CString EndSentence(CString text) {
    const std::string& s = text.str();
    if (s.empty() || (s.back() != '.' && s.back() != '!' && s.back() != '?'))
        text += ".";
    return text;
}

} // namespace

CArchiveException::CArchiveException(int cause, CString fileName, CString detail)
    : m_cause(cause), m_strFileName(std::move(fileName)) {
    m_message = "Unexpected file format";
    if (!m_strFileName.IsEmpty())
        m_message += " (" + m_strFileName + ")";
    m_message += CString(": ") + archive_cause_text(cause);
    if (!detail.IsEmpty())
        m_message += ": " + detail;
    m_message = EndSentence(m_message);
}

CFileException::CFileException(int cause, int osError, CString fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName)) {
    m_message = "File error";
    if (!m_strFileName.IsEmpty())
        m_message += " in \"" + m_strFileName + "\"";
    if (osError != 0)
        m_message += CString(": ") + std::strerror(osError);
    m_message += ".";
}

void AfxThrowArchiveException(int cause, const char* fileName, const char* detail) {
    throw CArchiveException(cause, CString(fileName), CString(detail));
}

void AfxThrowFileException(int cause, int osError, const char* fileName) {
    throw CFileException(cause, osError, CString(fileName));
}

void AfxThrowInvalidArgException(const char* detail) {
    throw CInvalidArgException(detail ? EndSentence(CString("Invalid argument: ") + detail)
                                      : CString("Invalid argument."));
}

void AfxThrowMemoryException() {
    throw CMemoryException();
}

void AfxThrowNotSupportedException() {
    throw CNotSupportedException();
}
