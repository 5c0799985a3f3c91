#include "gui/analysis/model_data.h"
#include "gui/model/const_data.h"
#include "gui/model/doc_properties.h"
#include "gui/model/fe_general.h"
#include "gui/model/func_data.h"
#include "gui/model/layers.h"
#include "gui/model/load_data.h"
#include "gui/model/mat_data.h"
#include "gui/model/prop_data.h"

#include "archive_util.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace model_test;

namespace {

HProperties Property(int id, int material, const char* name = "") {
    HProperties p;
    p.m_nID = id;
    p.m_nMaterial = material;
    p.m_nType = 25;
    p.m_strName = name;
    return p;
}

HMaterial Material(int id, double density) {
    HMaterial m;
    m.m_nID = id;
    m.m_dDensity = density;
    m.m_strName = "fluid";
    return m;
}

HFunctions Function(int id) {
    HFunctions f;
    f.m_nID = id;
    f.m_nKind = HFunctions::KindTable;
    f.AddPoint(1, 0.0, 0.0);
    f.AddPoint(2, 1.0, 2.5);
    return f;
}

HLoads LoadSet(int id, const char* name) {
    HLoads s;
    s.m_nID = id;
    s.m_strName = name;
    return s;
}

StructLoad Load(int type, int entity = 0) {
    StructLoad l;
    l.m_nType = type;
    l.m_nEntity = entity;
    return l;
}

CSelection Make(std::initializer_list<SelItem> items) {
    CSelection s;
    for (const SelItem& i : items)
        s.Add(i);
    return s;
}

std::vector<std::pair<int, int>> Loads(CLoadData& d) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < d.GetStructLoadCount(); ++i)
        out.emplace_back(d.GetStructLoad(i).m_nType, d.GetStructLoad(i).m_nEntity);
    return out;
}

template <class Table> void ExpectRoundTrip(Table& table) {
    const Bytes image = StoreObject(table);
    Table back;
    LoadObject(image, back);
    EXPECT_EQ(StoreObject(back), image);
    // Damaged data raises the archive's exception.
    Table damaged;
    EXPECT_THROW(LoadObject(Bytes(image.begin(), image.end() - 1), damaged), CArchiveException);
}

} // namespace

TEST(PropData, AddLookupClearAndIds) {
    CPropData props;
    props.AddProperty(Property(3, 7, "first"));
    props.AddProperty(Property(1, 8));
    props.AddProperty(Property(3, 9, "second")); // same id: appended, and the map names it
    EXPECT_EQ(props.GetSize(), 3);
    EXPECT_EQ(props.GetPropertyById(3).m_strName, "second");
    EXPECT_EQ(props.GetAt(0).m_strName, "first");
    EXPECT_TRUE(props.HasId(1));
    EXPECT_FALSE(props.HasId(2));
    EXPECT_THROW(props.GetPropertyById(2), CInvalidArgException);
    EXPECT_TRUE(props.IsMaterialUsed(7));
    EXPECT_FALSE(props.IsMaterialUsed(6));
    EXPECT_EQ(props.GetNextId(), 4);

    CModelData model;
    HProperties stale = Property(99, 1);
    model.AddProperty(stale);
    props.FillModelData(model);
    ASSERT_EQ(model.m_Properties.GetSize(), 3);
    EXPECT_FALSE(model.m_Properties.Has(99));
    EXPECT_EQ(model.m_Properties.Lookup(3).m_strName, "second");

    props.Clear();
    EXPECT_EQ(props.GetSize(), 0);
    EXPECT_FALSE(props.HasId(1));
    EXPECT_EQ(props.GetNextId(), 4); // the largest id stays until reset
    props.AddProperty(Property(1, 1));
    EXPECT_EQ(props.GetNextId(), 4);
    props.ResetLargestId();
    EXPECT_EQ(props.GetNextId(), 1);
}

