// Files of the class library: CFile (binary, unbuffered position semantics), CMemFile (a growable block
// of memory, used for the undo snapshots), CStdioFile (a text file with a line reader; lines end with LF
// when written on Linux, and the reader accepts LF and CR LF alike).
#pragma once

#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

#include <cstdio>
#include <vector>

class CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const char* fileName, UINT openFlags); // throws CFileException when the file cannot be opened
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file; false (and the cause in error, when given) when it cannot be opened.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual void Flush();
    virtual void Close();
    virtual void Abort();
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    bool IsOpen() const { return m_stream != nullptr; }

    CString GetFilePath() const { return m_path; }
    CString GetFileName() const;

protected:
    [[noreturn]] void ThrowOsError(int cause) const;
    std::FILE* m_stream = nullptr;
    CString m_path;
    bool m_text = false;
};

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    // A memory file over a copy of the given bytes.
    CMemFile(const BYTE* data, UINT size, UINT growBytes = 0);
    ~CMemFile() override = default;

    BOOL Open(const char*, UINT, CFileException* = nullptr) override { return FALSE; }
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_data.size(); }
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

    // The whole content; Detach also empties the file.
    const std::vector<BYTE>& GetData() const { return m_data; }
    std::vector<BYTE> Detach();
    void Attach(std::vector<BYTE> data);

private:
    std::vector<BYTE> m_data;
    std::size_t m_position = 0;
    UINT m_growBytes;
};

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(const char* fileName, UINT openFlags);
    // Wraps an open stream (the caller keeps ownership: Close does not close it).
    explicit CStdioFile(std::FILE* stream);
    ~CStdioFile() override;

    BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr) override;
    void Close() override;
    // Writes the text as it stands ("\n" is the line end).
    virtual void WriteString(const char* text);
    // Reads one line without its line end (LF, or CR LF); false at the end of the file.
    virtual BOOL ReadString(CString& line);
    // Reads at most max - 1 characters of one line, keeping a "\n"; null at the end of the file.
    virtual char* ReadString(char* buffer, UINT max);

    std::FILE* m_pStream = nullptr; // the stream, for scanf-style readers

private:
    bool m_owned = true;
};
