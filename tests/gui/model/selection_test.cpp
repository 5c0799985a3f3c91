#include "gui/model/selection.h"

#include "archive_util.h"

#include <gtest/gtest.h>

#include <vector>

using namespace model_test;

namespace {

CSelection Make(std::initializer_list<SelItem> items) {
    CSelection s;
    for (const SelItem& i : items)
        s.Add(i);
    return s;
}

std::vector<SelItem> Items(const CSelection& s) {
    return {s.m_Items.begin(), s.m_Items.end()};
}

} // namespace

TEST(Selection, ItemsOfTypeCollapseDuplicatesKeepingFirstPlace) {
    const CSelection s = Make({{2, 5}, {5, 3}, {2, 5}, {3, 3}, {6, 3}, {7, 3}, {5, 3}});
    CSelection out = Make({{9, 9}});
    s.GetItemsOfType(out, SEL_ANY);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{2, 5}, {5, 3}, {3, 3}, {6, 3}, {7, 3}}));
    // Only code 5 answers a request for code 5, although 3, 6 and 7 also name curves.
    s.GetItemsOfType(out, SEL_CURVE);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{5, 3}}));
    // Into itself.
    CSelection same = s;
    same.GetItemsOfType(same, SEL_POINT);
    EXPECT_EQ(Items(same), (std::vector<SelItem>{{2, 5}}));
}

TEST(Selection, RemoveContainsAppendAndCopy) {
    CSelection s = Make({{9, 4}, {10, 4}, {9, 4}});
    s.Remove({9, 4});
    EXPECT_EQ(Items(s), (std::vector<SelItem>{{10, 4}}));

    const CSelection kinds = Make({{8, 1}});
    EXPECT_EQ(kinds.Contains({8, 1}), 1);
    EXPECT_EQ(kinds.Contains({9, 1}), 0);

    CSelection a = Make({{8, 1}, {8, 2}});
    a.Append(Make({{8, 2}, {9, 1}}));
    EXPECT_EQ(Items(a), (std::vector<SelItem>{{8, 1}, {8, 2}, {8, 2}, {9, 1}}));
    EXPECT_THROW(a.Append(a), CInvalidArgException);
    EXPECT_EQ(a.GetSize(), 4);

    CSelection b = Make({{4, 4}});
    b = a;
    EXPECT_EQ(Items(b), Items(a));
    EXPECT_EQ(CSelection().m_Items.GetGrowBy(), 100);
}

TEST(Selection, ArchiveIsCountThenRawItems) {
    CSelection empty;
    EXPECT_EQ(StoreObject(empty), Image().u16(0).b);

    CSelection s = Make({{8, 7}, {11, -2}});
    const Bytes bytes = StoreObject(s);
    EXPECT_EQ(bytes, Image().u16(2).i32(8).i32(7).i32(11).i32(-2).b);
    CSelection back = Make({{1, 1}});
    LoadObject(bytes, back);
    EXPECT_EQ(Items(back), Items(s));

    // 65535 items or more take the long count form.
    CSelection big;
    for (int i = 0; i < 65535; ++i)
        big.Add({8, i});
    const Bytes large = StoreObject(big);
    ASSERT_EQ(large.size(), 2u + 4u + 65535u * 8u);
    EXPECT_EQ(Bytes(large.begin(), large.begin() + 6), Image().u16(0xFFFF).u32(65535).b);
    CSelection bigBack;
    LoadObject(large, bigBack);
    EXPECT_EQ(bigBack.GetSize(), 65535);
    EXPECT_EQ(bigBack[65534], SelItem(8, 65534));

    // A count larger than the data is a damaged archive.
    const Bytes cut(bytes.begin(), bytes.end() - 3);
    CSelection damaged;
    EXPECT_THROW(LoadObject(cut, damaged), CArchiveException);
}