TEST(PropData, ArchiveIsAnObjectArrayThenMapThenLargestId) {
    CPropData empty;
    EXPECT_EQ(StoreObject(empty), Image().u16(0).u16(0).i32(0).b);

    CPropData props;
    props.AddProperty(Property(2, 1, "a"));
    props.AddProperty(Property(5, 1, "b"));
    props.AddProperty(Property(2, 3, "c"));
    const Bytes image = StoreObject(props);
    const Bytes head = Image().u16(3).newClass("HProperties").b;
    EXPECT_EQ(Bytes(image.begin(), image.begin() + static_cast<long>(head.size())), head);
    ExpectRoundTrip(props);

    CPropData back;
    back.AddProperty(Property(40, 1));
    LoadObject(image, back);
    EXPECT_EQ(back.GetSize(), 3); // the earlier contents are gone
    EXPECT_FALSE(back.HasId(40));
    EXPECT_EQ(back.GetPropertyById(2).m_strName, "c");
    EXPECT_EQ(back.GetMaxId(), 5);

    // An object of another class in the array is a damaged file.
    CLoadData loads;
    const Bytes foreign = Image().u16(1).newClass("CLoadData").bytes(StoreObject(loads)).u16(0).i32(0).b;
    EXPECT_THROW(LoadObject(foreign, back), CArchiveException);
}

TEST(MatAndFuncData, AddLookupFillAndArchive) {
    CMatData mats;
    mats.AddMaterial(Material(4, 1000.0));
    mats.AddMaterial(Material(2, 1.2));
    EXPECT_TRUE(mats.HasId(4));
    EXPECT_EQ(mats.GetMaterialById(2).m_dDensity, 1.2);
    EXPECT_THROW(mats.GetMaterialById(3), CInvalidArgException);
    EXPECT_EQ(mats.GetMaxId(), 4);
    CModelData model;
    mats.FillModelData(model);
    mats.FillModelData(model); // replaces, does not add
    EXPECT_EQ(model.m_Materials.GetSize(), 2);
    EXPECT_EQ(model.m_Materials.Lookup(4).m_dDensity, 1000.0);
    ExpectRoundTrip(mats);
    // Materials: the map, the largest id, a 4-byte count.
    CMatData noMats;
    EXPECT_EQ(StoreObject(noMats), Image().u16(0).i32(0).i32(0).b);

    CFuncData funcs;
    funcs.AddFunction(Function(3));
    funcs.AddFunction(Function(1));
    EXPECT_EQ(funcs.GetFunctionById(3).m_Points.GetSize(), 2);
    EXPECT_THROW(funcs.GetFunctionById(2), CInvalidArgException);
    funcs.FillModelData(model);
    EXPECT_EQ(model.m_Functions.GetSize(), 2);
    ExpectRoundTrip(funcs);
    // Functions: the largest id first and the map last.
    const Bytes image = StoreObject(funcs);
    EXPECT_EQ(Bytes(image.begin(), image.begin() + 8), Image().i32(3).i32(2).b);
    EXPECT_EQ(Bytes(image.end() - 18, image.end()), Image().u16(2).u32(1).u32(1).u32(3).u32(0).b);
    funcs.Clear();
    EXPECT_EQ(funcs.GetMaxId(), 3);
    funcs.ResetLargestId();
    EXPECT_EQ(funcs.GetMaxId(), 0);
}

namespace {

// The table of a document that has just been made new.
struct LoadTable : ::testing::Test {
    CLoadData d;
    void SetUp() override {
        d.AddLoadSet(LoadSet(1, "Default"));
        d.SetCurrentSet(1);
    }
};

} // namespace

