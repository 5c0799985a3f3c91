#include "gui/model/mesh_data.h"

#include "mesh_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace mesh_test;

namespace {

void ExpectNear(const M3d& a, const M3d& b) {
    EXPECT_NEAR(a.x, b.x, 1e-12);
    EXPECT_NEAR(a.y, b.y, 1e-12);
    EXPECT_NEAR(a.z, b.z, 1e-12);
}

// Frustum volume between parallel squares of sides a and b, h apart.
double Frustum(double a, double b, double h) {
    return h / 3.0 * (a * a + b * b + a * b);
}

struct Counts {
    int nodes, edges, faces, elements;
};

// The entity counts of a solid of K surfaces over an nU x nV grid with B layers a block.
Counts Expected(int type, int K, int nU, int nV, int B) {
    const int g = (type == 26 || type == 261) ? 2 : 1;
    const int blocks = K - 1;
    const int NU = g * nU, NV = g * nV;
    const int uv = nU * (nV + 1) + (nU + 1) * nV;
    Counts c;
    c.elements = blocks * B * nU * nV;
    c.faces = blocks * B * (uv + nU * nV) + nU * nV;
    c.edges = blocks * B * (uv + (nU + 1) * (nV + 1)) + uv;
    c.nodes = blocks * B * g * (NU + 1) * (NV + 1) + (NU + 1) * (NV + 1) + (type == 251 ? c.elements : 0);
    return c;
}

// Every element of the mesh is a right-handed hexahedron; returns the sum of their volumes.
double CheckElements(const CMeshData& mesh) {
    double volume = 0;
    for (INT_PTR i = 0; i < mesh.GetElementCount(); ++i) {
        const Corners c = ElementCorners(mesh, *mesh.GetElement(i));
        EXPECT_GT(Jacobian(c, 0, 0, 0), 0.0) << "element " << mesh.GetElement(i)->m_nID;
        volume += Volume(c);
    }
    return volume;
}

} // namespace

TEST(SolidFromSurfaces, TwoSquaresOverTwoCells) {
    struct Case {
        int type, nodes, shape, edgeNodes;
    };
    for (const Case& k :
         {Case{25, 12, 8, 2}, Case{26, 45, 12, 3}, Case{251, 14, 81, 2}, Case{261, 45, 121, 3}}) {
        Geometry geo;
        const int s1 = geo.AddSquare(0, 1, 2, 1);
        const int s2 = geo.AddSquare(1, 1, 2, 1);
        CMeshData mesh;
        ASSERT_EQ(
            mesh.CreateSolidFromSurfaces(Surfaces({s1, s2}), geo.g, Property(3, k.type), 1, 1.0, 4, 555), 0);
        EXPECT_EQ(mesh.GetNodeCount(), k.nodes) << k.type;
        EXPECT_EQ(mesh.GetEdgeCount(), 20);
        EXPECT_EQ(mesh.GetFaceCount(), 11);
        ASSERT_EQ(mesh.GetElementCount(), 2);
        for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i)
            EXPECT_EQ(mesh.GetNode(i)->m_nID, i + 1);
        EXPECT_EQ(mesh.GetEdge(0)->m_nNodeCount, k.edgeNodes);
        for (int id : {1, 2}) {
            const CMeshElem* e = mesh.GetElementById(id);
            EXPECT_EQ(e->m_nShape, k.shape);
            EXPECT_EQ(e->m_nProperty, 3);
            EXPECT_EQ(e->m_nLayer, 4);
            EXPECT_EQ(e->m_nColor, 555);
        }
        const auto* e1 = static_cast<const CMeshElem3D*>(mesh.GetElementById(1));
        if (k.type == 251) {
            // The centre nodes come after the grid, at the cells' centres, layer 1, colour 255.
            EXPECT_EQ(e1->m_nExtraNode, 13);
            EXPECT_EQ(static_cast<const CMeshElem3D*>(mesh.GetElementById(2))->m_nExtraNode, 14);
            const CMeshNode* centre = mesh.GetNodeById(14);
            ExpectNear(centre->m_Position, M3d(0.25, 0, 0.5));
            EXPECT_EQ(centre->m_nLayer, 1);
            EXPECT_EQ(centre->m_nColor, 255);
            EXPECT_EQ(NodesOf(mesh, *e1).size(), 9u);
        } else if (k.type == 261) {
            // The fine node at the cell's centre: layer 1, row 1, column 1 of the 5 x 3 fine grid.
            EXPECT_EQ(e1->m_nExtraNode, 15 + 5 + 1 + 1);
            ExpectNear(mesh.GetNodeById(e1->m_nExtraNode)->m_Position, M3d(-0.25, 0, 0.5));
            EXPECT_EQ(NodesOf(mesh, *e1).size(), 21u);
        } else if (k.type == 26) {
            // The face centres and cell centres belong to no element.
            std::vector<int> used(46, 0);
            for (int id : {1, 2})
                for (int n : NodesOf(mesh, *mesh.GetElementById(id)))
                    used[static_cast<std::size_t>(n)] = 1;
            int unused = 0;
            for (int n = 1; n <= 45; ++n)
                unused += used[static_cast<std::size_t>(n)] == 0;
            EXPECT_EQ(unused, 11 + 2);
            EXPECT_EQ(e1->m_nExtraNode, 0);
        } else {
            EXPECT_EQ(e1->m_nExtraNode, 0);
            EXPECT_EQ(NodesOf(mesh, *e1).size(), 8u);
        }
        EXPECT_NEAR(CheckElements(mesh), 1.0, 1e-12);
    }
}

