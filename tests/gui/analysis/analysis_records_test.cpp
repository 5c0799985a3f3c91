#include "gui/analysis/model_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

template <class T> Bytes store(T& record) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    record.Serialize(ar);
    ar.Close();
    return file.Detach();
}

template <class T> void load(const Bytes& bytes, T& record) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    record.Serialize(ar);
}

TEST(HPropertiesArchive, EveryFieldSurvivesIncludingTheSixthAndSeventhInts) {
    HProperties p;
    p.m_nSourceTag = 3;
    p.m_nID = 4;
    p.m_nMaterial = 2;
    p.m_nType = 23;
    p.m_nCardValue = 9;
    p.m_strName = "Fluid";
    p.m_nLayout = 1;
    p.m_nGroupSwitch = 6;
    p.m_nFifth = 5;
    p.m_nSixth = 7;
    p.m_nSeventh = 3;
    p.m_IDs.Add(11);
    p.m_Values.Add(2.5);
    Bytes b = store(p);
    HProperties q;
    load(b, q);
    EXPECT_EQ(q.m_nSixth, 7);
    EXPECT_EQ(q.m_nSeventh, 3);
    EXPECT_EQ(q.m_strName, "Fluid");
    EXPECT_EQ(q.m_IDs[0], 11u);
    EXPECT_EQ(q.m_Values[0], 2.5);
    EXPECT_EQ(store(q), b);
    // Golden head: tag, id, first int, material, type.
    Bytes head = {3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 23, 0, 0, 0};
    EXPECT_TRUE(std::equal(head.begin(), head.end(), b.begin()));
}

TEST(HConstraintsArchive, EquationsComeBackWithoutCoefficients) {
    HConstraints c;
    c.m_nID = 1;
    c.m_strName = "Default";
    ConsNode n;
    n.m_nNode = 5;
    n.m_nFlags[2] = 1;
    c.m_Nodes.Add(n);
    for (int k = 0; k < 2; ++k) {
        ConsEq e;
        e.m_nNumber = 10 + k;
        e.m_nSecond = 20 + k;
        e.m_nThird = 30 + k;
        for (int j = 0; j < 3; ++j)
            e.m_Coeffs.Add(EqCoeff{j + 1, 1, 0.5});
        c.m_Equations.Add(e);
    }
    Bytes b = store(c);
    // tag, id, name, 11 flags, node count + 60 bytes, equation count + 2 x 36 bytes.
    EXPECT_EQ(b.size(), 4u + 4 + 8 + 44 + 2 + 60 + 2 + 72);
    HConstraints d;
    load(b, d);
    ASSERT_EQ(d.m_Equations.GetSize(), 2);
    EXPECT_EQ(d.m_Equations[1].m_nNumber, 11);
    EXPECT_EQ(d.m_Equations[1].m_nThird, 31);
    EXPECT_TRUE(d.m_Equations[0].m_Coeffs.IsEmpty());
    EXPECT_EQ(d.m_Nodes[0].m_nNode, 5);
    EXPECT_EQ(d.m_Nodes[0].m_nFlags[2], 1);
    EXPECT_EQ(store(d), b);
}

TEST(HConstraintsArchive, EmptySetEndsWithTwoZeroCounts) {
    HConstraints c;
    Bytes b = store(c);
    ASSERT_EQ(b.size(), 4u + 4 + 1 + 44 + 4);
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{0, 0, 0, 0}));
}

TEST(HElementCopy, ExtraNodeListIsDuplicated) {
    HElement a;
    a.m_ExtraNodes.Add(3);
    HElement b;
    b = a;
    b.m_ExtraNodes.Add(4);
    EXPECT_EQ(a.m_ExtraNodes.GetSize(), 1);
    EXPECT_EQ(b.m_ExtraNodes.GetSize(), 2);
    EXPECT_EQ(HElement().m_dFirst, -1.0);
}