TEST_F(LoadTable, AddLoadsOnSelection) {
    const CSelection sel = Make({{8, 5}, {13, 6}, {11, 7}, {12, 8}, {14, 9}, {15, 10}, {9, 11}, {2, 12}});
    d.AddLoadsOnSelection(sel, Load(7));   // node load: nodes only
    d.AddLoadsOnSelection(sel, Load(11));  // element load: element codes 11 to 14
    d.AddLoadsOnSelection(sel, Load(300)); // neither
    EXPECT_EQ(Loads(d), (std::vector<std::pair<int, int>>{{7, 5}, {11, 6}, {11, 7}, {11, 8}, {11, 9}}));
    // A node load on a selection of 2D elements adds nothing.
    d.AddLoadsOnSelection(Make({{13, 1}, {13, 2}}), Load(1));
    EXPECT_EQ(d.GetStructLoadCount(), 5);
    d.RemoveStructLoad(0);
    EXPECT_EQ(d.GetStructLoad(0).m_nEntity, 6);
    d.AddStructLoad(Load(2, 33));
    EXPECT_EQ(d.GetStructLoad(4).m_nEntity, 33);
}

TEST_F(LoadTable, RemoveLoadsOnSelection) {
    HLoads& set = d.GetCurrentLoadSet();
    for (StructLoad l : {Load(7, 5), Load(11, 5), Load(1, 6), Load(14, 5), Load(13, 5), Load(150, 6)})
        d.AddStructLoad(l);
    NodalTemp t;
    t.m_nID = 5;
    set.m_NodalTemps.Add(t);
    t.m_nID = 6;
    set.m_NodalTemps.Add(t);

    d.RemoveLoadsOnSelection(Make({{13, 5}, {14, 6}})); // only code 11 names elements here
    EXPECT_EQ(d.GetStructLoadCount(), 6);
    d.RemoveLoadsOnSelection(Make({{11, 5}}));
    EXPECT_EQ(Loads(d), (std::vector<std::pair<int, int>>{{7, 5}, {1, 6}, {13, 5}, {150, 6}}));
    d.RemoveLoadsOnSelection(Make({{8, 5}}));
    EXPECT_EQ(Loads(d), (std::vector<std::pair<int, int>>{{1, 6}, {150, 6}}));
    ASSERT_EQ(set.m_NodalTemps.GetSize(), 1);
    EXPECT_EQ(set.m_NodalTemps[0].m_nID, 6);
}

TEST(LoadData, LoadTypesAndForces) {
    for (int t : {1, 2, 7, 13, 51, 52})
        EXPECT_TRUE(CLoadData::IsNodalLoadType(t) && !CLoadData::IsElementLoadType(t)) << t;
    for (int t : {11, 14, 150})
        EXPECT_TRUE(CLoadData::IsElementLoadType(t) && !CLoadData::IsNodalLoadType(t)) << t;
    for (int t : {0, 3, 12, 15, 53})
        EXPECT_FALSE(CLoadData::IsElementLoadType(t) || CLoadData::IsNodalLoadType(t)) << t;

    StructLoad l;
    l.m_dForce[2] = 2e-5;
    EXPECT_TRUE(CLoadData::HasForce(l));
    EXPECT_FALSE(CLoadData::HasMoment(l));
    l.m_dForce[0] = 1e-5;
    l.m_dForce[1] = -1e-5;
    l.m_dForce[2] = 0;
    EXPECT_FALSE(CLoadData::HasForce(l));
    l.m_dMoment[1] = -3.0;
    EXPECT_TRUE(CLoadData::HasMoment(l));
}

namespace {

struct FakeMesh {
    std::set<int> nodes, elements;
    int HasNode(int id) const { return nodes.count(id) ? 1 : 0; }
    int HasElement(int id) const { return elements.count(id) ? 1 : 0; }
};

} // namespace

