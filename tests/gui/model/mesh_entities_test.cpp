#include "gui/model/mesh_entities.h"

#include "archive_util.h"
#include "gui/analysis/data_block.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace model_test;
using Math3d::M3d;

namespace {

std::vector<SelItem> Items(const CSelection& s) {
    return {s.m_Items.begin(), s.m_Items.end()};
}

// An attached object of a class of its own, to see it cloned and owned.
class MeshTestData : public HAttachedObject {
    DECLARE_SERIAL(MeshTestData)
public:
    void CopyFrom(const HAttachedObject& source) override {
        value = static_cast<const MeshTestData&>(source).value;
    }
    int value = 0;
};
IMPLEMENT_SERIAL(MeshTestData, HAttachedObject, 0)

} // namespace

TEST(MeshEntities, DofCodesAssignOrMerge) {
    CMeshNode node(1, 1, 255, M3d(0, 0, 0));
    const int first[11] = {1};
    const int next[11] = {2, 2};
    node.SetDofCodes(first, 0);
    node.SetDofCodes(next, 1);
    EXPECT_EQ(node.m_nDofCodes[0], 3);
    EXPECT_EQ(node.m_nDofCodes[1], 2);
    EXPECT_EQ(node.m_nDofCodes[2], 0);
    node.SetDofCodes(next, 0);
    EXPECT_EQ(node.m_nDofCodes[0], 2);
    EXPECT_EQ(node.m_nDofCodes[1], 2);
}

TEST(MeshEntities, EdgesAreTheSameByTheirEndsInEitherOrder) {
    const int a[3] = {5, 9, 100};
    const int b[3] = {9, 5};
    const int c[3] = {5, 9, 101};
    const int d[3] = {5, 7};
    const CMeshEdge ea(1, 1, 255, a, 3), eb(2, 1, 255, b, 2), ec(3, 1, 255, c, 3), ed(4, 1, 255, d, 2);
    int same = -1;
    EXPECT_EQ(ea.IsSame(eb, &same), 1);
    EXPECT_EQ(same, 0);
    EXPECT_EQ(ea.IsSame(ec, &same), 1);
    EXPECT_EQ(same, 1);
    EXPECT_EQ(ea.IsSame(ed, &same), 0);
}

TEST(MeshEntities, FaceEdgePositionAndSameness) {
    const int edges[4] = {10, 11, 12, 13};
    const int flags[4] = {1, 1, 0, 0};
    const CMeshFace face(1, 1, 255, edges, flags, 4, 0);
    EXPECT_EQ(face.FindEdge(10), 0);
    EXPECT_EQ(face.FindEdge(12), 2);
    EXPECT_EQ(face.FindEdge(99), 0);

    // The same loop entered at edge 12, both ways round.
    const int forward[4] = {12, 13, 10, 11};
    const int backward[4] = {12, 11, 10, 13};
    const int reversedAtStart[4] = {10, 13, 12, 11};
    int same = -1;
    EXPECT_EQ(CMeshFace(2, 1, 255, forward, flags, 4, 0).IsSame(face, face.FindEdge(12), &same), 1);
    EXPECT_EQ(same, 1);
    EXPECT_EQ(CMeshFace(3, 1, 255, backward, flags, 4, 0).IsSame(face, face.FindEdge(12), &same), 1);
    EXPECT_EQ(same, 0);
    // Position 0: the edge before it is edge 3.
    EXPECT_EQ(CMeshFace(4, 1, 255, reversedAtStart, flags, 4, 0).IsSame(face, 0, &same), 1);
    EXPECT_EQ(same, 0);
}

TEST(MeshEntities, NamesAndSubEntities) {
    const int nodes[3] = {3, 4};
    const int edges[4] = {7, 8, 9, 6};
    const int flags[4] = {1, 0, 1, 0};
    EXPECT_STREQ(CMeshNode(4, 1, 255, M3d()).GetName().GetString(), "MNODE_4");
    EXPECT_STREQ(CMeshEdge(4, 1, 255, nodes, 2).GetName().GetString(), "MEDGE_4");
    EXPECT_STREQ(CMeshFace(4, 1, 255, edges, flags, 4, 0).GetName().GetString(), "MFACE_4");
    EXPECT_STREQ(CMeshElem1D(4, 1, 255, nodes, 2, 0, 1, M3d()).GetName().GetString(), "MELEM_4");
    EXPECT_STREQ(CMeshElem2D(4, 1, 255, edges, flags, 4, 4, 1, 0).GetName().GetString(), "MELEM_4");
    EXPECT_STREQ(CMeshElem3D(4, 1, 255, edges, flags, 4, 8, 1, 0).GetName().GetString(), "MELEM_4");
    EXPECT_STREQ(CMeshRigidBody().GetName().GetString(), "MELEM_0");

    CSelection out;
    out.Add(SelItem(2, 1));
    CMeshNode(1, 1, 255, M3d()).GetSubEntities(out);
    EXPECT_EQ(out.GetSize(), 0);
    CMeshFace(1, 1, 255, edges, flags, 3, 0).GetSubEntities(out);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{9, 7}, {9, 8}, {9, 9}}));
    CMeshRigidBody body;
    body.m_nMaster = 5;
    body.m_Slaves.Add(6);
    body.m_Slaves.Add(7);
    body.GetSubEntities(out);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{8, 5}, {8, 6}, {8, 7}}));
}

