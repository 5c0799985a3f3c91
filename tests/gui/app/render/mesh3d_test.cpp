#include "gui/app/render/mesh3d.h"
#include "gui/app/render/point_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

using Math3d::M3d;

// The corners of a hexahedron: the bottom face counter-clockwise from below, then the top face.
using Corners = std::array<M3d, 8>;

Corners Box(M3d lo, M3d hi) {
    return {M3d(lo.x, lo.y, lo.z), M3d(hi.x, lo.y, lo.z), M3d(hi.x, hi.y, lo.z), M3d(lo.x, hi.y, lo.z),
            M3d(lo.x, lo.y, hi.z), M3d(hi.x, lo.y, hi.z), M3d(hi.x, hi.y, hi.z), M3d(lo.x, hi.y, hi.z)};
}

// A mesh of hexahedra on shared points, as the scene builds it: one array point a node.
struct Bricks {
    CMesh3D mesh;
    std::vector<M3d> positions;
    std::vector<std::array<int, 8>> cells;

    int Point(const M3d& p) {
        for (std::size_t i = 0; i < positions.size(); ++i)
            if (positions[i] == p)
                return static_cast<int>(i);
        positions.push_back(p);
        return static_cast<int>(positions.size() - 1);
    }
    void Add(const Corners& c) {
        std::array<int, 8> cell;
        for (int k = 0; k < 8; ++k)
            cell[static_cast<std::size_t>(k)] = Point(c[static_cast<std::size_t>(k)]);
        cells.push_back(cell);
    }
    // Builds the mesh, each point's value the field at its position.
    void Build(const std::function<double(const M3d&)>& field = [](const M3d&) { return 0.0; }) {
        mesh.Clear();
        mesh.SetPointArraySize(static_cast<int>(positions.size()), false);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            CPoint3D& p = mesh.GetArrayPoint(static_cast<int>(i));
            p.m_Position = positions[i];
            p.m_dValue = field(positions[i]);
            p.ReserveUsers(8);
            mesh.m_Box.Extend(positions[i]);
        }
        mesh.LinkPointArray();
        for (const auto& cell : cells) {
            CPoint3D* p[8];
            for (int k = 0; k < 8; ++k)
                p[k] = &mesh.GetArrayPoint(cell[static_cast<std::size_t>(k)]);
            ASSERT_NE(mesh.AddHexahedron(p), nullptr);
        }
    }
};

// Two unit cubes side by side along x, sharing the face x = 1.
void AddTwoCubes(Bricks& b) {
    b.Add(Box({0, 0, 0}, {1, 1, 1}));
    b.Add(Box({1, 0, 0}, {2, 1, 1}));
}

CPlane3D Plane(M3d normal, M3d through) {
    CPlane3D p;
    p.m_Normal = normal;
    p.m_Normal.Normalize();
    p.m_dOffset = -p.m_Normal.Dot(through);
    return p;
}

std::vector<M3d> Vertices(const CPolygon3D& polygon) {
    std::vector<M3d> v;
    for (int i = 0; i < polygon.GetSize(); ++i)
        v.push_back(polygon.GetVertex(i)->m_Position);
    return v;
}

// The polygon's area from its vertices in order (Newell's rule).
double Area(const std::vector<M3d>& v) {
    M3d n;
    for (std::size_t i = 0; i < v.size(); ++i)
        n += Math3d::Cross(v[i], v[(i + 1) % v.size()]);
    return 0.5 * n.Length();
}