TEST_F(LoadTable, RemoveLoadsOfMissingEntitiesAndRemapNodes) {
    d.AddLoadSet(LoadSet(2, "Second"));
    for (int set : {1, 2}) {
        d.SetCurrentSet(set);
        for (StructLoad l : {Load(7, 1), Load(1, 2), Load(11, 1), Load(14, 3), Load(300, 9), Load(52, 2)})
            d.AddStructLoad(l);
    }
    d.SetCurrentSet(1);
    d.RemoveLoadsOfMissingEntities(FakeMesh{{1}, {3}});
    EXPECT_EQ(d.GetCurrentSetId(), 1);
    EXPECT_EQ(Loads(d), (std::vector<std::pair<int, int>>{{7, 1}, {14, 3}, {300, 9}}));
    d.SetCurrentSet(2);
    EXPECT_EQ(Loads(d), (std::vector<std::pair<int, int>>{{7, 1}, {14, 3}, {300, 9}}));
    d.AddStructLoad(Load(2, 4));
    d.AddStructLoad(Load(13, 4));
    d.AddStructLoad(Load(51, 1));
    NodalTemp t;
    t.m_nID = 4;
    d.GetCurrentLoadSet().m_NodalTemps.Add(t);
    t.m_nID = 8;
    d.GetCurrentLoadSet().m_NodalTemps.Add(t);

    CLoadData::IdMap oldToNew(10);
    oldToNew[1] = 10;
    oldToNew[4] = 40;
    d.RemapLoadNodes(oldToNew);
    d.RemapTemperatureNodes(oldToNew);
    // Types 1, 2 and 7 follow the map; 13, 51 and 52 and element loads keep their ids.
    EXPECT_EQ(Loads(d),
              (std::vector<std::pair<int, int>>{{7, 10}, {14, 3}, {300, 9}, {2, 40}, {13, 4}, {51, 1}}));
    // A temperature on a node that is no longer numbered is dropped.
    const auto& temps = d.GetCurrentLoadSet().m_NodalTemps;
    ASSERT_EQ(temps.GetSize(), 1);
    EXPECT_EQ(temps[0].m_nID, 40);
    // A load of types 1, 2, 7 on a node missing from the map leaves its set.
    CLoadData::IdMap only(10);
    only[40] = 1;
    d.RemapLoadNodes(only);
    EXPECT_EQ(Loads(d), (std::vector<std::pair<int, int>>{{14, 3}, {300, 9}, {2, 1}, {13, 4}, {51, 1}}));
}

TEST_F(LoadTable, CurrentSetIdsFillAndArchive) {
    EXPECT_TRUE(d.HasLoadSet(1));
    EXPECT_EQ(d.GetNextId(), 2);
    d.SetCurrentSet(5);
    EXPECT_THROW(d.GetCurrentLoadSet(), CInvalidArgException);
    EXPECT_THROW(d.GetStructLoadCount(), CInvalidArgException);
    d.SetCurrentSet(1);

    // An empty set writes three zero counts after its fixed fields.
    const Bytes image = StoreObject(d);
    HLoads set = LoadSet(1, "Default");
    const Bytes setImage = StoreObject(set);
    EXPECT_EQ(Bytes(setImage.end() - 12, setImage.end()), Image().i32(0).i32(0).i32(0).b);
    EXPECT_EQ(image, Image().u16(1).u32(1).u32(0).i32(1).i32(1).i32(1).bytes(setImage).b);

    d.AddStructLoad(Load(7, 3));
    d.AddLoadSet(LoadSet(4, "Other"));
    ExpectRoundTrip(d);

    CModelData model;
    d.FillModelData(model, 4);
    ASSERT_EQ(model.m_Loads.GetSize(), 1);
    EXPECT_EQ(model.m_Loads[0].m_strName, "Other");
    // A table without the set exports none.
    d.FillModelData(model, 9);
    EXPECT_EQ(model.m_Loads.GetSize(), 0);

    d.Clear();
    EXPECT_EQ(d.GetSize(), 0);
    EXPECT_EQ(d.GetMaxId(), 4);
    EXPECT_EQ(d.GetCurrentSetId(), 1);
    d.ResetIds();
    EXPECT_EQ(d.GetMaxId(), 0);
    EXPECT_EQ(d.GetCurrentSetId(), 0);
}