TEST(SolidFromSurfaces, CountsVolumesAndJacobiansOverTypesAndSurfaceCounts) {
    const int nU = 3, nV = 2, B = 2;
    const double ratio = 1.7;
    // Squares of growing side at growing height: consecutive pairs bound frustums.
    const double z[4] = {0, 1, 2.5, 3};
    const double side[4] = {1, 2, 2.5, 1.5};
    for (int type : {25, 26, 251, 261}) {
        for (int K : {2, 3, 4}) {
            for (bool reversed : {false, true}) {
                Geometry geo;
                std::vector<int> ids;
                for (int k = 0; k < K; ++k)
                    ids.push_back(geo.AddSquare(z[k], side[k], nU, nV, 1.3, 0.8));
                CSelection selection;
                for (int k = 0; k < K; ++k)
                    selection.Add(
                        SelItem(SEL_SURFACE, ids[static_cast<std::size_t>(reversed ? K - 1 - k : k)]));
                // A mesh that holds a node, an edge and an element already: the solid's ids follow.
                CMeshData mesh;
                AddNode(mesh, 40, M3d(9, 9, 9));
                Edge(mesh, 40, 40);
                mesh.m_nMaxElemID = 7;
                ASSERT_EQ(mesh.CreateSolidFromSurfaces(selection, geo.g, Property(1, type), B, ratio, 1, 555),
                          0);
                const Counts c = Expected(type, K, nU, nV, B);
                SCOPED_TRACE(::testing::Message()
                             << "type " << type << " K " << K << " reversed " << reversed);
                EXPECT_EQ(mesh.GetNodeCount() - 1, c.nodes);
                EXPECT_EQ(mesh.GetEdgeCount() - 1, c.edges);
                EXPECT_EQ(mesh.GetFaceCount(), c.faces);
                ASSERT_EQ(mesh.GetElementCount(), c.elements);
                EXPECT_EQ(mesh.GetNode(1)->m_nID, 41);
                EXPECT_EQ(mesh.GetEdge(1)->m_nID, 2);
                EXPECT_EQ(mesh.GetElement(0)->m_nID, 8);
                double swept = 0;
                for (int k = 1; k < K; ++k)
                    swept += Frustum(side[k - 1], side[k], z[k] - z[k - 1]);
                EXPECT_NEAR(CheckElements(mesh), swept, 1e-10 * swept);
                // Every face is used by one element or by two.
                int uses = 0;
                for (INT_PTR f = 0; f < mesh.GetFaceCount(); ++f) {
                    const INT_PTR n = mesh.GetFace(f)->m_Users.GetSize();
                    EXPECT_TRUE(n == 1 || n == 2);
                    uses += static_cast<int>(n);
                }
                EXPECT_EQ(uses, 6 * c.elements);
            }
        }
    }
}