TEST(Mesh3D, TwoBricksShareTheirFaceEdgesAndPoints) {
    Bricks b;
    AddTwoCubes(b);
    b.Build();
    EXPECT_EQ(b.mesh.m_Points.GetCount(), 12);
    EXPECT_EQ(b.mesh.m_Edges.GetCount(), 20);
    EXPECT_EQ(b.mesh.m_Polygons.GetCount(), 11);
    EXPECT_EQ(b.mesh.m_Polyhedra.GetCount(), 2);
    EXPECT_EQ(b.mesh.m_Box, Math3d::M3Box(M3d(0, 0, 0), M3d(2, 1, 1)));

    // Exactly one face has both bricks as users: the one at x = 1.
    int shared = 0;
    for (CPolygon3D* face : b.mesh.m_Polygons) {
        ASSERT_GE(face->GetUserCount(), 1);
        if (face->GetUserCount() == 2) {
            ++shared;
            for (const M3d& v : Vertices(*face))
                EXPECT_EQ(v.x, 1.0);
            EXPECT_NE(face->GetUser(0), face->GetUser(1));
        }
        // Every face is a closed loop of four distinct points: each edge ends where the next begins.
        const std::vector<M3d> v = Vertices(*face);
        ASSERT_EQ(v.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const CEdge3D* e = face->m_Edges[static_cast<std::size_t>(i)];
            const CPoint3D* end =
                face->m_Flags[static_cast<std::size_t>(i)] ? e->m_pPoints[1] : e->m_pPoints[0];
            EXPECT_EQ(end, face->GetVertex((i + 1) % 4));
        }
        EXPECT_DOUBLE_EQ(face->m_dArea2, 2.0);
        EXPECT_DOUBLE_EQ(Area(v), 1.0);
    }
    EXPECT_EQ(shared, 1);
    // Each brick's six faces span exactly its eight corners.
    for (CPolyhedron3D* solid : b.mesh.m_Polyhedra) {
        std::set<const CPoint3D*> corners;
        for (const CPolygon3D* face : solid->m_Faces)
            for (int i = 0; i < 4; ++i)
                corners.insert(face->GetVertex(i));
        EXPECT_EQ(corners.size(), 8u);
        std::vector<CEdge3D*> edges;
        solid->CollectEdges(edges);
        EXPECT_EQ(edges.size(), 12u);
    }
}

TEST(Mesh3D, FindPolygonInEitherDirection) {
    Bricks b;
    AddTwoCubes(b);
    b.Build();
    CPolygon3D* face = b.mesh.m_Polygons.First();
    CEdge3D* const forward[4] = {face->m_Edges[1], face->m_Edges[2], face->m_Edges[3], face->m_Edges[0]};
    CEdge3D* const backward[4] = {face->m_Edges[2], face->m_Edges[1], face->m_Edges[0], face->m_Edges[3]};
    CEdge3D* const scrambled[4] = {face->m_Edges[0], face->m_Edges[2], face->m_Edges[1], face->m_Edges[3]};
    int position = -1;
    bool ahead = false;
    EXPECT_EQ(b.mesh.FindPolygon(forward, 4, &position, &ahead), face);
    EXPECT_EQ(position, 1);
    EXPECT_TRUE(ahead);
    EXPECT_EQ(b.mesh.FindPolygon(backward, 4, &position, &ahead), face);
    EXPECT_EQ(position, 2);
    EXPECT_FALSE(ahead);
    EXPECT_EQ(b.mesh.FindPolygon(scrambled, 4, &position, &ahead), nullptr);
}

TEST(Plane3D, SegmentCodesAndBoxTest) {
    const CPlane3D plane = Plane({0, 0, 1}, {0, 0, 0});
    M3d p;
    EXPECT_EQ(plane.IntersectSegment({0, 0, 1}, {1, 0, 2}, p), -1);
    EXPECT_EQ(plane.IntersectSegment({0, 0, 0}, {1, 0, 0}, p), 2);
    EXPECT_EQ(plane.IntersectSegment({0, 0, 0}, {1, 0, 1}, p), 0);
    EXPECT_EQ(p, M3d(0, 0, 0));
    EXPECT_EQ(plane.IntersectSegment({1, 0, 1}, {2, 0, 0}, p), 1);
    EXPECT_EQ(p, M3d(2, 0, 0));
    EXPECT_EQ(plane.IntersectSegment({0, 0, -1}, {4, 0, 3}, p), 3);
    EXPECT_EQ(p, M3d(1, 0, 0));
    // The box test uses the sphere through the corners: half-diagonal sqrt(3)/2 for a unit cube.
    EXPECT_TRUE(plane.CutsBox(Math3d::M3Box({0, 0, 0.3}, {1, 1, 1.3})));
    EXPECT_FALSE(plane.CutsBox(Math3d::M3Box({0, 0, 0.4}, {1, 1, 1.4})));
}

