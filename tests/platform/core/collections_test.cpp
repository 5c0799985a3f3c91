#include "platform/core/collections.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using CIdMap = CMap<UINT, UINT, UINT, UINT>;

std::vector<UINT> keys_in_order(const CIdMap& map) {
    std::vector<UINT> keys;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        UINT k, v;
        map.GetNextAssoc(pos, k, v);
        keys.push_back(k);
    }
    return keys;
}

Bytes store_map(CIdMap& map) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    map.Serialize(ar);
    ar.Close();
    return file.Detach();
}

TEST(CMapOrder, BucketsAscendingAndLastInsertedFirstWithinABucket) {
    // 17 buckets: keys 1, 2, 3 and 272 (272 / 16 = 17) share bucket 0, 16 is in bucket 1, 100 in 6.
    CIdMap map;
    for (UINT k : {100u, 1u, 16u, 2u, 272u, 3u})
        map[k] = k * 10;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    EXPECT_EQ(keys_in_order(map), (std::vector<UINT>{3, 272, 2, 1, 16, 100}));
    map.RemoveKey(272);
    EXPECT_EQ(keys_in_order(map), (std::vector<UINT>{3, 2, 1, 16, 100}));
}

TEST(CMapOrder, HashTableSizeDecidesTheBuckets) {
    CIdMap map;
    map.InitHashTable(10);
    for (UINT k : {160u, 15u, 17u})
        map[k] = 0; // buckets 0, 0 and 1
    EXPECT_EQ(keys_in_order(map), (std::vector<UINT>{15, 160, 17}));
}

TEST(CMapArchive, GoldenBytesAndStoreLoadStoreIdentity) {
    CIdMap map;
    map[1] = 10;
    map[2] = 20;
    map[40] = 7;
    Bytes b = store_map(map);
    Bytes expected = {3, 0, 2, 0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 0, 40, 0, 0, 0, 7, 0, 0, 0};
    EXPECT_EQ(b, expected);

    CIdMap back;
    CMemFile file(b.data(), static_cast<UINT>(b.size()));
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
    UINT v = 0;
    EXPECT_TRUE(back.Lookup(40, v));
    EXPECT_EQ(v, 7u);
    EXPECT_EQ(store_map(back), b);
}

TEST(CMapLookup, MissingKeyAndRemoval) {
    CMap<UINT, UINT, double, double> map;
    double v = -1;
    EXPECT_FALSE(map.Lookup(3, v));
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(3, 1.5);
    EXPECT_TRUE(map.Lookup(3, v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(map.RemoveKey(4));
    EXPECT_TRUE(map.RemoveKey(3));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(CArrayBounds, IndexOutsideRaisesInvalidArgument) {
    CUIntArray ids;
    ids.Add(4);
    EXPECT_EQ(ids[0], 4u);
    EXPECT_THROW(ids.GetAt(1), CInvalidArgException);
    EXPECT_THROW(ids[-1], CInvalidArgException);
    EXPECT_THROW(ids.RemoveAt(0, 2), CInvalidArgException);
    ids.SetAtGrow(3, 9);
    EXPECT_EQ(ids.GetSize(), 4);
    EXPECT_EQ(ids[2], 0u);
}

TEST(CArrayArchive, IdListIsCountAndRawIds) {
    CUIntArray ids;
    ids.Add(1);
    ids.Add(0x01020304);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ids.Serialize(ar);
        ar.Close();
    }
    Bytes expected = {2, 0, 1, 0, 0, 0, 4, 3, 2, 1};
    EXPECT_EQ(file.GetData(), expected);
}

struct Padded {
    int steps;
    double length;
};

TEST(CArrayArchive, NewRecordsStartZeroed) {
    CArray<Padded, Padded&> periods;
    periods.SetSize(2);
    const BYTE* raw = reinterpret_cast<const BYTE*>(periods.GetData());
    for (std::size_t i = 0; i < 2 * sizeof(Padded); ++i)
        EXPECT_EQ(raw[i], 0) << i;
}

// Appending one element at a time moves the storage a logarithmic number of times, whatever the growth
// step: with storage grown by exactly the step, 100,000 appends at a step of 10 moved it 10,000 times
// and filling a table took time with the square of its size. Sizes and the step stay as set.
TEST(CArrayGrowth, AppendsMoveTheStorageLogarithmicallyOften) {
    for (INT_PTR growBy : {INT_PTR(0), INT_PTR(1), INT_PTR(10), INT_PTR(50000)}) {
        SCOPED_TRACE(growBy);
        CArray<Padded, Padded&> records;
        records.SetSize(0, growBy);
        const Padded* storage = nullptr;
        int moves = 0;
        for (int i = 0; i < 100000; ++i) {
            Padded p{i, 0.5 * i};
            EXPECT_EQ(records.Add(p), i);
            if (records.GetData() != storage) {
                storage = records.GetData();
                ++moves;
            }
        }
        EXPECT_LE(moves, 20);
        EXPECT_EQ(records.GetSize(), 100000);
        EXPECT_EQ(records.GetGrowBy(), growBy);
        EXPECT_EQ(records[99999].steps, 99999);
        records.SetSize(3);
        EXPECT_EQ(records.GetSize(), 3);
        records.SetSize(5);
        EXPECT_EQ(records.GetSize(), 5);
        EXPECT_EQ(records[4].steps, 0); // grown again: new records start zeroed
        EXPECT_EQ(records.GetGrowBy(), growBy);
    }
}

// Messages of the invalid-argument error end in one full stop, also when the detail is a sentence.
TEST(InvalidArgument, MessageEndsInOneFullStop) {
    const struct {
        const char* detail;
        const char* message;
    } cases[] = {
        {nullptr, "Invalid argument."},
        {"array index out of range", "Invalid argument: array index out of range."},
        {"Node 5 does not exist.", "Invalid argument: Node 5 does not exist."},
    };
    for (const auto& c : cases) {
        try {
            AfxThrowInvalidArgException(c.detail);
        } catch (const CInvalidArgException& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    try {
        AfxThrowArchiveException(CArchiveException::genericException, "a.fem",
                                 "the load set table is damaged.");
    } catch (const CArchiveException& e) {
        EXPECT_STREQ(e.what(),
                     "Unexpected file format (a.fem): invalid archive: the load set table is damaged.");
    }
}

} // namespace
