// The class library's exceptions: thrown by value, caught by reference (catch (CArchiveException& e)).
#pragma once

#include "platform/core/string.h"

#include <exception>

class CException : public std::exception {
public:
    CException() = default;
    explicit CException(CString message) : m_message(std::move(message)) {}
    ~CException() override = default;
    const char* what() const noexcept override { return m_message.GetString(); }
    // Copies the message into the caller's buffer (at most max - 1 characters and a terminator).
    virtual BOOL GetErrorMessage(char* buffer, UINT max) const;
    const CString& GetMessage() const { return m_message; }

protected:
    CString m_message;
};

// A damaged, truncated or foreign archive stream, or an archive used against its direction.
class CArchiveException : public CException {
public:
    enum {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull,
    };
    CArchiveException(int cause, CString fileName, CString detail);
    int m_cause;
    CString m_strFileName;
};

// A file that cannot be opened, read, written or positioned.
class CFileException : public CException {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };
    CFileException(int cause = none, int osError = 0, CString fileName = CString());
    int m_cause;
    int m_lOsError;
    CString m_strFileName;
};

class CMemoryException : public CException {
public:
    CMemoryException() : CException("Out of memory.") {}
};

// An index outside an array, or an id missing from a map.
class CInvalidArgException : public CException {
public:
    explicit CInvalidArgException(CString message = "Invalid argument.") : CException(std::move(message)) {}
};

class CNotSupportedException : public CException {
public:
    explicit CNotSupportedException(CString message = "Operation not supported.")
        : CException(std::move(message)) {}
};

[[noreturn]] void AfxThrowArchiveException(int cause, const char* fileName = nullptr,
                                           const char* detail = nullptr);
[[noreturn]] void AfxThrowFileException(int cause, int osError = 0, const char* fileName = nullptr);
[[noreturn]] void AfxThrowInvalidArgException(const char* detail = nullptr);
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
