#include "gui/analysis/out_set.h"

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/messages.h"
#include "tests/gui/analysis/recording_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(COutVector, SetValueTracksRangeAndKeepsEarlierIdOnTies) {
    COutVector v;
    v.SetValue(4, -3.0);
    EXPECT_EQ(v.m_dMin, -3.0);
    EXPECT_EQ(v.m_dMax, -3.0);
    EXPECT_EQ(v.m_nMinID, 4);
    EXPECT_EQ(v.m_nMaxID, 4);
    EXPECT_EQ(v.m_dMaxAbs, 3.0);

    COutVector t;
    t.SetValue(5, 2.0);
    t.SetValue(9, 2.0);
    EXPECT_EQ(t.m_nMinID, 5);
    EXPECT_EQ(t.m_nMaxID, 5);
    t.SetValue(7, -5.0);
    t.SetValue(8, 4.0);
    EXPECT_EQ(t.m_nMinID, 7);
    EXPECT_EQ(t.m_nMaxID, 8);
    EXPECT_EQ(t.m_dMaxAbs, 5.0);
}

TEST(COutVector, UpdateRangeRecomputesAndLeavesEmptyVectorAlone) {
    COutVector v;
    v.m_dMin = -1.0, v.m_dMax = 1.0, v.m_dMaxAbs = 1.0;
    v.UpdateRange();
    EXPECT_EQ(v.m_dMin, -1.0);
    EXPECT_EQ(v.m_dMax, 1.0);

    v.m_Values.InitHashTable(17);
    v.m_Values.SetAt(3, 6.0);
    v.m_Values.SetAt(40, -2.0);
    v.m_Values.SetAt(100, 1.0);
    v.UpdateRange();
    EXPECT_EQ(v.m_dMin, -2.0);
    EXPECT_EQ(v.m_nMinID, 40);
    EXPECT_EQ(v.m_dMax, 6.0);
    EXPECT_EQ(v.m_nMaxID, 3);
    EXPECT_EQ(v.m_dMaxAbs, 6.0);
}

TEST(COutVector, CopyKeepsValuesAndHashSize) {
    COutVector v;
    v.m_nID = 12;
    v.m_Values.InitHashTable(120);
    v.SetValue(1, 1.5);
    v.SetValue(2, -0.5);
    COutVector c(v);
    EXPECT_EQ(c.m_nID, 12);
    EXPECT_EQ(c.m_Values.GetHashTableSize(), 120u);
    double x = 0;
    ASSERT_TRUE(c.m_Values.Lookup(2, x));
    EXPECT_EQ(x, -0.5);
    EXPECT_EQ(c.m_dMin, -0.5);
}

TEST(COutSet, ComponentVectorIdsAndNames) {
    const CString xyz[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    COutSet s;
    s.AddComponentVector(100, "Nodal Velocity", xyz, 11, 7, 120, 3);
    ASSERT_EQ(s.m_Vectors.GetSize(), 4);
    COutVector* c = s.GetVector(100);
    EXPECT_EQ(c->m_nCompound, 1);
    EXPECT_EQ(c->GetComponentCount(), 3);
    EXPECT_EQ(c->m_nComponentIDs[0], 101);
    EXPECT_EQ(c->m_nComponentIDs[2], 103);
    EXPECT_EQ(c->m_nComponentIDs[3], 0);
    EXPECT_EQ(s.GetVector(101)->m_strName, "Nodal Velocity X");
    EXPECT_EQ(s.GetVector(103)->m_strName, "Nodal Velocity Z");
    EXPECT_EQ(s.GetVector(103)->m_nCompound, 0);
    EXPECT_EQ(s.GetVector(103)->m_nAttribute2, 7);
    EXPECT_EQ(s.GetVector(103)->m_nAttribute4, 1);
    EXPECT_EQ(s.GetVector(102)->m_Values.GetHashTableSize(), 120u);
    // An existing id is left as it is.
    s.AddComponentVector(100, "Other", xyz, 12, 7, 10, 6);
    EXPECT_EQ(s.m_Vectors.GetSize(), 4);
    int id = 0;
    EXPECT_TRUE(s.FindVectorByType(11, &id));
    EXPECT_EQ(id, 100);
    EXPECT_FALSE(s.FindVectorByType(12, &id));
}

TEST(COutSet, MultiVectorIds) {
    const CString blank[6] = {"", "", "", "", "", ""};
    COutSet s;
    s.AddMultiVector(6001, "Element Stress", blank, 2, 7, 10, 4, 6);
    ASSERT_EQ(s.m_Vectors.GetSize(), 1 + 4 * 7);
    COutVector* top = s.GetVector(6001);
    EXPECT_EQ(top->m_nCompound, 0);
    const int nodes[4] = {6002, 6009, 6016, 6023};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(top->m_nComponentIDs[m], nodes[m]);
        COutVector* n = s.GetVector(nodes[m]);
        EXPECT_EQ(n->GetComponentCount(), 6);
        EXPECT_EQ(n->m_nComponentIDs[5], nodes[m] + 6);
        EXPECT_EQ(s.GetVector(nodes[m] + 1)->m_strName, "Element Stress ");
    }
    EXPECT_EQ(top->GetComponentCount(), 4);
}