TEST(SolidFromSurfaces, CurvedSidesInEitherOrder) {
    // A quarter annulus between radii 1 and 2, extruded from z = 0 to z = 1.
    for (bool reversed : {false, true}) {
        Geometry geo;
        std::vector<int> surfaces;
        for (double z : {0.0, 1.0}) {
            const int a = geo.AddPoint(M3d(1, 0, z));
            const int b = geo.AddPoint(M3d(0, 1, z));
            const int c = geo.AddPoint(M3d(0, 2, z));
            const int d = geo.AddPoint(M3d(2, 0, z));
            const double r = std::sqrt(0.5);
            const int inner = geo.AddArc(a, b, M3d(r, r, z));
            const int side = geo.AddLine(b, c);
            const int outer = geo.AddArc(d, c, M3d(2 * r, 2 * r, z));
            const int bottom = geo.AddLine(d, a);
            const int curves[4] = {inner, side, outer, bottom};
            surfaces.push_back(geo.AddSurface(curves, 8, 3));
            ASSERT_NE(surfaces.back(), 0);
        }
        CMeshData mesh;
        const CSelection selection =
            reversed ? Surfaces({surfaces[1], surfaces[0]}) : Surfaces({surfaces[0], surfaces[1]});
        ASSERT_EQ(mesh.CreateSolidFromSurfaces(selection, geo.g, Property(1, 26), 3, 1.0, 1, 555), 0);
        const double exact = std::numbers::pi / 4 * 3;
        EXPECT_NEAR(CheckElements(mesh), exact, 0.01 * exact);
        // The first surface's u x v points down (away from the second) unless the order is reversed.
        const auto* e = static_cast<const CMeshElem3D*>(mesh.GetElement(0));
        EXPECT_EQ(std::vector<int>(e->m_nFlags, e->m_nFlags + 6),
                  reversed ? (std::vector<int>{0, 1, 1, 0, 0, 1}) : (std::vector<int>{1, 0, 0, 1, 1, 0}));
    }
}

TEST(SolidFromSurfaces, QuadraticNodeOrderInPositiveAndNegativeBlocks) {
    for (bool reversed : {false, true}) {
        Geometry geo;
        const int s1 = geo.AddSquare(0, 1, 1, 1);
        const int s2 = geo.AddSquare(1, 1, 1, 1);
        CMeshData mesh;
        ASSERT_EQ(mesh.CreateSolidFromSurfaces(reversed ? Surfaces({s2, s1}) : Surfaces({s1, s2}), geo.g,
                                               Property(1, 261), 1, 1.0, 1, 555),
                  0);
        const auto* e = static_cast<const CMeshElem3D*>(mesh.GetElement(0));
        EXPECT_EQ(e->m_nFlags[0], reversed ? 1 : 0);
        const std::vector<int> nodes = NodesOf(mesh, *e);
        ASSERT_EQ(nodes.size(), 21u);
        auto at = [&](int k) { return mesh.GetNodeById(nodes[static_cast<std::size_t>(k)])->m_Position; };
        auto mid = [&](int a, int b) { return (at(a) + at(b)) * 0.5; };
        // Corners 5 to 8 stand above corners 1 to 4 (on the later surface), the loop right-handed.
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(at(k).z, reversed ? 1.0 : 0.0, 1e-12);
            ExpectNear(at(k + 4), at(k) + M3d(0, 0, reversed ? -1.0 : 1.0));
        }
        Corners c;
        for (int k = 0; k < 8; ++k)
            c[static_cast<std::size_t>(k)] = at(k);
        EXPECT_NEAR(Jacobian(c, 0, 0, 0), 1.0 / 8, 1e-12);
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            ExpectNear(at(8 + k), mid(k, (k + 1) % 4));
            ExpectNear(at(12 + k), mid(k, k + 4));
            ExpectNear(at(16 + k), mid(4 + k, 4 + (k + 1) % 4));
        }
        ExpectNear(at(20), M3d(0, 0, 0.5));
    }
}

TEST(SolidFromSurfaces, OwnersOfTheGeneratedEntities) {
    Geometry geo;
    const int s1 = geo.AddSquare(0, 1, 2, 1); // points 1..4, curves 1..4
    const int s2 = geo.AddSquare(1, 1, 2, 1); // points 5..8, curves 5..8
    CMeshData mesh;
    ASSERT_EQ(mesh.CreateSolidFromSurfaces(Surfaces({s1, s2}), geo.g, Property(1, 25), 1, 1.0, 1, 555), 0);
    using V = std::vector<SelItem>;
    EXPECT_EQ(Items(mesh.GetNodeById(1)->m_Owners), (V{{5, 1}, {5, 4}}));
    EXPECT_EQ(Items(mesh.GetNodeById(2)->m_Owners), (V{{5, 1}}));
    EXPECT_EQ(Items(mesh.GetNodeById(3)->m_Owners), (V{{5, 1}, {5, 2}}));
    EXPECT_EQ(Items(mesh.GetNodeById(4)->m_Owners), (V{{5, 3}, {5, 4}}));
    EXPECT_EQ(Items(mesh.GetNodeById(5)->m_Owners), (V{{5, 3}}));
    EXPECT_EQ(Items(mesh.GetNodeById(12)->m_Owners), (V{{5, 7}, {5, 6}}));
    // U edges of row 0 and V edges of column 0 on the first square, the W edges on nothing.
    EXPECT_EQ(Items(mesh.GetEdgeById(1)->m_Owners), (V{{5, 1}}));
    EXPECT_EQ(Items(mesh.GetEdgeById(5)->m_Owners), (V{{5, 4}}));
    EXPECT_EQ(Items(mesh.GetEdgeById(6)->m_Owners), (V{{4, s1}}));
    EXPECT_EQ(mesh.GetEdgeById(15)->m_Owners.GetSize(), 0);
    EXPECT_EQ(Items(mesh.GetFaceById(1)->m_Owners), (V{{4, s1}}));
    EXPECT_EQ(Items(mesh.GetFaceById(11)->m_Owners), (V{{4, s2}}));
    EXPECT_EQ(mesh.GetFaceById(3)->m_Owners.GetSize(), 0);
    EXPECT_EQ(mesh.GetElement(0)->m_Owners.GetSize(), 0);

    // Loads given on the geometry reach the mesh.
    CSelection out;
    CSelection curve;
    curve.Add(SelItem(SEL_CURVE, 4));
    mesh.SelectFromGeometry(out, curve, SEL_NODE);
    EXPECT_EQ(Items(out), (V{{8, 1}, {8, 4}}));

    Geometry fine;
    const int f1 = fine.AddSquare(0, 1, 2, 2);
    const int f2 = fine.AddSquare(1, 1, 2, 2);
    CMeshData other;
    ASSERT_EQ(other.CreateSolidFromSurfaces(Surfaces({f1, f2}), fine.g, Property(1, 25), 1, 1.0, 1, 555), 0);
    EXPECT_EQ(Items(other.GetNodeById(5)->m_Owners), (V{{4, f1}}));
    EXPECT_EQ(Items(other.GetNodeById(14)->m_Owners), (V{{4, f2}}));
}