// A square cut along its diagonal by the plane x = y gives the diagonal, wherever its loop starts.
TEST(Polygon3D, DiagonalCutFromEveryStartingVertex) {
    const M3d corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const CPlane3D plane = Plane({1, -1, 0}, {0, 0, 0});
    for (int start = 0; start < 4; ++start) {
        CMesh3D mesh;
        CPoint3D* p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = mesh.AddPoint(corners[(start + k) % 4]);
        CEdge3D* edges[4];
        const bool forward[4] = {true, true, true, true};
        for (int k = 0; k < 4; ++k)
            edges[k] = mesh.AddEdge(p[k], p[(k + 1) % 4]);
        CPolygon3D* quad = mesh.AddQuad(edges, forward);
        M3d a, b;
        ASSERT_EQ(quad->IntersectPlane(plane, a, b), 5) << start;
        EXPECT_EQ(std::min(a.x, b.x), 0.0) << start;
        EXPECT_EQ(std::max(a.x, b.x), 1.0) << start;
        EXPECT_EQ(a.x, a.y);
        EXPECT_EQ(b.x, b.y);
        // Lying in its own plane, along an edge, at a vertex only.
        EXPECT_EQ(quad->IntersectPlane(Plane({0, 0, 1}, {0, 0, 0}), a, b), 4);
        const int along = quad->IntersectPlane(Plane({0, 1, 0}, {0, 0, 0}), a, b);
        ASSERT_GE(along, 0);
        ASSERT_LT(along, 4);
        EXPECT_EQ(a, quad->GetVertex(along)->m_Position);
        EXPECT_EQ(b, quad->GetVertex((along + 1) % 4)->m_Position);
        EXPECT_EQ(quad->IntersectPlane(Plane({1, 1, 0}, {0, 0, 0}), a, b), -1);
    }
}

// Sections of the two cubes by a table of planes.
struct SectionCase {
    const char* what;
    M3d normal;
    M3d through;
    std::vector<int> vertexCounts; // of the polygons, ascending
    int points;
    double area;
};

class Mesh3DSection : public ::testing::TestWithParam<SectionCase> {};

TEST_P(Mesh3DSection, PolygonsOnThePlane) {
    const SectionCase& c = GetParam();
    Bricks b;
    AddTwoCubes(b);
    b.Build();
    const CPlane3D plane = Plane(c.normal, c.through);
    CMesh3D section;
    ASSERT_TRUE(section.BuildSection(b.mesh, plane, false));
    EXPECT_EQ(section.m_Points.GetCount(), c.points) << c.what;
    EXPECT_EQ(section.m_nUnclosedChains, 0);
    double area = 0;
    std::vector<int> counts;
    for (CPolygon3D* polygon : section.m_Polygons) {
        const std::vector<M3d> v = Vertices(*polygon);
        counts.push_back(static_cast<int>(v.size()));
        for (const M3d& p : v)
            EXPECT_NEAR(plane.Value(p), 0.0, 1e-12) << c.what;
        // The chain visits each of its points once.
        std::set<const CPoint3D*> distinct;
        for (int i = 0; i < polygon->GetSize(); ++i)
            distinct.insert(polygon->GetVertex(i));
        EXPECT_EQ(static_cast<int>(distinct.size()), polygon->GetSize());
        EXPECT_NEAR(polygon->m_dArea2 / 2, Area(v), 1e-12) << c.what;
        ASSERT_EQ(polygon->GetUserCount(), 1);
        area += Area(v);
    }
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, c.vertexCounts) << c.what;
    EXPECT_NEAR(area, c.area, 1e-12) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Planes, Mesh3DSection,
    ::testing::Values(
        // A plane through the shared face: a square along it for each brick, with points of its own.
        SectionCase{"shared face", {1, 0, 0}, {1, 0, 0}, {4, 4}, 8, 2.0},
        // A plane through an outer face.
        SectionCase{"outer face", {1, 0, 0}, {2, 0, 0}, {4}, 4, 1.0},
        SectionCase{"across one brick", {1, 0, 0}, {0.25, 0, 0}, {4}, 4, 1.0},
        SectionCase{"across both", {0, 0, 1}, {0, 0, 0.5}, {4, 4}, 8, 2.0},
        // Through two opposite edges of each brick: a rectangle sqrt(2) by 1.
        SectionCase{"diagonal", {0, 1, -1}, {0, 0, 0}, {4, 4}, 8, 2 * std::sqrt(2.0)},
        // x + y + z = 2.5 cuts a corner off the first cube (side sqrt(1/2)) and the second through
        // its middle (a regular hexagon of the same side).
        SectionCase{"oblique", {1, 1, 1}, {1.5, 0.5, 0.5}, {3, 6}, 9, 7 * std::sqrt(3.0) / 8},
        // Containing the first brick's edge x = y = 0 and crossing its face y = 1.
        SectionCase{"through an edge", {1, -0.5, 0}, {0, 0, 0}, {4}, 4, std::sqrt(1.25)},
        // Touching the second brick along its edge x = 2, y = 0 only.
        SectionCase{"edge contact", {1, -1, 0}, {2, 0, 0}, {}, 0, 0.0},
        // Touching the second brick at its corner (2, 1, 1) only.
        SectionCase{"vertex contact", {1, 1, 1}, {2, 1, 1}, {}, 0, 0.0},
        SectionCase{"outside", {1, 0, 0}, {3, 0, 0}, {}, 0, 0.0}));

