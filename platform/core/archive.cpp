#include "platform/core/archive.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
constexpr std::size_t kMaxClassName = 64;
// Strings are read in pieces of this size, so a damaged length never allocates beyond the data.
constexpr std::size_t kReadPiece = 1u << 16;

} // namespace

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_file(file), m_loading(mode & load), m_noFlush(mode & bNoFlushOnDelete),
      m_buffer(static_cast<std::size_t>(std::max(bufferSize, 128))) {
    if (file)
        m_strFileName = file->GetFilePath();
    m_loadArray.resize(1);
}

CArchive::~CArchive() {
    if (m_file && !m_loading && !m_noFlush) {
        try {
            Flush();
        } catch (...) {
            // A destructor cannot report a write error; Close reports it.
        }
    }
}

void CArchive::fail(int cause, const char* detail) const {
    AfxThrowArchiveException(cause, m_strFileName.IsEmpty() ? nullptr : m_strFileName.GetString(), detail);
}

void CArchive::Flush() {
    if (!m_file)
        return;
    if (!m_loading && m_bufPos > 0) {
        std::size_t n = m_bufPos;
        m_bufPos = 0;
        m_file->Write(m_buffer.data(), static_cast<UINT>(n));
    }
}

void CArchive::Close() {
    if (!m_file)
        return;
    if (!m_loading)
        Flush();
    m_file = nullptr;
}

void CArchive::Abort() {
    m_bufPos = m_bufEnd = 0;
    m_file = nullptr;
}

void CArchive::SetLoadParams(UINT growBy) {
    m_loadArray.reserve(std::min<UINT>(growBy, 1u << 20));
}

void CArchive::SetStoreParams(UINT hashSize, UINT) {
    m_storeMap.reserve(std::min<UINT>(hashSize, 1u << 20));
}

void CArchive::fill() {
    if (m_eof || !m_file)
        return;
    if (m_bufPos < m_bufEnd) {
        std::memmove(m_buffer.data(), m_buffer.data() + m_bufPos, m_bufEnd - m_bufPos);
        m_bufEnd -= m_bufPos;
    } else {
        m_bufEnd = 0;
    }
    m_bufPos = 0;
    UINT got = m_file->Read(m_buffer.data() + m_bufEnd, static_cast<UINT>(m_buffer.size() - m_bufEnd));
    if (got == 0)
        m_eof = true;
    m_bufEnd += got;
}

