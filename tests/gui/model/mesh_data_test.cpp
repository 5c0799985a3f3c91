#include "gui/model/mesh_data.h"

#include "archive_util.h"
#include "gui/analysis/model_data.h"
#include "gui/model/prop_data.h"
#include "mesh_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>
#include <vector>

using namespace model_test;
using namespace mesh_test;

namespace {

// Two unit quadrilaterals side by side: nodes 1 2 3 along y = 0, 4 5 6 along y = 1.
struct MeshTwoQuads : ::testing::Test {
    CMeshData mesh;
    void SetUp() override {
        for (int k = 0; k < 3; ++k) {
            AddNode(mesh, 1 + k, M3d(k, 0, 0));
            AddNode(mesh, 4 + k, M3d(k, 1, 0));
        }
        const int q1[4] = {1, 2, 5, 4};
        const int q2[4] = {2, 3, 6, 5};
        Quad(mesh, 1, q1, 4, 1);
        Quad(mesh, 2, q2, 4, 1);
    }
};

} // namespace

TEST_F(MeshTwoQuads, SharedEdgeIsStoredOnceAndLinked) {
    EXPECT_EQ(mesh.GetEdgeCount(), 7);
    const CMeshElem2D& right = static_cast<const CMeshElem2D&>(*mesh.GetElementById(2));
    // The second quad's last edge is 5-2, the first quad's edge 2-5 traversed backwards.
    EXPECT_EQ(right.m_nEdges[3], 2);
    EXPECT_EQ(right.m_nFlags[3], 0);
    EXPECT_EQ(NodesOf(mesh, right), (std::vector<int>{2, 3, 6, 5}));
    EXPECT_EQ(Items(mesh.GetEdgeById(2)->m_Users), (std::vector<SelItem>{{11, 1}, {11, 2}}));
    EXPECT_EQ(Items(mesh.GetNodeById(2)->m_Users), (std::vector<SelItem>{{9, 1}, {9, 2}, {9, 5}}));
    EXPECT_EQ(mesh.GetEntityCount(), 6 + 7 + 0 + 2);
    EXPECT_EQ(mesh.GetEntityAt(6)->m_nType, SEL_EDGE);
    EXPECT_EQ(mesh.GetEntityAt(14)->m_nID, 2);
    EXPECT_EQ(mesh.GetEntityAt(15), nullptr);
    EXPECT_EQ(mesh.GetEntityAt(-1), nullptr);
}

TEST(MeshData, EdgeReuseInBothDirections) {
    CMeshData mesh;
    AddNode(mesh, 3, M3d(0, 0, 0));
    AddNode(mesh, 7, M3d(1, 0, 0));
    auto [first, same1] = Edge(mesh, 7, 3);
    auto [again, same2] = Edge(mesh, 3, 7);
    auto [forward, same3] = Edge(mesh, 7, 3);
    EXPECT_EQ(again, first);
    EXPECT_EQ(same2, 0);
    EXPECT_EQ(forward, first);
    EXPECT_EQ(same3, 1);
    EXPECT_EQ(mesh.GetEdgeCount(), 1);

    // An edge added without its map entry is not linked, so it is not found.
    CMeshData other;
    AddNode(other, 3, M3d(0, 0, 0));
    AddNode(other, 7, M3d(1, 0, 0));
    const int nodes[2] = {3, 7};
    other.AddEdge(CMeshEdge(1, 1, 255, nodes, 2), 0);
    int id = 0, same = 0;
    EXPECT_EQ(other.FindOrAddEdge(CMeshEdge(2, 1, 255, nodes, 2), &id, &same, 1), 1);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(other.GetEdgeCount(), 2);
}

