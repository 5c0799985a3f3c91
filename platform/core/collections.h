// The class library's collections: CArray (records by value), CObArray (object pointers, not owned),
// the id arrays, CMap (a chained hash map with the class library's bucket order) and their archive
// forms: a count (CArchive::WriteCount), then the elements: raw bytes for plain records, the string
// form for CString, the element's own Serialize where it has one. Every index is checked: an index
// outside an array raises CInvalidArgException.
#pragma once

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/object.h"
#include "platform/core/string.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// Elements are read in pieces of at most this many bytes, so a damaged count never allocates far
// beyond the data that is actually there.
constexpr std::size_t kArchivePiece = 1u << 16;

template <class T>
concept HasSerialize = requires(T& t, CArchive& ar) {
    t.Serialize(ar);
};

template <class T> void SerializeElement(CArchive& ar, T& element) {
    if constexpr (HasSerialize<T>) {
        element.Serialize(ar);
    } else if constexpr (std::is_same_v<T, CString>) {
        if (ar.IsStoring())
            ar << element;
        else
            ar >> element;
    } else if constexpr (std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>) {
        if (ar.IsStoring())
            ar.Write(&element, sizeof(T));
        else
            ar.ReadExact(&element, sizeof(T));
    } else {
        (void)ar;
        (void)element;
        AfxThrowNotSupportedException();
    }
}

template <class T> void SerializeElements(CArchive& ar, T* elements, std::size_t count) {
    if constexpr (!HasSerialize<T> && std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>) {
        std::size_t bytes = count * sizeof(T);
        BYTE* p = reinterpret_cast<BYTE*>(elements);
        while (bytes > 0) {
            std::size_t n = std::min(bytes, kArchivePiece);
            if (ar.IsStoring())
                ar.Write(p, static_cast<UINT>(n));
            else
                ar.ReadExact(p, static_cast<UINT>(n));
            p += n;
            bytes -= n;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i)
            SerializeElement(ar, elements[i]);
    }
}

// The class library's key hash: an integer key shifted right by four bits; a string by its characters.
template <class K> UINT HashKey(const K& key) {
    if constexpr (std::is_integral_v<K> || std::is_enum_v<K>) {
        return static_cast<UINT>(static_cast<DWORD>(key)) >> 4;
    } else if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(key))) >> 4;
    } else {
        UINT hash = 0;
        for (const char* s = static_cast<const char*>(key); *s; ++s)
            hash = (hash << 5) + hash + static_cast<BYTE>(*s);
        return hash;
    }
}

} // namespace platform

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
    CArray() = default;
    CArray(const CArray& other) : CObject(), m_data(other.m_data), m_nGrowBy(other.m_nGrowBy) {}
    CArray(CArray&& other) noexcept
        : CObject(), m_data(std::move(other.m_data)), m_nGrowBy(other.m_nGrowBy) {}
    CArray& operator=(const CArray& other) {
        if (this != &other)
            m_data = other.m_data;
        return *this;
    }
    CArray& operator=(CArray&& other) noexcept {
        if (this != &other)
            m_data = std::move(other.m_data);
        return *this;
    }
    ~CArray() override = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // Sets the size (new elements value-initialised, so plain records start zeroed) and, when growBy is
    // not -1, the growth step. Storage grows by at least the growth step and at least doubles the size,
    // so that appending one element at a time costs constant time on average.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        if (newSize < 0)
            AfxThrowInvalidArgException("negative array size");
        if (growBy >= 0)
            m_nGrowBy = growBy;
        std::size_t n = static_cast<std::size_t>(newSize);
        if (n > m_data.capacity() && n > m_data.size()) {
            const std::size_t size = m_data.size();
            const std::size_t step = m_nGrowBy > 0 ? static_cast<std::size_t>(m_nGrowBy) : 0;
            m_data.reserve(std::max({n, size + step, 2 * size}));
        }
        grow(n);
    }
    INT_PTR GetGrowBy() const { return m_nGrowBy; }
    void FreeExtra() { m_data.shrink_to_fit(); }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR i) const { return m_data[check(i)]; }
    TYPE& GetAt(INT_PTR i) { return m_data[check(i)]; }
    TYPE& ElementAt(INT_PTR i) { return m_data[check(i)]; }
    const TYPE& ElementAt(INT_PTR i) const { return m_data[check(i)]; }
    const TYPE& operator[](INT_PTR i) const { return m_data[check(i)]; }
    TYPE& operator[](INT_PTR i) { return m_data[check(i)]; }
    void SetAt(INT_PTR i, ARG_TYPE element) { m_data[check(i)] = element; }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }

    void SetAtGrow(INT_PTR i, ARG_TYPE element) {
        if (i < 0)
            AfxThrowInvalidArgException("negative array index");
        if (static_cast<std::size_t>(i) >= m_data.size()) {
            TYPE copy(element);
            SetSize(i + 1);
            m_data[static_cast<std::size_t>(i)] = std::move(copy);
        } else {
            m_data[static_cast<std::size_t>(i)] = element;
        }
    }
    INT_PTR Add(ARG_TYPE element) {
        INT_PTR i = GetSize();
        SetAtGrow(i, element);
        return i;
    }
    INT_PTR Append(const CArray& src) {
        INT_PTR old = GetSize();
        if (&src == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
        }
        return old;
    }
    void Copy(const CArray& src) {
        if (&src != this)
            m_data = src.m_data;
    }
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || count < 0)
            AfxThrowInvalidArgException("negative array index");
        TYPE copy(element);
        if (static_cast<std::size_t>(index) > m_data.size())
            SetSize(index);
        m_data.insert(m_data.begin() + index, static_cast<std::size_t>(count), copy);
    }
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index + count > GetSize())
            AfxThrowInvalidArgException("array index out of range");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

    auto begin() { return m_data.begin(); }
    auto end() { return m_data.end(); }
    auto begin() const { return m_data.begin(); }
    auto end() const { return m_data.end(); }

    // A count, then the elements.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(m_data.size());
            platform::SerializeElements(ar, m_data.data(), m_data.size());
        } else {
            ULONGLONG count = ar.ReadCount();
            LoadElements(ar, count);
        }
    }