// A linear field keeps its values along straight edges, so every cut point carries the field's value
// at its position, on distorted bricks too, and each polygon's centre carries the mean.
TEST(Mesh3D, SectionValuesInterpolateAlongEdges) {
    Bricks b;
    Corners first = Box({0, 0, 0}, {1, 1, 1});
    Corners second = Box({1, 0, 0}, {2, 1, 1});
    first[2] = second[3] = M3d(1.1, 1.2, -0.1);
    first[4] = M3d(-0.2, 0.1, 1.3);
    second[6] = M3d(2.3, 1.1, 1.2);
    b.Add(first);
    b.Add(second);
    const auto field = [](const M3d& p) { return 2 * p.x - 3 * p.y + 0.5 * p.z + 1; };
    b.Build(field);
    for (const CPlane3D& plane :
         {Plane({0.3, 1, 0.2}, {1, 0.5, 0.5}), Plane({1, 0.1, 0.1}, {1.02, 0.5, 0.5})}) {
        CMesh3D section;
        ASSERT_TRUE(section.BuildSection(b.mesh, plane, true));
        ASSERT_EQ(section.m_Polygons.GetCount(), 2);
        for (CPolygon3D* polygon : section.m_Polygons) {
            double mean = 0;
            for (int i = 0; i < polygon->GetSize(); ++i) {
                const CPoint3D& v = *polygon->GetVertex(i);
                EXPECT_NEAR(v.m_dValue, field(v.m_Position), 1e-12);
                mean += v.m_dValue / polygon->GetSize();
            }
            EXPECT_NEAR(polygon->m_Centre.m_dValue, mean, 1e-12);
        }
        // Without values the points keep none.
        ASSERT_TRUE(section.BuildSection(b.mesh, plane, false));
        for (CPoint3D* p : section.m_Points)
            EXPECT_EQ(p->m_dValue, 0.0);
    }
}

// Faces whose cuts branch, or form two chains, give no polygon instead of a wrong one.
TEST(Mesh3D, SectionOfCutsThatAreNotOneChainIsLeftOut) {
    Bricks b;
    b.Add(Box({0, 0, 0}, {1, 1, 1}));
    b.Add(Box({3, 0, 0}, {4, 1, 1}));
    b.Build();
    CPolyhedron3D* near = b.mesh.m_Polyhedra.First();
    CPolyhedron3D* far = b.mesh.m_Polyhedra.Last();
    const CPlane3D plane = Plane({0, 0, 1}, {0, 0, 0.5});

    // The same side face six times: six segments meeting in two points.
    CPolygon3D* side = near->m_Faces[2];
    CPolygon3D* const same[6] = {side, side, side, side, side, side};
    // The four sides of the first cube (a closed square) and two sides of the second.
    CPolygon3D* const split[6] = {near->m_Faces[2], near->m_Faces[3], near->m_Faces[4],
                                  near->m_Faces[5], far->m_Faces[2],  far->m_Faces[3]};
    for (CPolygon3D* const* faces : {same, split}) {
        CMesh3D odd;
        CMesh3D section;
        // A source mesh whose only polyhedron is made of those faces (they stay owned by b).
        CPolyhedron3D* solid = new CPolyhedron3D;
        solid->SetSize(6);
        for (int i = 0; i < 6; ++i)
            solid->m_Faces[static_cast<std::size_t>(i)] = faces[i];
        solid->ComputeBox();
        odd.m_Polyhedra.Append(solid);
        ASSERT_TRUE(section.BuildSection(odd, plane, false));
        EXPECT_EQ(section.m_Polygons.GetCount(), 0);
        EXPECT_EQ(section.m_Points.GetCount(), 0);
        EXPECT_EQ(section.m_nUnclosedChains, 1);
    }
    // The real cubes cut at the same height give their two squares.
    CMesh3D section;
    ASSERT_TRUE(section.BuildSection(b.mesh, plane, false));
    EXPECT_EQ(section.m_Polygons.GetCount(), 2);
}