// A missing vector raises with the text for the command that asked to show; no message box here.
TEST(COutSet, MissingVectorRaisesWithItsText) {
    RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    COutSet s;
    s.AddVector(5, "Nodal Pressure", 13, 7, 10);
    EXPECT_TRUE(s.HasVector(5));
    try {
        s.GetVector(6);
        ADD_FAILURE() << "no exception";
    } catch (const CInvalidArgException& e) {
        EXPECT_EQ(e.GetMessage().str(),
                  "Invalid argument: Internal error: Function GetVector(Vector 6 does not exist)!");
    }
    EXPECT_TRUE(sink.texts.empty());
}

TEST(COutSet, ArchiveRoundTrip) {
    const CString xyz[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    COutSet s;
    s.m_nStep = 1001;
    s.m_strName = "Step 1001: 500.500000";
    s.m_nKind = 33;
    s.m_dTime = 500.5;
    s.m_strFilePath = "/tmp/x.unv";
    s.m_nFileOffset = 5'000'000'000LL; // beyond 32 bits
    s.AddComponentVector(201, "Nodal Velocity", xyz, 11, 7, 12, 2);
    s.GetVector(202)->SetValue(3, 1.25);
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        s.Serialize(ar);
        ar.Close();
    }
    mem.SeekToBegin();
    COutSet r;
    {
        CArchive ar(&mem, CArchive::load);
        r.Serialize(ar);
    }
    EXPECT_EQ(r.m_nStep, 1001);
    EXPECT_EQ(r.m_strName, s.m_strName);
    EXPECT_EQ(r.m_nFileOffset, 5'000'000'000LL);
    ASSERT_EQ(r.m_Vectors.GetSize(), 3);
    double v = 0;
    EXPECT_TRUE(r.GetVector(202)->m_Values.Lookup(3, v));
    EXPECT_EQ(v, 1.25);
}

TEST(EffectiveValueCalculators, KnownValues) {
    const double uniaxial[6] = {1, 0, 0, 0, 0, 0};
    const double shear[6] = {0, 0, 0, 1, 0, 0};
    const double hydrostatic[6] = {5, 5, 5, 0, 0, 0};
    EXPECT_DOUBLE_EQ(CEquivalentVonMisesStress().Calculate(uniaxial), 1.0);
    EXPECT_DOUBLE_EQ(CEquivalentVonMisesStress().Calculate(shear), std::sqrt(3.0));
    EXPECT_DOUBLE_EQ(CEquivalentVonMisesStress().Calculate(hydrostatic), 0.0);
    // Pure engineering shear strain gamma: equivalent strain gamma / sqrt(3).
    const double gamma[6] = {0, 0, 0, 0.3, 0, 0};
    EXPECT_DOUBLE_EQ(CEquivalentStrain().Calculate(gamma), 0.3 / std::sqrt(3.0));
    // Uniaxial strain e with lateral contraction -e/2 (volume kept): equivalent strain e.
    const double axial[6] = {0.2, -0.1, -0.1, 0, 0, 0};
    EXPECT_DOUBLE_EQ(CEquivalentStrain().Calculate(axial), 0.2);
    const double v[3] = {3, 4, 12};
    EXPECT_DOUBLE_EQ(CEffectiveTranslation2D().Calculate(v), 5.0);
    EXPECT_DOUBLE_EQ(CEffectiveTranslation3D().Calculate(v), 13.0);
    EXPECT_DOUBLE_EQ(CEffectiveScalar().Calculate(v), 3.0);
}

} // namespace