TEST(MeshData, FaceReuseInBothDirections) {
    CMeshData mesh;
    const M3d p[4] = {M3d(0, 0, 0), M3d(1, 0, 0), M3d(1, 1, 0), M3d(0, 1, 0)};
    for (int k = 0; k < 4; ++k)
        AddNode(mesh, k + 1, p[k]);
    int e[4];
    for (int k = 0; k < 4; ++k)
        e[k] = Edge(mesh, k + 1, (k + 1) % 4 + 1).first;
    const int abcd[4] = {e[0], e[1], e[2], e[3]};
    const int adcb[4] = {e[0], e[3], e[2], e[1]};
    const int flags[4] = {1, 1, 1, 1};
    int id = 0, same = -1;
    EXPECT_EQ(mesh.FindOrAddFace(CMeshFace(1, 1, 255, abcd, flags, 4, 0), &id, &same, 1), 1);
    EXPECT_EQ(mesh.FindOrAddFace(CMeshFace(2, 1, 255, adcb, flags, 4, 0), &id, &same, 1), 0);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(same, 0);
    EXPECT_EQ(mesh.FindOrAddFace(CMeshFace(2, 1, 255, abcd, flags, 4, 0), &id, &same, 1), 0);
    EXPECT_EQ(same, 1);
    // Entered at another edge the loop is the same too.
    const int cdab[4] = {e[2], e[3], e[0], e[1]};
    EXPECT_EQ(mesh.FindOrAddFace(CMeshFace(2, 1, 255, cdab, flags, 4, 0), &id, &same, 1), 0);
    EXPECT_EQ(mesh.GetFaceCount(), 1);
    EXPECT_EQ(Items(mesh.GetEdgeById(e[2])->m_Users), (std::vector<SelItem>{{10, 1}}));
}

