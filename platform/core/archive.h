// CArchive: the binary stream of the document file and of the undo snapshots.
//
// Format (little-endian throughout):
// - scalars: BYTE 1 byte, WORD/short 2, int/LONG/DWORD/UINT/float 4, LONGLONG/double 8;
// - count (WriteCount): a WORD when below 0xFFFF, else 0xFFFF and a DWORD;
// - CString: a BYTE length when below 0xFF; else 0xFF and a WORD length when below 0xFFFE; else 0xFF,
//   0xFFFF and a DWORD length; then the characters, no terminator. A reader also accepts the wide form
//   (0xFF, 0xFFFE, then a length prefix and two bytes a character);
// - object (WriteObject): a null object is the WORD 0; an object already written is its index (a WORD
//   below 0x7FFF, else 0x7FFF and a DWORD); a new object is its class, then its fields. A class not yet
//   in the stream is 0xFFFF, the WORD schema, the WORD name length and the name; a class already in the
//   stream is 0x8000 | index (a WORD while the index is below 0x7FFF, else 0x7FFF and the DWORD
//   0x80000000 | index). One counter, from 1, numbers classes and objects in order of first appearance.
//
// Every read checks what it reads: a short stream, an unknown class, a bad index or tag raises
// CArchiveException; nothing reads outside the data.
#pragma once

#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

#include <concepts>
#include <unordered_map>
#include <vector>

class CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2 };

    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return !m_loading; }
    bool IsLoading() const { return m_loading; }
    CFile* GetFile() const { return m_file; }
    // Loading: the offset in the file of the next byte to be read.
    ULONGLONG GetPosition() const { return m_file ? m_file->GetPosition() - (m_bufEnd - m_bufPos) : 0; }
    // Writes out what is buffered (storing) and detaches from the file; the file stays open.
    void Close();
    void Abort();
    void Flush();

    // Sizing hints of the object tables (kept for the callers; the tables grow as they need).
    void SetLoadParams(UINT growBy = 1024);
    void SetStoreParams(UINT hashSize = 2053, UINT blockSize = 128);

    // Raw bytes. Read returns the count read (fewer only at the end of the data).
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Reads exactly count bytes or raises the end-of-file exception.
    void ReadExact(void* buffer, UINT count);

    CArchive& operator<<(BYTE v) { return put(v); }
    CArchive& operator<<(char v) { return put(v); }
    CArchive& operator<<(signed char v) { return put(v); }
    CArchive& operator<<(WORD v) { return put(v); }
    CArchive& operator<<(short v) { return put(v); }
    CArchive& operator<<(int v) { return put(v); }
    CArchive& operator<<(UINT v) { return put(v); }
    CArchive& operator<<(LONGLONG v) { return put(v); }
    CArchive& operator<<(ULONGLONG v) { return put(v); }
    CArchive& operator<<(float v) { return put(v); }
    CArchive& operator<<(double v) { return put(v); }
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* s) { return *this << CString(s); }
    CArchive& operator<<(const CObject* object) {
        WriteObject(object);
        return *this;
    }
    // long is 8 bytes here and 4 in the file format: use int/LONG or LONGLONG explicitly.
    CArchive& operator<<(long) = delete;
    CArchive& operator<<(unsigned long) = delete;
    CArchive& operator<<(bool) = delete;

    CArchive& operator>>(BYTE& v) { return get(v); }
    CArchive& operator>>(char& v) { return get(v); }
    CArchive& operator>>(signed char& v) { return get(v); }
    CArchive& operator>>(WORD& v) { return get(v); }
    CArchive& operator>>(short& v) { return get(v); }
    CArchive& operator>>(int& v) { return get(v); }
    CArchive& operator>>(UINT& v) { return get(v); }
    CArchive& operator>>(LONGLONG& v) { return get(v); }
    CArchive& operator>>(ULONGLONG& v) { return get(v); }
    CArchive& operator>>(float& v) { return get(v); }
    CArchive& operator>>(double& v) { return get(v); }
    CArchive& operator>>(CString& s);
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;
    CArchive& operator>>(bool&) = delete;

    // Counts of the class library's arrays and maps.
    void WriteCount(ULONGLONG count);
    ULONGLONG ReadCount();

    void WriteObject(const CObject* object);
    // Reads an object (or null); when requested is given the object must be of that class or derived.
    CObject* ReadObject(const CRuntimeClass* requested = nullptr);
    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(const CRuntimeClass* requested = nullptr, UINT* schema = nullptr);

    // The schema stored with the object being read (0xFFFFFFFF outside ReadObject).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT schema) { m_objectSchema = schema; }
    // Marks an object as already in the stream (storing) or adds it to the loaded objects (loading).
    void MapObject(const CObject* object);

    // Text lines (the archive's line form: text written as it stands; read up to a line end).
    void WriteString(const char* text);
    BOOL ReadString(CString& line);

    // Name of the file for the exception messages.
    CString m_strFileName;

private:
    template <class T> CArchive& put(T v) {
        Write(&v, sizeof v);
        return *this;
    }
    template <class T> CArchive& get(T& v) {
        ReadExact(&v, sizeof v);
        return *this;
    }
    [[noreturn]] void fail(int cause, const char* detail = nullptr) const;
    void fill();
    void writeIndexTag(DWORD index, DWORD classFlag);
    // Reads a tag: new class (cls set), a class back-reference (cls set) or an object index (cls null).
    DWORD readTag(const CRuntimeClass*& cls, UINT& schema);

    struct Loaded {
        const CRuntimeClass* cls = nullptr;
        UINT schema = 0;
        CObject* object = nullptr;
    };

    CFile* m_file;
    bool m_loading;
    bool m_noFlush;
    std::vector<BYTE> m_buffer;
    std::size_t m_bufPos = 0; // loading: next byte to hand out; storing: bytes buffered
    std::size_t m_bufEnd = 0; // loading: bytes in the buffer
    bool m_eof = false;
    UINT m_objectSchema = 0xFFFFFFFFu;
    DWORD m_mapCount = 1;
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<Loaded> m_loadArray;
};

// Reads an object of class T (or derived) into p: ar >> p.
template <class T>
requires std::derived_from<T, CObject> CArchive& operator>>(CArchive& ar, T*& p) {
    p = static_cast<T*>(ar.ReadObject(RUNTIME_CLASS(T)));
    return ar;
}

template <class T>
requires std::derived_from<T, CObject> CArchive& operator>>(CArchive& ar, const T*& p) {
    p = static_cast<const T*>(ar.ReadObject(RUNTIME_CLASS(T)));
    return ar;
}