TEST(MeshEntities, ShapeFunctions) {
    double N[8];
    CMeshElem1D::ShapeFunctions(0.5, N);
    EXPECT_DOUBLE_EQ(N[0], 0.25);
    EXPECT_DOUBLE_EQ(N[1], 0.75);
    CMeshElem2D::ShapeFunctions(1, 1, N);
    EXPECT_EQ(std::vector<double>(N, N + 4), (std::vector<double>{0, 0, 1, 0}));
    CMeshElem3D::ShapeFunctions(1, 1, 1, N);
    EXPECT_EQ(std::vector<double>(N, N + 8), (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 0}));
    // Each function is 1 at its own corner; together they sum to 1 anywhere.
    const int s[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                         {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int k = 0; k < 8; ++k) {
        CMeshElem3D::ShapeFunctions(s[k][0], s[k][1], s[k][2], N);
        EXPECT_DOUBLE_EQ(N[k], 1.0);
    }
    CMeshElem3D::ShapeFunctions(0.3, -0.7, 0.11, N);
    EXPECT_NEAR(std::accumulate(N, N + 8, 0.0), 1.0, 1e-15);
}

TEST(MeshEntities, FieldsThatReachTheArchiveStartDefined) {
    const int nodes[3] = {1, 2};
    const CMeshElem1D e1(1, 1, 255, nodes, 2, 0, 3, M3d(0, 0, 1));
    const int edges[4] = {1, 2, 3, 4}, flags[4] = {1, 1, 1, 1};
    const CMeshElem2D e2(2, 1, 255, edges, flags, 4, 4, 3, 0);
    const CMeshElem3D e3(3, 1, 255, edges, flags, 4, 8, 3, 0);
    for (const CMeshElem* e : {static_cast<const CMeshElem*>(&e1), static_cast<const CMeshElem*>(&e2),
                               static_cast<const CMeshElem*>(&e3)}) {
        EXPECT_EQ(e->m_nThird, 0);
        EXPECT_EQ(e->m_dValues[0], 0.0);
        EXPECT_EQ(e->m_dValues[1], 0.0);
    }
    EXPECT_EQ(CMeshNode(1, 1, 255, M3d()).m_cFlag, 0);
    EXPECT_EQ(CMeshRigidBody().GetShapeCode(), 13);
    EXPECT_EQ(e1.m_nType, 12);
    EXPECT_EQ(e2.m_nType, 13);
    EXPECT_EQ(e3.m_nType, 14);
}

TEST(MeshEntities, CountsOutsideTheArraysAreRefused) {
    const int ids[9] = {};
    EXPECT_THROW(CMeshEdge(1, 1, 1, ids, 4), CInvalidArgException);
    EXPECT_THROW(CMeshFace(1, 1, 1, ids, ids, 5, 0), CInvalidArgException);
    EXPECT_THROW(CMeshElem3D(1, 1, 1, ids, ids, 9, 8, 1, 0), CInvalidArgException);
    EXPECT_THROW(CMeshElem1D(1, 1, 1, ids, -1, 0, 1, M3d()), CInvalidArgException);
}

TEST(MeshEntities, AssignmentCopiesSelectionsAndClonesTheAttachedObject) {
    CMeshNode a(7, 2, 3, M3d(1, 2, 3));
    a.m_Owners.Add(SelItem(4, 1));
    a.m_Users.Add(SelItem(9, 5));
    a.m_nMark = 4;
    MeshTestData data;
    data.value = 42;
    a.SetData(&data);
    CMeshNode b(a);
    EXPECT_EQ(Items(b.m_Owners), Items(a.m_Owners));
    EXPECT_EQ(Items(b.m_Users), Items(a.m_Users));
    EXPECT_EQ(b.m_nMark, 4);
    ASSERT_NE(b.GetData(), nullptr);
    EXPECT_NE(b.GetData(), a.GetData());
    EXPECT_EQ(static_cast<const MeshTestData*>(b.GetData())->value, 42);
    b = CMeshNode(8, 1, 1, M3d());
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.m_nID, 8);
}