TEST(MeshData, NineNodeQuadrilateralOrder) {
    CMeshData mesh;
    // Corners 1..4, mid-side nodes 5..8, centre 9.
    const M3d p[9] = {M3d(0, 0, 0), M3d(2, 0, 0), M3d(2, 2, 0), M3d(0, 2, 0), M3d(1, 0, 0),
                      M3d(2, 1, 0), M3d(1, 2, 0), M3d(0, 1, 0), M3d(1, 1, 0)};
    for (int k = 0; k < 9; ++k)
        AddNode(mesh, k + 1, p[k]);
    // Edge 4-1 exists already the other way round, so the quadrilateral traverses it backwards.
    Edge(mesh, 1, 4, 8);
    const int corners[4] = {1, 2, 3, 4};
    const int mids[4] = {5, 6, 7, 8};
    const CMeshElem2D quad = Quad(mesh, 1, corners, 51, 1, mids, 9);
    EXPECT_EQ(quad.m_nFlags[3], 0);
    EXPECT_EQ(NodesOf(mesh, quad), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The same edges as an eight-node quadrilateral, and with a centre only.
    CMeshElem2D eight(quad);
    eight.m_nShape = 5;
    EXPECT_EQ(NodesOf(mesh, eight), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    int nodes[8], count = 0;
    mesh.GetFaceNodes(CMeshFace(1, 1, 1, quad.m_nEdges, quad.m_nFlags, 4, 0), nodes, &count);
    EXPECT_EQ(std::vector<int>(nodes, nodes + count), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(MeshData, RigidBodyNodeListHoldsOnlyItsSlaves) {
    CMeshData mesh;
    CMeshRigidBody body;
    body.m_nID = 1;
    body.m_nMaster = 10;
    for (UINT s = 11; s < 40; ++s)
        body.m_Slaves.Add(s);
    int nodes[CMeshData::MaxElementNodes];
    int count = 0;
    mesh.GetElementNodes(body, nodes, &count);
    // 29 slaves, but the list has room for 21.
    EXPECT_EQ(count, 21);
    EXPECT_EQ(nodes[0], 11);
    EXPECT_EQ(nodes[20], 31);
    int all[40];
    mesh.GetElementNodes(body, all, &count, 40);
    EXPECT_EQ(count, 29);
}

TEST(MeshData, OrientationCheckAndFlip) {
    CMeshData mesh;
    AddNode(mesh, 1, M3d(0, 0, 0));
    AddNode(mesh, 2, M3d(1, 0, 0));
    AddNode(mesh, 3, M3d(1, 1, 0));
    AddNode(mesh, 4, M3d(0, 1, 0));
    const int ccw[4] = {1, 2, 3, 4};
    const int cw[4] = {1, 4, 3, 2};
    CMeshElem2D good = Quad(mesh, 1, ccw, 4, 1);
    Quad(mesh, 2, cw, 4, 1);
    EXPECT_EQ(mesh.CheckElementOrientation(good, 1), 1);
    auto& bad = static_cast<CMeshElem2D&>(*mesh.GetElementById(2));
    EXPECT_EQ(mesh.CheckElementOrientation(bad, 0), 0);
    EXPECT_EQ(NodesOf(mesh, bad), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(mesh.CheckOrientation(0), 0);
    EXPECT_EQ(mesh.CheckOrientation(1), 1);
    EXPECT_EQ(NodesOf(mesh, bad), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(mesh.CheckOrientation(1), 0);
}

TEST(MeshData, MapRebuildBuckets) {
    const std::pair<int, UINT> cases[] = {{50, 100}, {90, 100}, {101, 121}, {1000, 1200}};
    for (auto [n, buckets] : cases) {
        CMeshData mesh;
        for (int k = 1; k <= n; ++k)
            mesh.AddNode(CMeshNode(k, 1, 255, M3d(k, 0, 0)), 0);
        EXPECT_FALSE(mesh.HasNode(1));
        mesh.RebuildNodeMap();
        EXPECT_EQ(mesh.m_NodeMap.GetHashTableSize(), buckets) << n;
        EXPECT_TRUE(mesh.HasNode(n));
        EXPECT_EQ(mesh.GetNodeById(n)->m_Position.x, n);
    }
    CMeshData empty;
    EXPECT_THROW(empty.GetNodeById(1), CInvalidArgException);
}

// ---- Renumbering

namespace {

// The renumbering sort as described, on positions: each node is compared with every node before it
// and changes places with it when it precedes it.
std::vector<int> ReferenceOrder(const std::vector<M3d>& p, const int order[3], double d) {
    std::vector<int> a(p.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<int>(i);
    auto key = [&](int n, int k) {
        const double c[3] = {p[n].x, p[n].y, p[n].z};
        return c[order[k]];
    };
    auto precedes = [&](int P, int Q) {
        return key(P, 0) + d < key(Q, 0) ||
               (std::fabs(key(P, 0) - key(Q, 0)) < d && key(P, 1) + d < key(Q, 1)) ||
               (std::fabs(key(P, 0) - key(Q, 0)) < d && std::fabs(key(P, 1) - key(Q, 1)) < d &&
                key(P, 2) > key(Q, 2));
    };
    for (std::size_t c = 1; c < a.size(); ++c)
        for (std::size_t q = 0; q < c; ++q)
            if (precedes(a[c], a[q]))
                std::swap(a[c], a[q]);
    return a;
}

} // namespace

TEST(MeshData, RenumberTreatsCoordinatesWithinTheToleranceAsEqual) {
    CMeshData mesh;
    mesh.AddNode(CMeshNode(10, 1, 255, M3d(0, 0.5, 0)), 1);
    mesh.AddNode(CMeshNode(20, 1, 255, M3d(2e-7, 0, 0)), 1);
    mesh.AddNode(CMeshNode(30, 1, 255, M3d(1, 0, 0)), 1);
    // Equal in x and y: the larger z comes first.
    mesh.AddNode(CMeshNode(40, 1, 255, M3d(1, 0, 0.25)), 1);
    const int nodes[2] = {10, 30};
    int id, same;
    mesh.FindOrAddEdge(CMeshEdge(1, 1, 255, nodes, 2), &id, &same, 1);
    CMeshData::IdMap oldToNew;
    const int order[3] = {0, 1, 2};
    mesh.RenumberNodes(oldToNew, order);
    EXPECT_EQ(mesh.GetNode(0)->m_Position, M3d(2e-7, 0, 0));
    UINT to = 0;
    ASSERT_TRUE(oldToNew.Lookup(20, to));
    EXPECT_EQ(to, 1u);
    ASSERT_TRUE(oldToNew.Lookup(10, to));
    EXPECT_EQ(to, 2u);
    ASSERT_TRUE(oldToNew.Lookup(40, to));
    EXPECT_EQ(to, 3u);
    ASSERT_TRUE(oldToNew.Lookup(30, to));
    EXPECT_EQ(to, 4u);
    EXPECT_EQ(mesh.GetNodeById(2)->m_Position, M3d(0, 0.5, 0));
    EXPECT_EQ(mesh.GetEdgeById(1)->m_nNodes[0], 2);
    EXPECT_EQ(mesh.GetEdgeById(1)->m_nNodes[1], 4);

    // Without an order the nodes keep their places and are numbered in array order.
    mesh.RenumberNodes(oldToNew, nullptr);
    EXPECT_EQ(mesh.GetNode(1)->m_nID, 2);
    const int badOrder[3] = {0, 3, 1};
    EXPECT_THROW(mesh.RenumberNodes(oldToNew, badOrder), CInvalidArgException);
}

TEST(MeshData, RenumberGivesTheResultOfTheDescribedExchangeSort) {
    // Coordinates on a coarse lattice with jitter around the tolerance, so that the tolerances
    // decide many comparisons.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> lattice(0, 4);
    std::uniform_real_distribution<double> jitter(-3e-6, 3e-6);
    const int orders[3][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
    for (const auto& order : orders) {
        CMeshData mesh;
        std::vector<M3d> p;
        for (int k = 0; k < 400; ++k) {
            p.emplace_back(lattice(random) + jitter(random), lattice(random) + jitter(random),
                           lattice(random) * 0.5 + jitter(random));
            mesh.AddNode(CMeshNode(1000 + k, 1, 255, p.back()), 1);
        }
        const double d = 1e-6 * mesh.GetNodesBox().GetSize().Length();
        const std::vector<int> expected = ReferenceOrder(p, order, d);
        CMeshData::IdMap oldToNew;
        mesh.RenumberNodes(oldToNew, order);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            UINT to = 0;
            ASSERT_TRUE(oldToNew.Lookup(static_cast<UINT>(1000 + expected[i]), to));
            ASSERT_EQ(to, i + 1);
            ASSERT_EQ(mesh.GetNode(static_cast<INT_PTR>(i))->m_Position,
                      p[static_cast<std::size_t>(expected[i])]);
        }
    }
}

// ---- Merging

namespace {

// The merge as described: each marked node in order takes every later marked node strictly within
// the tolerance. Returns for each node index the index of the node it ends up as.
std::vector<int> ReferenceMerge(const std::vector<M3d>& p, const std::vector<bool>& marked, double tol) {
    std::vector<int> into(p.size());
    std::vector<bool> gone(p.size(), false);
    for (std::size_t i = 0; i < p.size(); ++i)
        into[i] = static_cast<int>(i);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!marked[i] || gone[i])
            continue;
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            if (!marked[j] || gone[j])
                continue;
            const M3d d = p[j] - p[i];
            if (std::fabs(d.x) < tol && std::fabs(d.y) < tol && std::fabs(d.z) < tol &&
                d.Dot(d) < tol * tol) {
                into[j] = static_cast<int>(i);
                gone[j] = true;
            }
        }
    }
    return into;
}

} // namespace

TEST(MeshData, MergeRequiresStrictlyLessThanTheTolerance) {
    for (auto [tol, kept] :
         {std::pair{0.5, 2}, std::pair{0.5000001, 1}, std::pair{0.0, 2}, std::pair{-1.0, 2}}) {
        CMeshData mesh;
        AddNode(mesh, 1, M3d(0, 0, 0));
        AddNode(mesh, 2, M3d(0, 0.5, 0));
        CSelection both;
        both.Add(SelItem(SEL_NODE, 1));
        both.Add(SelItem(SEL_NODE, 2));
        mesh.MergeNodes(both, tol);
        EXPECT_EQ(mesh.GetNodeCount(), kept) << tol;
        EXPECT_EQ(mesh.GetNode(0)->GetSelected(), 0);
    }
}

TEST_F(MeshTwoQuads, MergeRedirectsReferencesAndUsers) {
    // A third quadrilateral on its own nodes 7..10 over the right one's top side.
    AddNode(mesh, 7, M3d(1, 1, 0));
    AddNode(mesh, 8, M3d(2, 1, 0));
    AddNode(mesh, 9, M3d(2, 2, 0));
    AddNode(mesh, 10, M3d(1, 2, 0));
    const int q3[4] = {7, 8, 9, 10};
    Quad(mesh, 3, q3, 4, 1);
    CSelection all;
    for (int k = 1; k <= 10; ++k)
        all.Add(SelItem(SEL_NODE, k));
    mesh.MergeNodes(all, 1e-6);
    EXPECT_EQ(mesh.GetNodeCount(), 8);
    EXPECT_FALSE(mesh.HasNode(7));
    EXPECT_FALSE(mesh.HasNode(8));
    EXPECT_EQ(NodesOf(mesh, *mesh.GetElementById(3)), (std::vector<int>{5, 6, 9, 10}));
    // Node 5 now lists its own edges 2, 3, 7 and the edges 8 and 11 of the node merged into it.
    EXPECT_EQ(Items(mesh.GetNodeById(5)->m_Users),
              (std::vector<SelItem>{{9, 2}, {9, 3}, {9, 7}, {9, 8}, {9, 11}}));
    EXPECT_EQ(mesh.GetNode(6)->m_nID, 9);
}

TEST(MeshData, MergeGivesTheResultOfTheDescribedPairwiseTest) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 3.0);
    std::bernoulli_distribution select(0.8);
    for (double tol : {0.05, 0.2, 0.7}) {
        CMeshData mesh;
        std::vector<M3d> p;
        std::vector<bool> marked;
        CSelection selection;
        for (int k = 0; k < 500; ++k) {
            p.emplace_back(coordinate(random), coordinate(random), coordinate(random) * 0.1);
            marked.push_back(select(random));
            AddNode(mesh, k + 1, p.back());
            if (marked.back())
                selection.Add(SelItem(SEL_NODE, k + 1));
        }
        // An edge from every node to the next, to see the references move.
        for (int k = 1; k < 500; ++k)
            Edge(mesh, k, k + 1);
        const std::vector<int> into = ReferenceMerge(p, marked, tol);
        mesh.MergeNodes(selection, tol);
        std::vector<int> survivors;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (into[i] == static_cast<int>(i))
                survivors.push_back(static_cast<int>(i) + 1);
        ASSERT_EQ(mesh.GetNodeCount(), static_cast<INT_PTR>(survivors.size())) << tol;
        for (std::size_t i = 0; i < survivors.size(); ++i)
            ASSERT_EQ(mesh.GetNode(static_cast<INT_PTR>(i))->m_nID, survivors[i]);
        for (int k = 1; k < 500; ++k) {
            const CMeshEdge* e = mesh.GetEdge(k - 1);
            ASSERT_EQ(e->m_nNodes[0], into[static_cast<std::size_t>(k - 1)] + 1);
            ASSERT_EQ(e->m_nNodes[1], into[static_cast<std::size_t>(k)] + 1);
        }
    }
}

// ---- Selections and codes

TEST(MeshData, SelectFromGeometryAndCodes) {
    CMeshData mesh;
    for (int k = 1; k <= 4; ++k) {
        CMeshNode node(k, 1, 255, M3d(k, 0, 0));
        if (k <= 2)
            node.m_Owners.Add(SelItem(SEL_CURVE, 7));
        mesh.AddNode(node, 1);
    }
    const int a[2] = {2, 3};
    CMeshEdge edge(1, 1, 255, a, 2);
    edge.m_Owners.Add(SelItem(SEL_CURVE, 7));
    mesh.AddEdge(edge, 1);
    CSelection curve;
    curve.Add(SelItem(SEL_CURVE, 7));
    CSelection out;
    mesh.SelectFromGeometry(out, curve, SEL_NODE);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{8, 1}, {8, 2}, {8, 3}}));
    mesh.SelectFromGeometry(out, curve, SEL_EDGE);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{9, 1}}));
    for (int k = 0; k < mesh.GetEntityCount(); ++k)
        EXPECT_EQ(mesh.GetEntityAt(k)->GetSelected(), 0);

    // The edge carries its nodes into the code assignment.
    CSelection edges;
    edges.Add(SelItem(SEL_EDGE, 1));
    edges.Add(SelItem(SEL_EDGE, 99));
    const int codes[11] = {1, 1, 0, 0, 1};
    mesh.SetNodeDofCodes(edges, codes, 0);
    EXPECT_EQ(mesh.GetNodeById(2)->m_nDofCodes[4], 1);
    EXPECT_EQ(mesh.GetNodeById(3)->m_nDofCodes[0], 1);
    EXPECT_EQ(mesh.GetNodeById(1)->m_nDofCodes[0], 0);
    mesh.SelectByType(out, edges, SEL_NODE);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{8, 2}, {8, 3}}));
}