TEST(HMaterialArchive, StoredAndReadBackIncludingTheDoubledInts) {
    HMaterial m;
    EXPECT_EQ(m.m_dDensity, 1.0);
    EXPECT_EQ(m.m_dE[0], 0.0);
    m.m_nID = 2;
    m.m_nModel = 1001;
    m.m_strName = "Blood";
    m.m_dExtra[0] = 0.0035;
    for (int i = 0; i < 3; ++i) {
        m.m_nInts22[i] = 1 + i;
        m.m_nInts23[i] = 4 + i;
        m.m_nInts24[i] = 7 + i;
    }
    for (int i = 0; i < 22; ++i)
        m.m_nCurveIDs[i] = 100 + i;
    m.m_nINDFAT[0] = 92;
    m.m_nIATHERO = 1; // not archived
    Bytes b = store(m);
    HMaterial r;
    load(b, r);
    EXPECT_EQ(r.m_nModel, 1001);
    EXPECT_EQ(r.m_strName, "Blood");
    EXPECT_EQ(r.GetViscosity(), 0.0035);
    EXPECT_EQ(r.m_nInts23[2], 6);
    EXPECT_EQ(r.m_nInts24[0], 7);
    EXPECT_EQ(r.m_nCurveIDs[2], 102);
    EXPECT_EQ(r.m_nINDFAT[0], 92);
    EXPECT_EQ(r.m_nIATHERO, 0);
    EXPECT_EQ(store(r), b);
}

TEST(HLoadsArchive, EmptySetEndsWithThreeZeroCountsAndListsRoundTrip) {
    HLoads set;
    set.m_strName = "Default";
    Bytes empty = store(set);
    EXPECT_EQ(Bytes(empty.end() - 12, empty.end()), Bytes(12, 0));
    StructLoad l;
    l.m_nEntity = 4;
    l.m_nType = 7;
    l.m_nFunction = 2;
    l.m_nFlags[0] = 1;
    l.m_dForce[0] = 0.5;
    l.SetSubKind(2);
    set.m_Loads.Add(l);
    NodalTemp t;
    t.m_nID = 3;
    t.m_dValue = 20.0;
    t.m_nKind = 2;
    set.m_NodalTemps.Add(t);
    Bytes b = store(set);
    HLoads back;
    load(b, back);
    ASSERT_EQ(back.m_Loads.GetSize(), 1);
    EXPECT_EQ(back.m_Loads[0].m_dForce[0], 0.5);
    EXPECT_EQ(back.m_Loads[0].GetSubKind(), 2);
    EXPECT_EQ(back.m_NodalTemps[0].m_dValue, 20.0);
    EXPECT_EQ(store(back), b);
    HLoads copy;
    copy = set;
    copy = copy;
    EXPECT_EQ(copy.m_Loads.GetSize(), 1);
}

TEST(HFunctionsTable, InterpolationIntervalsAndEnds) {
    HFunctions f;
    f.AddPoint(1, 0, 0);
    f.AddPoint(2, 1, 10);
    f.AddPoint(3, 2, 30);
    double y = -1;
    EXPECT_EQ(f.Evaluate(1.0, &y), 1);
    EXPECT_EQ(y, 10.0);
    EXPECT_EQ(f.Evaluate(2.0, &y), 1);
    EXPECT_DOUBLE_EQ(y, 30.0);
    EXPECT_EQ(f.Evaluate(-1e-9, &y), 1);
    y = 123;
    EXPECT_EQ(f.Evaluate(2.5, &y), 0);
    EXPECT_EQ(f.Evaluate(-1e-7, &y), 0);
    EXPECT_EQ(y, 123);
    HFunctions one;
    one.AddPoint(1, 0, 1);
    EXPECT_EQ(one.Evaluate(0, &y), 0);
}

TEST(HFunctionsTable, SampleOnStepsGivesIncrementsAndTheLastValue) {
    HFunctions f;
    f.m_nID = 4;
    f.m_nKind = HFunctions::KindSampled;
    f.AddPoint(1, 0, 0);
    f.AddPoint(2, 10, 10);
    CTimeSteps periods;
    periods.Add(3, 2.0);
    HFunctions s;
    f.SampleOnSteps(periods, s);
    ASSERT_EQ(s.m_Points.GetSize(), 5);
    const double expected[5][3] = {{1, 0, 0}, {2, 2, 2}, {3, 4, 2}, {4, 6, 2}, {5, 7, 6}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.m_Points[i].m_nIndex, expected[i][0]);
        EXPECT_DOUBLE_EQ(s.m_Points[i].m_dX, expected[i][1]);
        EXPECT_DOUBLE_EQ(s.m_Points[i].m_dY, expected[i][2]);
    }
    EXPECT_EQ(s.m_nID, 4);
}

