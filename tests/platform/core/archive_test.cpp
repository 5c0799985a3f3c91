#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/serializable_array.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Two small archivable classes for the tag tests.
class CTagA : public CObject {
    DECLARE_SERIAL(CTagA)
public:
    int m_value = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
};

class CTagB : public CObject {
    DECLARE_SERIAL(CTagB)
public:
    CString m_name;
    CObject* m_link = nullptr; // not owned
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_name << m_link;
        else {
            ar >> m_name;
            m_link = ar.ReadObject(nullptr);
        }
    }
};

IMPLEMENT_SERIAL(CTagA, CObject, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CTagB, CObject, 2)

Bytes store(const std::function<void(CArchive&)>& body) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        body(ar);
        ar.Close();
    }
    return file.Detach();
}

void load(const Bytes& bytes, const std::function<void(CArchive&)>& body) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    body(ar);
}

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes text(const char* s) {
    return Bytes(s, s + std::strlen(s));
}

TEST(ArchivePrimitives, ScalarsAreLittleEndianWithFixedWidths) {
    Bytes b = store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<int>(-2)
           << static_cast<UINT>(0x01020304u) << 1.0 << static_cast<LONGLONG>(-1) << 0.5f;
    });
    Bytes expected = {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0, 0, 0, 0,   0,
                      0,    0xF0, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x3F};
    EXPECT_EQ(b, expected);
    load(b, [](CArchive& ar) {
        BYTE by;
        WORD w;
        int i;
        UINT u;
        double d;
        LONGLONG l;
        float f;
        ar >> by >> w >> i >> u >> d >> l >> f;
        EXPECT_EQ(by, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(i, -2);
        EXPECT_EQ(u, 0x01020304u);
        EXPECT_EQ(d, 1.0);
        EXPECT_EQ(l, -1);
        EXPECT_EQ(f, 0.5f);
    });
}

struct StringCase {
    std::size_t length;
    Bytes prefix;
};

TEST(ArchivePrimitives, StringLengthPrefixes) {
    const std::vector<StringCase> cases = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const StringCase& c : cases) {
        CString s(std::string(c.length, 'x'));
        Bytes b = store([&](CArchive& ar) { ar << s; });
        ASSERT_EQ(b.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), b.begin())) << c.length;
        load(b, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(back, s) << c.length;
        });
    }
}

TEST(ArchivePrimitives, WideStringIsReadAsSingleBytes) {
    Bytes b = {0xFF, 0xFE, 0xFF, 0x02, 'O', 0, 'K', 0};
    load(b, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, "OK");
    });
}

TEST(ArchivePrimitives, CountsUseTheEscapeFromFFFF) {
    const std::vector<std::pair<ULONGLONG, Bytes>> cases = {
        {0, {0, 0}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0}},
        {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0}},
    };
    for (const auto& [count, bytes] : cases) {
        EXPECT_EQ(store([&](CArchive& ar) { ar.WriteCount(count); }), bytes);
        load(bytes, [&](CArchive& ar) { EXPECT_EQ(ar.ReadCount(), count); });
    }
}

TEST(ArchiveObjects, ClassHeaderFirstThenClassIndexThenBackReference) {
    CTagA first, second;
    first.m_value = 7;
    second.m_value = 8;
    Bytes b = store(
        [&](CArchive& ar) { ar << &first << &second << &first << static_cast<const CObject*>(nullptr); });
    Bytes expected = cat({{0xFF, 0xFF, 0x00, 0x00, 0x05, 0x00},
                          text("CTagA"),
                          {7, 0, 0, 0},
                          {0x01, 0x80, 8, 0, 0, 0},
                          {0x02, 0x00},
                          {0x00, 0x00}});
    EXPECT_EQ(b, expected);
    load(b, [](CArchive& ar) {
        CTagA *a, *b2, *c;
        CObject* null;
        ar >> a >> b2 >> c;
        null = ar.ReadObject();
        std::unique_ptr<CTagA> ownA(a), ownB(b2);
        EXPECT_EQ(a->m_value, 7);
        EXPECT_EQ(b2->m_value, 8);
        EXPECT_EQ(c, a);
        EXPECT_EQ(null, nullptr);
    });
}

TEST(ArchiveObjects, IndicesFrom7FFFUseTheLongForm) {
    // 32767 objects of one class take the indices 1 (class) and 2..32768; the second class then takes
    // 32769, beyond the short form.
    constexpr int many = 32767;
    std::vector<CTagA> objects(many);
    for (int i = 0; i < many; ++i)
        objects[static_cast<std::size_t>(i)].m_value = i;
    CTagB b1, b2;
    b1.m_name = "one";
    b1.m_link = &objects[32766]; // index 32768
    b2.m_name = "two";
    b2.m_link = &objects[10]; // index 12
    Bytes bytes = store([&](CArchive& ar) {
        for (const CTagA& o : objects)
            ar << &o;
        ar << &b1 << &b2;
    });
    // The first object: full class header and 4 bytes; the others: 2-byte tag and 4 bytes.
    std::size_t pos = 6 + 5 + 4 + static_cast<std::size_t>(many - 1) * 6;
    Bytes tail(bytes.begin() + static_cast<std::ptrdiff_t>(pos), bytes.end());
    Bytes expected = cat({{0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00},
                          text("CTagB"),
                          {3},
                          text("one"),
                          {0xFF, 0x7F, 0x00, 0x80, 0x00, 0x00},
                          {0xFF, 0x7F, 0x01, 0x80, 0x00, 0x80},
                          {3},
                          text("two"),
                          {12, 0}});
    EXPECT_EQ(tail, expected);
    load(bytes, [&](CArchive& ar) {
        std::vector<std::unique_ptr<CObject>> owned;
        std::vector<CTagA*> read;
        for (int i = 0; i < many; ++i) {
            CTagA* a;
            ar >> a;
            owned.emplace_back(a);
            read.push_back(a);
        }
        CTagB *r1, *r2;
        ar >> r1 >> r2;
        owned.emplace_back(r1);
        owned.emplace_back(r2);
        EXPECT_EQ(read[32766]->m_value, 32766);
        EXPECT_EQ(r1->m_link, read[32766]);
        EXPECT_EQ(r2->m_link, read[10]);
        EXPECT_EQ(r2->m_name, "two");
    });
}