protected:
    // Reads count elements in pieces, growing the array as the data arrives.
    void LoadElements(CArchive& ar, ULONGLONG count) {
        m_data.clear();
        const std::size_t piece = std::max<std::size_t>(1, platform::kArchivePiece / sizeof(TYPE));
        while (m_data.size() < count) {
            std::size_t start = m_data.size();
            std::size_t n = static_cast<std::size_t>(std::min<ULONGLONG>(count - start, piece));
            grow(start + n);
            platform::SerializeElements(ar, m_data.data() + start, n);
        }
    }
    // Resizes; new plain records are zero bytes throughout, padding included, so raw images are
    // reproducible.
    void grow(std::size_t n) {
        std::size_t old = m_data.size();
        m_data.resize(n);
        if constexpr (std::is_trivially_copyable_v<TYPE>) {
            if (n > old)
                std::memset(static_cast<void*>(m_data.data() + old), 0, (n - old) * sizeof(TYPE));
        }
    }
    std::size_t check(INT_PTR i) const {
        if (i < 0 || static_cast<std::size_t>(i) >= m_data.size())
            AfxThrowInvalidArgException("array index out of range");
        return static_cast<std::size_t>(i);
    }

    std::vector<TYPE> m_data;
    INT_PTR m_nGrowBy = 0;
};

using CUIntArray = CArray<UINT, UINT>;
using CDWordArray = CArray<DWORD, DWORD>;
using CWordArray = CArray<WORD, WORD>;
using CByteArray = CArray<BYTE, BYTE>;
using CStringArray = CArray<CString, const CString&>;
using CPtrArray = CArray<void*, void*>;

// Object pointers; the array does not own them. Archived as a count and each object (WriteObject).
class CObArray : public CArray<CObject*, CObject*> {
public:
    void Serialize(CArchive& ar) override;
};

// A CObArray seen as an array of one derived class.
template <class BASE, class TYPE> class CTypedPtrArray : public BASE {
public:
    TYPE GetAt(INT_PTR i) const { return static_cast<TYPE>(BASE::GetAt(i)); }
    TYPE operator[](INT_PTR i) const { return static_cast<TYPE>(BASE::GetAt(i)); }
    INT_PTR Add(TYPE p) { return BASE::Add(p); }
    void SetAt(INT_PTR i, TYPE p) { BASE::SetAt(i, p); }
};

// A chained hash map with the class library's layout: a bucket is HashKey(key) % hash-table size, a
// new entry goes to the head of its bucket, and iteration walks the buckets in ascending order and each
// bucket from its head, so within a bucket the entry inserted last comes first. The hash table is made
// on the first insertion with the size last given to InitHashTable (17 by default).
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
public:
    struct CPair {
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY k) : key(k), value() {}
    };

private:
    struct CAssoc : CPair {
        explicit CAssoc(ARG_KEY k) : CPair(k) {}
        CAssoc* pNext = nullptr;
        UINT nHashValue = 0;
    };