TEST(SolidFromSurfaces, LayersGradingAndDegenerateInput) {
    Geometry geo;
    const int s1 = geo.AddSquare(0, 1, 1, 1);
    const int s2 = geo.AddSquare(1, 1, 1, 1);
    const int s3 = geo.AddSquare(3, 1, 1, 1);

    // Three surfaces, two layers a block: five node layers, the middle surface's nodes shared.
    CMeshData three;
    ASSERT_EQ(three.CreateSolidFromSurfaces(Surfaces({s1, s2, s3}), geo.g, Property(1, 25), 2, 3.0, 1, 555),
              0);
    ASSERT_EQ(three.GetNodeCount(), 5 * 4);
    // Layers grow by the ratio from the earlier surface: 1/4 and 3/4 of the first block's height.
    const double heights[5] = {0, 0.25, 1, 1.5, 3};
    for (int L = 0; L < 5; ++L)
        EXPECT_NEAR(three.GetNode(4 * L)->m_Position.z, heights[L], 1e-12);

    // A ratio of 0 or less gives uniform layers.
    for (double ratio : {0.0, -2.0, std::nan("")}) {
        CMeshData mesh;
        ASSERT_EQ(mesh.CreateSolidFromSurfaces(Surfaces({s1, s2}), geo.g, Property(1, 26), 4, ratio, 1, 555),
                  0);
        for (int L = 0; L <= 8; ++L)
            EXPECT_NEAR(mesh.GetNode(9 * L)->m_Position.z, L / 8.0, 1e-12) << ratio;
        EXPECT_NEAR(CheckElements(mesh), 1.0, 1e-12);
    }

    // No layers: the first surface's nodes, edges and faces only.
    CMeshData flat;
    ASSERT_EQ(flat.CreateSolidFromSurfaces(Surfaces({s1, s2}), geo.g, Property(1, 25), 0, 1.0, 1, 555), 0);
    EXPECT_EQ(flat.GetNodeCount(), 4);
    EXPECT_EQ(flat.GetEdgeCount(), 4);
    EXPECT_EQ(flat.GetFaceCount(), 1);
    EXPECT_EQ(flat.GetElementCount(), 0);

    // One surface (with points and curves beside it) is refused with a notice, no message box; nothing
    // is made.
    RecordingSink sink;
    platform::ScopedMessageSink scope(sink);
    CMeshData none;
    CSelection one = Surfaces({s1});
    one.Add(SelItem(SEL_POINT, 1));
    one.Add(SelItem(SEL_CURVE, 2));
    CNotices notices;
    EXPECT_EQ(none.CreateSolidFromSurfaces(one, geo.g, Property(1, 25), 2, 1.0, 1, 555, &notices), 1);
    EXPECT_TRUE(sink.texts.empty());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text.str(), "You have to select two or more surfaces!");
    EXPECT_EQ(notices[0].type, UINT(MB_OK | MB_ICONERROR));
    EXPECT_EQ(none.GetEntityCount(), 0);
    EXPECT_EQ(none.m_nMaxNodeID, 0);
}