TEST(ConstData, CurrentSetFlagsFillAndArchive) {
    CConstData c;
    HConstraints set;
    set.m_nID = c.GetNextId();
    set.m_strName = "Default";
    c.AddConstraintSet(set);
    c.SetCurrentSet(1);
    const int flags[11] = {1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
    c.SetCurrentGlobalFlags(flags);
    int back[11];
    c.GetCurrentSet().GetDofFlags(back);
    EXPECT_EQ(std::vector<int>(back, back + 11), std::vector<int>(flags, flags + 11));
    EXPECT_EQ(c.GetNextId(), 2);
    ExpectRoundTrip(c);

    CModelData model;
    c.FillModelData(model, 1);
    ASSERT_EQ(model.m_Constraints.GetSize(), 1);
    EXPECT_EQ(model.m_Constraints.Lookup(1).m_nFlags[10], 1);
    c.FillModelData(model, 2);
    EXPECT_EQ(model.m_Constraints.GetSize(), 0);

    c.SetCurrentSet(3);
    EXPECT_THROW(c.GetCurrentSet(), CInvalidArgException);
    c.ResetIds();
    EXPECT_EQ(c.GetNextId(), 1);
}

TEST(Layers, DefaultLayerCopyAndEmpty) {
    CLayers layers;
    ASSERT_EQ(layers.GetSize(), 1);
    const CLayers::CLayer& first = layers.GetLayerById(1);
    EXPECT_EQ(first.m_strName, "Default layer");
    EXPECT_EQ(first.m_nVisible, 1);
    EXPECT_EQ(first.m_nColor, 0);
    EXPECT_EQ(layers.GetCurrentLayerId(), 1);

    layers.AddLayer(CLayers::CLayer(7, "Walls"));
    layers.GetLayerById(7).m_nVisible = 0;
    layers.SetCurrentLayer(7);
    CLayers copy;
    copy = layers;
    EXPECT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.GetLayerById(7).m_nVisible, 0);
    EXPECT_EQ(copy.GetCurrentLayerId(), 7);

    layers.RemoveAll();
    EXPECT_EQ(layers.GetSize(), 0);
    EXPECT_FALSE(layers.HasLayer(1));
    EXPECT_THROW(layers.GetLayerById(1), CInvalidArgException);
    EXPECT_EQ(layers.GetCurrentLayerId(), 7);
}

TEST(Layers, ACopyMapsEachIdToItsLastRecordWithBucketsForItsSize) {
    CLayers layers;
    layers.AddLayer(CLayers::CLayer(1, "Again")); // a second record of id 1
    CLayers copy;
    copy = layers;
    ASSERT_EQ(copy.GetSize(), 2);
    EXPECT_EQ(copy.GetLayerById(1).m_strName, "Again");
    EXPECT_EQ(copy.m_Layers.m_Map.GetHashTableSize(), 100u);

    CLayers many;
    for (int id = 2; id <= 150; ++id)
        many.AddLayer(CLayers::CLayer(id, "L"));
    copy = many;
    EXPECT_EQ(copy.m_Layers.m_Map.GetHashTableSize(), 180u); // trunc(1.2 x 150)
    EXPECT_EQ(&copy.GetLayerById(150), &copy.GetAt(149));
}