UINT CArchive::Read(void* buffer, UINT count) {
    if (!m_loading)
        fail(CArchiveException::writeOnly);
    BYTE* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count) {
        if (m_bufPos >= m_bufEnd) {
            fill();
            if (m_bufPos >= m_bufEnd)
                break;
        }
        std::size_t n = std::min<std::size_t>(count - done, m_bufEnd - m_bufPos);
        std::memcpy(out + done, m_buffer.data() + m_bufPos, n);
        m_bufPos += n;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CArchive::ReadExact(void* buffer, UINT count) {
    if (Read(buffer, count) != count)
        fail(CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count) {
    if (m_loading)
        fail(CArchiveException::readOnly);
    if (!m_file)
        fail(CArchiveException::genericException, "archive is closed");
    const BYTE* in = static_cast<const BYTE*>(buffer);
    while (count > 0) {
        if (m_bufPos == m_buffer.size())
            Flush();
        std::size_t n = std::min<std::size_t>(count, m_buffer.size() - m_bufPos);
        std::memcpy(m_buffer.data() + m_bufPos, in, n);
        m_bufPos += n;
        in += n;
        count -= static_cast<UINT>(n);
    }
}

CArchive& CArchive::operator<<(const CString& s) {
    const std::size_t n = s.str().size();
    if (n < 0xFF) {
        *this << static_cast<BYTE>(n);
    } else if (n < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
    } else {
        if (n > 0xFFFFFFFEu)
            fail(CArchiveException::genericException, "string too long");
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
    }
    Write(s.GetString(), static_cast<UINT>(n));
    return *this;
}

CArchive& CArchive::operator>>(CString& s) {
    std::size_t charSize = 1;
    std::size_t length = 0;
    for (int pass = 0;; ++pass) {
        BYTE b;
        *this >> b;
        if (b < 0xFF) {
            length = b;
            break;
        }
        WORD w;
        *this >> w;
        if (w == 0xFFFE) {
            // Wide string: the length prefix follows again.
            if (pass > 0)
                fail(CArchiveException::genericException, "bad string length");
            charSize = 2;
            continue;
        }
        if (w < 0xFFFF) {
            length = w;
            break;
        }
        DWORD d;
        *this >> d;
        if (d == 0xFFFFFFFFu)
            fail(CArchiveException::genericException, "bad string length");
        length = d;
        break;
    }
    std::string text;
    std::vector<BYTE> piece;
    std::size_t left = length * charSize;
    while (left > 0) {
        std::size_t n = std::min(left, kReadPiece);
        piece.resize(n);
        ReadExact(piece.data(), static_cast<UINT>(n));
        if (charSize == 1) {
            text.append(reinterpret_cast<const char*>(piece.data()), n);
        } else {
            for (std::size_t i = 0; i + 1 < n; i += 2) {
                unsigned c = piece[i] | (static_cast<unsigned>(piece[i + 1]) << 8);
                text += c < 0x100 ? static_cast<char>(c) : '?';
            }
        }
        left -= n;
    }
    s = CString(std::move(text));
    return *this;
}

void CArchive::WriteCount(ULONGLONG count) {
    if (count < 0xFFFF) {
        *this << static_cast<WORD>(count);
    } else {
        *this << static_cast<WORD>(0xFFFF);
        if (count < 0xFFFFFFFFu) {
            *this << static_cast<DWORD>(count);
        } else {
            *this << static_cast<DWORD>(0xFFFFFFFFu) << count;
        }
    }
}

ULONGLONG CArchive::ReadCount() {
    WORD w;
    *this >> w;
    if (w != 0xFFFF)
        return w;
    DWORD d;
    *this >> d;
    if (d != 0xFFFFFFFFu)
        return d;
    ULONGLONG q;
    *this >> q;
    return q;
}

void CArchive::writeIndexTag(DWORD index, DWORD classFlag) {
    if (index < kBigObjectTag) {
        *this << static_cast<WORD>((classFlag ? kClassTag : 0) | index);
    } else {
        *this << kBigObjectTag << static_cast<DWORD>(classFlag | index);
    }
}

void CArchive::WriteClass(const CRuntimeClass* cls) {
    if (m_loading)
        fail(CArchiveException::readOnly);
    if (!cls || !cls->IsSerializable())
        fail(CArchiveException::badClass, cls ? cls->m_lpszClassName : "null class");
    auto it = m_storeMap.find(cls);
    if (it != m_storeMap.end()) {
        writeIndexTag(it->second, kBigClassTag);
        return;
    }
    if (m_mapCount >= kMaxMapCount)
        fail(CArchiveException::badIndex, "too many objects");
    const std::size_t n = std::strlen(cls->m_lpszClassName);
    *this << kNewClassTag << static_cast<WORD>(cls->m_wSchema & 0xFFFFu) << static_cast<WORD>(n);
    Write(cls->m_lpszClassName, static_cast<UINT>(n));
    m_storeMap.emplace(cls, m_mapCount++);
}

void CArchive::WriteObject(const CObject* object) {
    if (m_loading)
        fail(CArchiveException::readOnly);
    if (!object) {
        *this << kNullTag;
        return;
    }
    auto it = m_storeMap.find(object);
    if (it != m_storeMap.end()) {
        writeIndexTag(it->second, 0);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    if (m_mapCount >= kMaxMapCount)
        fail(CArchiveException::badIndex, "too many objects");
    m_storeMap.emplace(object, m_mapCount++);
    const_cast<CObject*>(object)->Serialize(*this);
}

DWORD CArchive::readTag(const CRuntimeClass*& cls, UINT& schema) {
    cls = nullptr;
    schema = 0;
    WORD w;
    *this >> w;
    DWORD tag;
    if (w == kBigObjectTag) {
        *this >> tag;
    } else if (w == kNewClassTag) {
        WORD storedSchema, length;
        *this >> storedSchema >> length;
        if (length == 0 || length >= kMaxClassName)
            fail(CArchiveException::badClass, "bad class name length");
        char name[kMaxClassName];
        ReadExact(name, length);
        name[length] = '\0';
        const CRuntimeClass* found = CRuntimeClass::FromName(name);
        if (!found || !found->IsSerializable() || !found->m_pfnCreateObject)
            fail(CArchiveException::badClass, name);
        if (!(found->m_wSchema & VERSIONABLE_SCHEMA) && storedSchema != (found->m_wSchema & 0xFFFFu))
            fail(CArchiveException::badSchema, name);
        if (m_mapCount >= kMaxMapCount)
            fail(CArchiveException::badIndex, "too many objects");
        m_loadArray.push_back({found, storedSchema, nullptr});
        ++m_mapCount;
        cls = found;
        schema = storedSchema;
        return 0;
    } else {
        tag = (w & kClassTag) ? (kBigClassTag | (w & ~kClassTag)) : w;
    }
    if (tag & kBigClassTag) {
        DWORD index = tag & ~kBigClassTag;
        if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].cls)
            fail(CArchiveException::badIndex, "bad class index");
        cls = m_loadArray[index].cls;
        schema = m_loadArray[index].schema;
        return 0;
    }
    return tag;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* requested, UINT* schema) {
    if (!m_loading)
        fail(CArchiveException::writeOnly);
    const CRuntimeClass* cls;
    UINT s;
    readTag(cls, s);
    if (!cls)
        fail(CArchiveException::badClass, "object where a class was expected");
    if (requested && !cls->IsDerivedFrom(requested))
        fail(CArchiveException::badClass, cls->m_lpszClassName);
    if (schema)
        *schema = s;
    return cls;
}

CObject* CArchive::ReadObject(const CRuntimeClass* requested) {
    if (!m_loading)
        fail(CArchiveException::writeOnly);
    const CRuntimeClass* cls;
    UINT schema;
    DWORD tag = readTag(cls, schema);
    if (!cls) {
        if (tag == 0)
            return nullptr;
        if (tag >= m_loadArray.size() || !m_loadArray[tag].object)
            fail(CArchiveException::badIndex, "bad object index");
        CObject* object = m_loadArray[tag].object;
        if (requested && !object->IsKindOf(requested))
            fail(CArchiveException::badClass, object->GetRuntimeClass()->m_lpszClassName);
        return object;
    }
    if (requested && !cls->IsDerivedFrom(requested))
        fail(CArchiveException::badClass, cls->m_lpszClassName);
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        fail(CArchiveException::badClass, cls->m_lpszClassName);
    if (m_mapCount >= kMaxMapCount)
        fail(CArchiveException::badIndex, "too many objects");
    const std::size_t slot = m_loadArray.size();
    m_loadArray.push_back({nullptr, 0, object.get()});
    ++m_mapCount;
    const UINT saved = m_objectSchema;
    m_objectSchema = schema;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The partly read object is freed; nothing may refer to it afterwards.
        m_loadArray[slot].object = nullptr;
        m_objectSchema = saved;
        throw;
    }
    m_objectSchema = saved;
    return object.release();
}

UINT CArchive::GetObjectSchema() {
    UINT s = m_objectSchema;
    m_objectSchema = 0xFFFFFFFFu;
    return s;
}

void CArchive::MapObject(const CObject* object) {
    if (m_loading) {
        m_loadArray.push_back({nullptr, 0, const_cast<CObject*>(object)});
        ++m_mapCount;
    } else if (object && m_storeMap.emplace(object, m_mapCount).second) {
        ++m_mapCount;
    }
}

void CArchive::WriteString(const char* text) {
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

BOOL CArchive::ReadString(CString& line) {
    line.Empty();
    std::string& s = line.str();
    char c;
    bool any = false;
    while (Read(&c, 1) == 1) {
        any = true;
        if (c == '\n')
            break;
        s += c;
    }
    if (!s.empty() && s.back() == '\r')
        s.pop_back();
    return any ? TRUE : FALSE;
}