// An entity and a record clone attached objects alike, refuse one that cannot copy itself, and keep
// their own object when it is attached again.
TEST(MeshEntities, AttachedObjectsOfEntitiesAndRecords) {
    MeshTestData data;
    data.value = 42;
    CMeshNode node(1, 1, 1, M3d());
    HDataBlock record;
    node.SetData(&data);
    record.SetData(&data);
    for (const CObject* attached : {node.GetData(), record.GetData()}) {
        ASSERT_NE(attached, nullptr);
        EXPECT_NE(attached, &data);
        EXPECT_EQ(static_cast<const MeshTestData*>(attached)->value, 42);
    }
    const CObject* own = record.GetData();
    record.SetData(own);
    EXPECT_EQ(record.GetData(), own);
    EXPECT_EQ(static_cast<const MeshTestData*>(record.GetData())->value, 42);
    const CObject* nodeOwn = node.GetData();
    node.SetData(nodeOwn);
    EXPECT_EQ(node.GetData(), nodeOwn);
    CMeshNode plain; // an object that cannot copy itself
    EXPECT_THROW(record.SetData(&plain), CInvalidArgException);
    EXPECT_THROW(node.SetData(&plain), CInvalidArgException);
    EXPECT_EQ(CloneAttached(nullptr), nullptr);
}

TEST(MeshEntities, NodeArchiveImage) {
    CMeshNode node(4, 2, 255, M3d(1, 2, 3));
    node.m_Users.Add(SelItem(9, 1));
    node.m_Owners.Add(SelItem(5, 7));
    node.m_cFlag = 6;
    node.m_nDofCodes[0] = 1;
    node.m_nDofCodes[10] = 2;
    Image expected;
    expected.i32(4).i32(8).i32(2).i32(255);
    expected.u16(1).i32(9).i32(1).u16(1).i32(5).i32(7);
    expected.d(1).d(2).d(3).u8(6).i32(1);
    for (int k = 1; k < 10; ++k)
        expected.i32(0);
    expected.i32(2);
    EXPECT_EQ(StoreObject(node), expected.b);
}

TEST(MeshEntities, ElementArchiveImagesAndRoundTrips) {
    const int edges[4] = {11, 12, 13, 14}, flags[4] = {1, 0, 1, 0};
    CMeshElem2D quad(3, 1, 255, edges, flags, 4, 51, 2, 99);
    quad.m_nThird = 17;
    quad.m_dValues[0] = 5.0; // not stored
    Image expected;
    expected.i32(3).i32(13).i32(1).i32(255).u16(0).u16(0);
    expected.i32(51).i32(2).i32(17).i32(4);
    for (int k = 0; k < 4; ++k)
        expected.i32(edges[k]).i32(flags[k]);
    expected.i32(99);
    const Bytes bytes = StoreObject(quad);
    EXPECT_EQ(bytes, expected.b);
    CMeshElem2D back;
    LoadObject(bytes, back);
    EXPECT_EQ(back.m_nShape, 51);
    EXPECT_EQ(back.m_nProperty, 2);
    EXPECT_EQ(back.m_nThird, 17);
    EXPECT_EQ(back.m_nExtraNode, 99);
    EXPECT_EQ(back.m_dValues[0], 0.0);
    EXPECT_EQ(StoreObject(back), bytes);

    const int nodes[3] = {1, 2, 3};
    CMeshElem1D beam(4, 1, 2, nodes, 3, 0, 5, M3d(0, 1, 0));
    CMeshElem1D beamBack;
    LoadObject(StoreObject(beam), beamBack);
    EXPECT_EQ(beamBack.m_nNodeCount, 3);
    EXPECT_EQ(beamBack.m_nNodes[2], 3);
    EXPECT_EQ(beamBack.m_Vector, M3d(0, 1, 0));

    const int faces[6] = {1, 2, 3, 4, 5, 6}, faceFlags[6] = {0, 1, 1, 0, 0, 1};
    CMeshElem3D hex(5, 1, 2, faces, faceFlags, 6, 121, 7, 44);
    CMeshElem3D hexBack;
    LoadObject(StoreObject(hex), hexBack);
    EXPECT_EQ(hexBack.m_nFaceCount, 6);
    EXPECT_EQ(std::vector<int>(hexBack.m_nFlags, hexBack.m_nFlags + 6),
              std::vector<int>(faceFlags, faceFlags + 6));
    EXPECT_EQ(hexBack.m_nExtraNode, 44);

    CMeshRigidBody body;
    body.m_nID = 9;
    body.m_nMaster = 3;
    body.m_Slaves.Add(4);
    body.m_Slaves.Add(5);
    Image rigid;
    rigid.i32(9).i32(15).i32(0).i32(0).u16(0).u16(0).i32(13).i32(0).i32(0).i32(3).u16(2).u32(4).u32(5);
    EXPECT_EQ(StoreObject(body), rigid.b);
}

TEST(MeshEntities, DamagedReferenceCountsAreArchiveErrors) {
    Image edge;
    edge.i32(1).i32(9).i32(1).i32(1).u16(0).u16(0).i32(7).i32(1).i32(2);
    CMeshEdge e;
    EXPECT_THROW(LoadObject(edge.b, e), CArchiveException);
    Image face;
    face.i32(1).i32(10).i32(1).i32(1).u16(0).u16(0).i32(-1).i32(0);
    CMeshFace f;
    EXPECT_THROW(LoadObject(face.b, f), CArchiveException);
    Image truncated;
    truncated.i32(1).i32(8).i32(1);
    CMeshNode n;
    EXPECT_THROW(LoadObject(truncated.b, n), CArchiveException);
}