TEST(FEGeneral, ResetAndArchive) {
    CFEGeneral g;
    g.m_nAnalysisType = 1;
    g.m_nProblemType = 2;
    g.m_nSpareFlow = 4;
    g.m_nMovingMesh = 1;
    g.m_nSetting3 = 9;
    g.m_dFrequency = 50.0;
    g.m_IterParams.nMethod = 4;
    g.m_IterParams.nInt12 = 8;
    g.m_TimeSteps.Add(10, 0.01);
    g.Reset();
    EXPECT_EQ(g.m_nAnalysisType, 1);
    EXPECT_EQ(g.m_nProblemType, 2);
    EXPECT_EQ(g.m_nSpareFlow, 4);
    EXPECT_EQ(g.m_TimeSteps.GetCount(), 1);
    EXPECT_EQ(g.m_nMovingMesh, 0);
    EXPECT_EQ(g.m_dFrequency, 1.0);
    EXPECT_EQ(g.m_IterParams.nMethod, 1);
    EXPECT_EQ(g.m_IterParams.nInt12, 0);

    const Bytes iter = Image()
                           .i32(1)
                           .i32(100)
                           .i32(1)
                           .i32(0)
                           .i32(0)
                           .d(1e-6)
                           .d(1e-6)
                           .d(1e-6)
                           .d(1e-10)
                           .i32(6)
                           .i32(0)
                           .i32(0)
                           .d(0)
                           .d(0)
                           .d(0)
                           .b;
    // The stored ints after a reset, one period of 16 bytes, the iteration block.
    EXPECT_EQ(
        StoreObject(g),
        Image().i32(0).i32(0).i32(3).i32(1).i32(0).i32(0).i32(0).u16(1).i32(10).i32(0).d(0.01).bytes(iter).b);
    // Two settings made apart save to the same bytes.
    CFEGeneral a, b;
    b.Reset();
    EXPECT_EQ(StoreObject(a), StoreObject(b));

    // Round trip; the padding of a period is ignored when read.
    g.m_nBoundary = 1;
    g.m_IterParams.dDouble14 = 2.5;
    Bytes image = StoreObject(g);
    CFEGeneral back;
    LoadObject(image, back);
    EXPECT_EQ(StoreObject(back), image);
    EXPECT_EQ(back.m_nBoundary, 1);
    EXPECT_EQ(back.m_IterParams.dDouble14, 2.5);
    EXPECT_EQ(back.m_nAnalysisType, 0); // not stored
    image[7 * 4 + 2 + 4] = 0xAB;
    CFEGeneral padded;
    LoadObject(image, padded);
    EXPECT_EQ(padded.m_TimeSteps.GetSteps(0), 10);
    EXPECT_EQ(padded.m_TimeSteps.GetStep(0), 0.01);
}

TEST(DocProperties, TwoStrings) {
    CDocProperties p;
    EXPECT_EQ(StoreObject(p), Image().str("").str("").b);
    p.m_strFirst = "Canal";
    p.m_strSecond = "x";
    const Bytes image = StoreObject(p);
    EXPECT_EQ(image, Image().str("Canal").str("x").b);
    CDocProperties back;
    LoadObject(image, back);
    EXPECT_EQ(back.m_strFirst, "Canal");
    EXPECT_EQ(back.m_strSecond, "x");
}

namespace {

// Every cut and flipped byte of the image either loads or raises the class library's exception;
// what loads can be stored again.
template <class Table> void SweepDamage(Table& table) {
    const Bytes image = StoreObject(table);
    for (std::size_t i = 0; i < image.size(); ++i) {
        for (int variant = 0; variant < 2; ++variant) {
            Bytes damaged = image;
            if (variant == 0)
                damaged.resize(i);
            else
                damaged[i] ^= 0xFF;
            Table back;
            try {
                LoadObject(damaged, back);
                StoreObject(back);
            } catch (const CException&) {
            }
        }
    }
}

} // namespace

TEST(AttributeTables, DamagedImagesRaiseOrLoad) {
    CPropData props;
    props.AddProperty(Property(2, 1, "a"));
    props.AddProperty(Property(5, 1, "b"));
    SweepDamage(props);

    CLoadData loads;
    HLoads set = LoadSet(1, "Default");
    StructLoad load = Load(7, 3);
    set.m_Loads.Add(load);
    loads.AddLoadSet(set);
    SweepDamage(loads);

    CFuncData funcs;
    funcs.AddFunction(Function(1));
    SweepDamage(funcs);
}