public:
    explicit CMap(INT_PTR blockSize = 10) : m_nBlockSize(blockSize) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    // Takes the other map's entries and hash table; the other map is left empty with its size.
    CMap(CMap&& other) noexcept
        : CObject(), m_table(std::move(other.m_table)), m_nHashTableSize(other.m_nHashTableSize),
          m_nCount(other.m_nCount), m_nBlockSize(other.m_nBlockSize) {
        other.m_table.clear();
        other.m_nCount = 0;
    }
    CMap& operator=(CMap&& other) noexcept {
        if (this != &other) {
            RemoveAll();
            m_table = std::move(other.m_table);
            m_nHashTableSize = other.m_nHashTableSize;
            m_nCount = other.m_nCount;
            m_nBlockSize = other.m_nBlockSize;
            other.m_table.clear();
            other.m_nCount = 0;
        }
        return *this;
    }
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    bool IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Sets the hash-table size (buckets made now when allocNow); entries already held are rehashed
    // in iteration order.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
        if (hashSize == 0)
            AfxThrowInvalidArgException("hash table size 0");
        std::vector<CAssoc*> held;
        collect(held);
        m_table.clear();
        m_nHashTableSize = hashSize;
        if (allocNow || !held.empty())
            m_table.assign(hashSize, nullptr);
        // Reinserting in reverse keeps the order within each new bucket as iteration saw it.
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            link(*it, platform::HashKey<KEY>((*it)->key));
    }

    BOOL Lookup(ARG_KEY key, VALUE& value) const {
        const CAssoc* a = find(key);
        if (!a)
            return FALSE;
        value = a->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const { return find(key); }
    CPair* PLookup(ARG_KEY key) { return find(key); }

    VALUE& operator[](ARG_KEY key) {
        if (CAssoc* a = find(key))
            return a->value;
        if (m_table.empty())
            m_table.assign(m_nHashTableSize, nullptr);
        CAssoc* a = new CAssoc(key);
        link(a, platform::HashKey<KEY>(a->key));
        ++m_nCount;
        return a->value;
    }
    void SetAt(ARG_KEY key, ARG_VALUE value) { (*this)[key] = value; }

    BOOL RemoveKey(ARG_KEY key) {
        if (m_table.empty())
            return FALSE;
        CAssoc** link = &m_table[platform::HashKey<KEY>(key) % m_nHashTableSize];
        for (CAssoc* a = *link; a; link = &a->pNext, a = a->pNext) {
            if (a->key == key) {
                *link = a->pNext;
                delete a;
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }

    void RemoveAll() {
        for (CAssoc* head : m_table) {
            while (head) {
                CAssoc* next = head->pNext;
                delete head;
                head = next;
            }
        }
        m_table.clear();
        m_nCount = 0;
    }

    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : before_start(); }
    void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
        const CAssoc* a = position_assoc(pos);
        key = a->key;
        value = a->value;
        pos = reinterpret_cast<POSITION>(const_cast<CAssoc*>(next_of(a)));
    }
    const CPair* PGetFirstAssoc() const { return first(); }
    CPair* PGetFirstAssoc() { return const_cast<CAssoc*>(first()); }
    const CPair* PGetNextAssoc(const CPair* pair) const { return next_of(static_cast<const CAssoc*>(pair)); }
    CPair* PGetNextAssoc(const CPair* pair) {
        return const_cast<CAssoc*>(next_of(static_cast<const CAssoc*>(pair)));
    }

    // Storing: the count and each key and value in iteration order. Loading: every pair is read, then
    // inserted so that the map iterates in the stored order (a store after a load gives the same bytes
    // when the hash-table sizes agree).
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar.WriteCount(static_cast<ULONGLONG>(m_nCount));
            for (const CAssoc* a = first(); a; a = next_of(a)) {
                KEY k = a->key;
                VALUE v = a->value;
                platform::SerializeElement(ar, k);
                platform::SerializeElement(ar, v);
            }
        } else {
            ULONGLONG count = ar.ReadCount();
            std::vector<std::pair<KEY, VALUE>> pairs;
            for (ULONGLONG i = 0; i < count; ++i) {
                std::pair<KEY, VALUE> p{};
                platform::SerializeElement(ar, p.first);
                platform::SerializeElement(ar, p.second);
                pairs.push_back(std::move(p));
            }
            for (auto it = pairs.rbegin(); it != pairs.rend(); ++it)
                (*this)[it->first] = it->second;
        }
    }

private:
    static POSITION before_start() { return reinterpret_cast<POSITION>(static_cast<std::intptr_t>(-1)); }

    void link(CAssoc* a, UINT hash) {
        a->nHashValue = hash;
        CAssoc*& head = m_table[hash % m_nHashTableSize];
        a->pNext = head;
        head = a;
    }
    const CAssoc* find(ARG_KEY key) const {
        if (m_table.empty())
            return nullptr;
        for (const CAssoc* a = m_table[platform::HashKey<KEY>(key) % m_nHashTableSize]; a; a = a->pNext)
            if (a->key == key)
                return a;
        return nullptr;
    }
    CAssoc* find(ARG_KEY key) { return const_cast<CAssoc*>(std::as_const(*this).find(key)); }
    const CAssoc* first_from(std::size_t bucket) const {
        for (std::size_t b = bucket; b < m_table.size(); ++b)
            if (m_table[b])
                return m_table[b];
        return nullptr;
    }
    const CAssoc* first() const { return first_from(0); }
    const CAssoc* next_of(const CAssoc* a) const {
        if (a->pNext)
            return a->pNext;
        return first_from(static_cast<std::size_t>(a->nHashValue % m_nHashTableSize) + 1);
    }
    const CAssoc* position_assoc(POSITION pos) const {
        if (!pos)
            AfxThrowInvalidArgException("map position at the end");
        if (pos == before_start()) {
            const CAssoc* a = first();
            if (!a)
                AfxThrowInvalidArgException("map position at the end");
            return a;
        }
        return reinterpret_cast<const CAssoc*>(pos);
    }
    void collect(std::vector<CAssoc*>& out) const {
        for (const CAssoc* a = first(); a; a = next_of(a))
            out.push_back(const_cast<CAssoc*>(a));
    }

    std::vector<CAssoc*> m_table;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
};