TEST(ArchiveObjects, ArchivedObjectOfWrongClassIsRejected) {
    CTagA a;
    Bytes b = store([&](CArchive& ar) { ar << &a; });
    load(b, [](CArchive& ar) {
        CTagB* wrong = nullptr;
        EXPECT_THROW(ar >> wrong, CArchiveException);
    });
}

TEST(ArchiveObjects, DirectionIsChecked) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    int v;
    EXPECT_THROW(ar >> v, CArchiveException);
}

// A stream of every construct the readers meet, used by the malformed-stream cases.
Bytes sample_stream() {
    CTagA a1, a2;
    a1.m_value = 1;
    a2.m_value = 2;
    CTagB b;
    b.m_name = "name";
    b.m_link = &a1;
    CObArray arr;
    arr.Add(&a1);
    arr.Add(&b);
    arr.Add(&a2);
    arr.Add(&a1);
    CMap<UINT, UINT, UINT, UINT> map;
    map[5] = 50;
    map[300] = 3;
    CArraySerializable<double, double&> list;
    double v = 1.5;
    list.Add(v);
    return store([&](CArchive& ar) {
        arr.Serialize(ar);
        map.Serialize(ar);
        list.Serialize(ar);
        ar << CString("tail");
    });
}

void read_sample(const Bytes& bytes) {
    CObArray arr;
    CMap<UINT, UINT, UINT, UINT> map;
    CArraySerializable<double, double&> list;
    auto cleanup = [&] {
        std::vector<CObject*> seen;
        for (CObject* o : arr)
            if (std::find(seen.begin(), seen.end(), o) == seen.end())
                seen.push_back(o);
        for (CObject* o : seen)
            delete o;
    };
    try {
        load(bytes, [&](CArchive& ar) {
            arr.Serialize(ar);
            map.Serialize(ar);
            list.Serialize(ar);
            CString tail;
            ar >> tail;
        });
    } catch (...) {
        cleanup();
        throw;
    }
    cleanup();
}

TEST(ArchiveMalformed, EveryTruncationRaisesTheArchiveException) {
    Bytes full = sample_stream();
    EXPECT_NO_THROW(read_sample(full));
    for (std::size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(read_sample(cut), CArchiveException) << "truncated at " << n;
    }
}

TEST(ArchiveMalformed, DamagedTagsAndCountsRaiseTheArchiveException) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"unknown class name", cat({{1, 0, 0xFF, 0xFF, 0, 0, 5, 0}, text("CNone")})},
        {"empty class name", {1, 0, 0xFF, 0xFF, 0, 0, 0, 0}},
        {"class name too long", cat({{1, 0, 0xFF, 0xFF, 0, 0, 200, 0}, Bytes(200, 'A')})},
        {"wrong schema of a fixed-schema class", cat({{1, 0, 0xFF, 0xFF, 1, 0, 5, 0}, text("CTagB")})},
        {"non-serializable class", cat({{1, 0, 0xFF, 0xFF, 0, 0, 8, 0}, text("CMemFile")})},
        {"object index never loaded", {1, 0, 0x05, 0x00}},
        {"class index never loaded", {1, 0, 0x03, 0x80}},
        {"class index 0", {1, 0, 0x00, 0x80}},
        {"long object index never loaded", {1, 0, 0xFF, 0x7F, 0x00, 0x90, 0x00, 0x00}},
        {"long class index never loaded", {1, 0, 0xFF, 0x7F, 0x00, 0x90, 0x00, 0x80}},
        {"object index naming a class",
         cat({{2, 0, 0xFF, 0xFF, 0, 0, 5, 0}, text("CTagA"), {1, 0, 0, 0, 1, 0}})},
        {"class index naming an object",
         cat({{2, 0, 0xFF, 0xFF, 0, 0, 5, 0}, text("CTagA"), {1, 0, 0, 0, 0x02, 0x80}})},
        {"huge array count", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {"huge string length",
         cat({{1, 0, 0xFF, 0xFF, 2, 0, 5, 0}, text("CTagB"), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}})},
        {"bad 64-bit string length",
         cat({{1, 0, 0xFF, 0xFF, 2, 0, 5, 0}, text("CTagB"), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}})},
    };
    for (const Case& c : cases)
        EXPECT_THROW(read_sample(c.bytes), CArchiveException) << c.what;
}

TEST(ArchiveMalformed, NegativeOrHugeListCountRaises) {
    for (int count : {-1, 0x7FFFFFFF}) {
        Bytes b = store([&](CArchive& ar) { ar << count; });
        load(b, [](CArchive& ar) {
            CArraySerializable<double, double&> list;
            EXPECT_THROW(list.Serialize(ar), CArchiveException);
        });
    }
}

} // namespace