TEST_F(MeshTwoQuads, SelectByTypeReportsElementsWithTheirKind) {
    CSelection in;
    in.Add(SelItem(SEL_ELEMENT, 2));
    CSelection out;
    mesh.SelectByType(out, in, SEL_ANY);
    EXPECT_EQ(Items(out), (std::vector<SelItem>{{8, 2}, {8, 5}, {8, 3}, {8, 6}, {13, 2}}));
    mesh.SelectByType(in, in, SEL_ELEM1D);
    EXPECT_EQ(in.GetSize(), 0);
}

// ---- Archive

TEST_F(MeshTwoQuads, ArchiveRoundTripRebuildsTheMaps) {
    const Bytes bytes = StoreObject(mesh);
    Image head;
    head.u16(6).newClass("CMeshNode");
    ASSERT_GE(bytes.size(), head.b.size());
    EXPECT_TRUE(std::equal(head.b.begin(), head.b.end(), bytes.begin()));
    CMeshData back;
    LoadObject(bytes, back);
    EXPECT_EQ(back.GetNodeCount(), 6);
    EXPECT_EQ(back.GetEdgeCount(), 7);
    EXPECT_EQ(back.GetElementCount(), 2);
    EXPECT_EQ(back.m_nMaxEdgeID, 7);
    EXPECT_EQ(NodesOf(back, *back.GetElementById(2)), (std::vector<int>{2, 3, 6, 5}));
    EXPECT_EQ(Items(back.GetEdgeById(2)->m_Users), (std::vector<SelItem>{{11, 1}, {11, 2}}));
    EXPECT_EQ(StoreObject(back), bytes);

    // An edge where a node belongs is a damaged file; nothing is left half-read behind.
    Bytes damaged = bytes;
    const Bytes edgeArray = StoreObject(back.m_Edges);
    CMeshData wrong;
    Image swapped;
    swapped.bytes(edgeArray).bytes(edgeArray);
    EXPECT_THROW(LoadObject(swapped.b, wrong), CArchiveException);
    damaged.resize(damaged.size() - 3);
    EXPECT_THROW(LoadObject(damaged, wrong), CArchiveException);
}