TEST(CModelDataTables, FreshModelClearAndDuplicateIds) {
    CModelData model;
    EXPECT_EQ(model.AtheroFlag, 0);
    EXPECT_EQ(model.NodesPerElementType[121], 21);
    EXPECT_EQ(model.NodesPerElementType[13], 0);
    EXPECT_TRUE(model.m_Nodes.IsEmpty());
    HProperties a, b;
    a.m_nID = b.m_nID = 5;
    a.m_nType = 11;
    b.m_nType = 25;
    model.AddProperty(a);
    model.AddProperty(b);
    EXPECT_EQ(model.m_Properties.GetSize(), 2);
    EXPECT_EQ(model.m_Properties.Lookup(5).m_nType, 25);
    EXPECT_THROW(model.m_Properties.Lookup(6), CInvalidArgException);
    HMaterial m;
    m.m_nID = 1;
    model.AddMaterial(m);
    model.AtheroFlag = 1;
    model.Clear();
    EXPECT_TRUE(model.m_Properties.IsEmpty());
    EXPECT_EQ(model.m_Materials.GetSize(), 1);
    EXPECT_EQ(model.AtheroFlag, 1);
    EXPECT_THROW(model.m_General.GetPeriodSteps(0), CInvalidArgException);
}

} // namespace

namespace {

// Every truncation of a stored record raises the archive exception and reads nothing beyond the data.
template <class T> void expect_truncations_raise(T& record) {
    Bytes full = store(record);
    for (std::size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
        T back;
        EXPECT_THROW(load(cut, back), CArchiveException) << "truncated at " << n;
    }
}

TEST(AnalysisRecordsArchive, TruncatedRecordsRaiseTheArchiveException) {
    HProperties p;
    p.m_strName = "P";
    p.m_IDs.Add(1);
    p.m_Values.Add(1.0);
    expect_truncations_raise(p);
    HConstraints c;
    ConsNode node;
    ConsEq equation;
    c.m_Nodes.Add(node);
    c.m_Equations.Add(equation);
    expect_truncations_raise(c);
    HLoads l;
    StructLoad load;
    l.m_Loads.Add(load);
    NodalTemp t;
    l.m_NodalTemps.Add(t);
    expect_truncations_raise(l);
    HFunctions f;
    f.AddPoint(1, 0, 0);
    expect_truncations_raise(f);
    HMaterial m;
    expect_truncations_raise(m);
}

} // namespace

namespace {

TEST(AnalysisRecordsArchive, PropertiesAsArchivedObjectsStoreLoadStoreIdentically) {
    HProperties a, b;
    a.m_nID = 1;
    a.m_strName = "Inlet";
    b.m_nID = 2;
    CObArray list;
    list.Add(&a);
    list.Add(&b);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Serialize(ar);
        ar.Close();
    }
    Bytes first = file.Detach();
    // Count 2, the class header of "HProperties" (schema 0), the first record; then 0x8001 and the second.
    Bytes head = {2, 0, 0xFF, 0xFF, 0, 0, 11, 0, 'H', 'P', 'r', 'o', 'p', 'e', 'r', 't', 'i', 'e', 's'};
    ASSERT_GT(first.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), first.begin()));
    // The first record holds the 5 characters of its name more than the second.
    const std::size_t recordSize = (first.size() - head.size() - 2 - 5) / 2 + 5;
    EXPECT_EQ(first[head.size() + recordSize], 0x01);
    EXPECT_EQ(first[head.size() + recordSize + 1], 0x80);

    CObArray back;
    {
        CMemFile in(first.data(), static_cast<UINT>(first.size()));
        CArchive ar(&in, CArchive::load);
        back.Serialize(ar);
    }
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(static_cast<HProperties*>(back[0])->m_strName, "Inlet");
    CMemFile again;
    {
        CArchive ar(&again, CArchive::store);
        back.Serialize(ar);
        ar.Close();
    }
    EXPECT_EQ(again.GetData(), first);
    for (CObject* o : back)
        delete o;
}

} // namespace