TEST(Mesh3D, MergeJoinsCoincidentPointsAndRenumbers) {
    CMesh3D mesh;
    CEdge3D* a = mesh.AddSegment({0, 0, 0}, {1, 0, 0});
    CEdge3D* b = mesh.AddSegment({1, 0, 1e-8}, {1, 1, 0});
    CEdge3D* c = mesh.AddSegment({1, 1, 0}, {0, 0, 0});
    CPointTree tree(2);
    tree.SetBox(Math3d::M3Box({0, 0, 0}, {1, 1, 1}));
    tree.Load(mesh.m_Points);
    ASSERT_TRUE(mesh.MergeCoincidentPoints(tree));
    // (1, 0, 0) and (1, 0, 1e-8) lie 1e-16 apart squared, within the tolerance.
    ASSERT_EQ(mesh.m_Points.GetCount(), 3);
    int index = 0;
    for (CPoint3D* p : mesh.m_Points) {
        EXPECT_EQ(p->m_nIndex, index++);
        EXPECT_EQ(p->GetUserCount(), 2);
    }
    EXPECT_EQ(a->m_pPoints[1], b->m_pPoints[0]);
    EXPECT_EQ(b->m_pPoints[1], c->m_pPoints[0]);
    EXPECT_EQ(c->m_pPoints[1], a->m_pPoints[0]);

    // Points 1e-7 apart stay apart.
    CMesh3D apart;
    apart.AddSegment({0, 0, 0}, {1, 0, 0});
    apart.AddSegment({1, 1e-7, 0}, {1, 1, 0});
    tree.Load(apart.m_Points);
    ASSERT_TRUE(apart.MergeCoincidentPoints(tree));
    EXPECT_EQ(apart.m_Points.GetCount(), 4);
}

TEST(PointTree, LeavesSplitTheLongestSideAndOverlap) {
    CPointTree tree(2);
    tree.SetBox(Math3d::M3Box({0, 0, 0}, {4, 2, 1}));
    CMesh3D mesh;
    CPoint3D* nearSplit = mesh.AddPoint({1.99, 0.5, 0.5});
    CPoint3D* corner = mesh.AddPoint({4, 2, 1});
    tree.Load(mesh.m_Points);
    // x is split first (at 2), then y in each half (at 1).
    CPointTree* leaf = tree.FindLeaf({1.99, 0.5, 0.5});
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(tree.FindLeaf({0.5, 0.5, 0.5}), leaf);
    EXPECT_NE(tree.FindLeaf({0.5, 1.5, 0.5}), leaf);
    EXPECT_NE(tree.FindLeaf({2.5, 0.5, 0.5}), leaf);
    EXPECT_EQ(tree.FindLeaf({4.1, 0, 0}), nullptr);
    // The point near the split is in the leaves on both sides of it.
    const auto& across = tree.FindLeaf({2.01, 0.5, 0.5})->GetPoints();
    EXPECT_NE(std::find(across.begin(), across.end(), nearSplit), across.end());
    EXPECT_EQ(std::find(leaf->GetPoints().begin(), leaf->GetPoints().end(), corner), leaf->GetPoints().end());
}

} // namespace