// ---- Analysis model

TEST(MeshData, FillModelDataCopiesNodesAndElements) {
    CMeshData mesh;
    for (int k = 0; k < 3; ++k) {
        AddNode(mesh, 1 + k, M3d(k, 0, 0));
        AddNode(mesh, 4 + k, M3d(k, 1, 0));
    }
    AddNode(mesh, 7, M3d(0.5, 0.5, 0));
    const int codes[11] = {3, 0, 0, 0, 8};
    CSelection first;
    first.Add(SelItem(SEL_NODE, 1));
    mesh.SetNodeDofCodes(first, codes, 0);
    const int q1[4] = {1, 2, 5, 4};
    const int q2[4] = {2, 3, 6, 5};
    CMeshElem2D centred = Quad(mesh, 1, q1, 41, 1, nullptr, 7);
    (void)centred;
    CMeshElem2D plain = Quad(mesh, 2, q2, 4, 1);
    const int beamNodes[2] = {1, 2};
    CMeshElem1D beam(3, 2, 14, beamNodes, 2, 0, 2, M3d(0, 0, 1));
    beam.m_nThird = 6;
    beam.m_dValues[0] = 1.5;
    beam.m_dValues[1] = -2.5;
    mesh.AddElement1D(beam, 1);
    auto* body = new CMeshRigidBody;
    body->m_nID = 4;
    body->m_nProperty = 1;
    body->m_nMaster = 3;
    body->m_Slaves.Add(5);
    body->m_Slaves.Add(6);
    mesh.m_Elements.Add(body);
    mesh.MapElement(*body, 1);

    CPropData properties;
    properties.AddProperty(Property(1, 11));
    properties.AddProperty(Property(2, 5));
    CModelData model;
    ASSERT_EQ(mesh.FillModelData(model, properties), 0);

    ASSERT_EQ(model.m_Nodes.GetSize(), 7);
    const HNodes& n1 = model.m_Nodes.Lookup(1);
    EXPECT_EQ(std::vector<int>(n1.m_nCodes, n1.m_nCodes + 6), (std::vector<int>{1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(n1.m_nColor, 255);
    EXPECT_EQ(model.m_Nodes.Lookup(6).m_dX, 2.0);
    EXPECT_EQ(model.m_Nodes.Lookup(6).m_dY, 1.0);

    ASSERT_EQ(model.m_Elements.GetSize(), 4);
    const HElement& e1 = model.m_Elements.Lookup(1);
    EXPECT_EQ(e1.m_nShape, 41);
    EXPECT_EQ(e1.m_nPropertyType, 11);
    EXPECT_EQ(std::vector<int>(e1.m_nNodes, e1.m_nNodes + 9), (std::vector<int>{1, 2, 5, 4, 7, 0, 0, 0, 7}));
    EXPECT_EQ(e1.m_dFirst, 0.0);
    const HElement& e2 = model.m_Elements.Lookup(2);
    EXPECT_EQ(std::vector<int>(e2.m_nNodes, e2.m_nNodes + 5), (std::vector<int>{2, 3, 6, 5, 0}));
    const HElement& e3 = model.m_Elements.Lookup(3);
    EXPECT_EQ(e3.m_nPropertyType, 5);
    EXPECT_EQ(e3.m_nLayer, 2);
    EXPECT_EQ(e3.m_nColor, 14);
    EXPECT_EQ(e3.m_nExtra, 6);
    EXPECT_EQ(e3.m_dFirst, 1.5);
    EXPECT_EQ(e3.m_dSecond, -2.5);
    // The orientation point: the first node's position plus the vector.
    EXPECT_EQ(std::vector<double>(e3.m_dVectors, e3.m_dVectors + 3), (std::vector<double>{0, 0, 1}));
    const HElement& e4 = model.m_Elements.Lookup(4);
    EXPECT_EQ(e4.m_nShape, 13);
    EXPECT_EQ(e4.m_nNodes[0], 3);
    EXPECT_EQ(std::vector<UINT>(e4.m_ExtraNodes.begin(), e4.m_ExtraNodes.end()), (std::vector<UINT>{5, 6}));
    EXPECT_EQ(model.m_Elements.m_Map.GetHashTableSize(), 100u);
    (void)plain;
}

TEST_F(MeshTwoQuads, FillModelDataRefusesAnElementWithoutItsProperty) {
    static_cast<CMeshElem*>(mesh.GetElementById(2))->m_nProperty = 9;
    CPropData properties;
    properties.AddProperty(Property(1, 11));
    CModelData model;
    HNodes earlier;
    earlier.m_nID = 77;
    model.m_Nodes.Add(earlier);
    RecordingSink sink;
    platform::ScopedMessageSink scope(sink);
    EXPECT_EQ(mesh.FillModelData(model, properties), 1);
    // The refusal is a notice for the floor above; nothing is shown here.
    EXPECT_TRUE(sink.texts.empty());
    ASSERT_EQ(model.m_Notices.size(), 1u);
    EXPECT_EQ(model.m_Notices[0].text, "Element 2 refers to property 9, which does not exist.");
    EXPECT_TRUE(model.m_Notices[0].type & MB_ICONERROR);
    // The analysis model keeps what it held.
    EXPECT_EQ(model.m_Nodes.GetSize(), 1);
    EXPECT_TRUE(model.m_Nodes.Has(77));
}

// ---- Bricks built face by face, as the document builds an eight-node brick

namespace {

// Twelve edges and six faces found or added, the bottom face's orientation negated.
void AddBrick(CMeshData& mesh, int id, const int n[8]) {
    int e[12], o[12];
    for (int j = 0; j < 4; ++j) {
        std::tie(e[j], o[j]) = Edge(mesh, n[j], n[(j + 1) % 4]);
        std::tie(e[4 + j], o[4 + j]) = Edge(mesh, n[4 + j], n[4 + (j + 1) % 4]);
    }
    for (int j = 0; j < 4; ++j)
        std::tie(e[8 + j], o[8 + j]) = Edge(mesh, n[j], n[j + 4]);
    int faces[6], flags[6];
    auto face = [&](int k, const int edges[4], const int edgeFlags[4]) {
        int same = 0;
        mesh.FindOrAddFace(CMeshFace(mesh.m_nMaxFaceID + 1, 1, 255, edges, edgeFlags, 4, 0), &faces[k], &same,
                           1);
        flags[k] = same;
    };
    const int bottom[4] = {e[0], e[1], e[2], e[3]}, bottomFlags[4] = {o[0], o[1], o[2], o[3]};
    const int top[4] = {e[4], e[5], e[6], e[7]}, topFlags[4] = {o[4], o[5], o[6], o[7]};
    face(0, bottom, bottomFlags);
    face(1, top, topFlags);
    for (int i = 0; i < 4; ++i) {
        const int v = 8 + (i + 1) % 4;
        const int side[4] = {e[i], e[v], e[4 + i], e[8 + i]};
        const int sideFlags[4] = {o[i], o[v], 1 - o[4 + i], 1 - o[8 + i]};
        face(2 + i, side, sideFlags);
    }
    flags[0] = 1 - flags[0];
    mesh.AddElement3D(CMeshElem3D(id, 1, 255, faces, flags, 6, 8, 1, 0), 1);
}

} // namespace

TEST(MeshData, StackedBricksShareTheirFaceAndKeepTheirNodeOrder) {
    CMeshData mesh;
    const M3d ring[4] = {M3d(0, 0, 0), M3d(1, 0, 0), M3d(1, 1, 0), M3d(0, 1, 0)};
    for (int level = 0; level < 3; ++level)
        for (int k = 0; k < 4; ++k)
            AddNode(mesh, 4 * level + k + 1, ring[k] + M3d(0, 0, level));
    const int lower[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int upper[8] = {5, 6, 7, 8, 9, 10, 11, 12};
    AddBrick(mesh, 1, lower);
    AddBrick(mesh, 2, upper);
    EXPECT_EQ(mesh.GetEdgeCount(), 20);
    EXPECT_EQ(mesh.GetFaceCount(), 11);
    const auto& first = static_cast<const CMeshElem3D&>(*mesh.GetElementById(1));
    const auto& second = static_cast<const CMeshElem3D&>(*mesh.GetElementById(2));
    // The lower brick's top is the upper brick's bottom, whose loop points into the upper brick.
    EXPECT_EQ(second.m_nFaces[0], first.m_nFaces[1]);
    EXPECT_EQ(first.m_nFlags[0], 0);
    EXPECT_EQ(second.m_nFlags[0], 0);
    EXPECT_EQ(Items(mesh.GetFaceById(first.m_nFaces[1])->m_Users), (std::vector<SelItem>{{11, 1}, {11, 2}}));
    EXPECT_EQ(NodesOf(mesh, first), std::vector<int>(lower, lower + 8));
    EXPECT_EQ(NodesOf(mesh, second), std::vector<int>(upper, upper + 8));
    for (const CMeshElem3D* e : {&first, &second})
        EXPECT_NEAR(Jacobian(ElementCorners(mesh, *e), 0, 0, 0), 1.0 / 8, 1e-15);
}
