// Helpers of the mesh tests: small meshes built by hand, surfaces for the solid generator, the
// hexahedron's Jacobian and volume from its corner positions, and a message box that records.
#pragma once

#include "gui/analysis/model_records.h"
#include "gui/model/geo_data.h"
#include "gui/model/mesh_data.h"
#include "platform/core/messages.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace mesh_test {

using Math3d::M3d;

struct RecordingSink : platform::MessageSink {
    std::vector<std::string> texts;
    std::vector<UINT> types;
    int Show(const CString& text, const CString&, UINT type) override {
        texts.emplace_back(text.GetString());
        types.push_back(type);
        return IDOK;
    }
};

inline std::vector<SelItem> Items(const CSelection& s) {
    return {s.m_Items.begin(), s.m_Items.end()};
}

// The nodes of the element in the order the mesh gives them.
inline std::vector<int> NodesOf(const CMeshData& mesh, const CMeshElem& e) {
    int nodes[CMeshData::MaxElementNodes];
    int count = 0;
    mesh.GetElementNodes(e, nodes, &count);
    return std::vector<int>(nodes, nodes + count);
}

inline void AddNode(CMeshData& mesh, int id, M3d p) {
    mesh.AddNode(CMeshNode(id, 1, 255, p), 1);
}

// Finds or adds the edge a-b (mid-side node mid when not 0); its id and direction.
inline std::pair<int, int> Edge(CMeshData& mesh, int a, int b, int mid = 0) {
    const int nodes[3] = {a, b, mid};
    CMeshEdge edge(mesh.m_nMaxEdgeID + 1, 1, 255, nodes, mid ? 3 : 2);
    int id = 0, same = 0;
    mesh.FindOrAddEdge(edge, &id, &same, 1);
    return {id, same};
}

// A quadrilateral over corners n[0..3] (and mid-side nodes mids[0..3] when given) with shape code
// shape and centre node extra; its edges are found or added.
inline CMeshElem2D Quad(CMeshData& mesh, int id, const int n[4], int shape, int property,
                        const int* mids = nullptr, int extra = 0) {
    int edges[4], flags[4];
    for (int k = 0; k < 4; ++k) {
        auto [e, same] = Edge(mesh, n[k], n[(k + 1) % 4], mids ? mids[k] : 0);
        edges[k] = e;
        flags[k] = same;
    }
    CMeshElem2D element(id, 1, 255, edges, flags, 4, shape, property, extra);
    mesh.AddElement2D(element, 1);
    return element;
}

// Corners of a hexahedron in the element's node order (bottom four, then the four above them).
using Corners = std::array<M3d, 8>;

inline Corners ElementCorners(const CMeshData& mesh, const CMeshElem& element) {
    int nodes[CMeshData::MaxElementNodes];
    int count = 0;
    mesh.GetElementNodes(element, nodes, &count);
    Corners c;
    for (int k = 0; k < 8; ++k)
        c[k] = mesh.GetNodeById(nodes[k])->m_Position;
    return c;
}

// Determinant of the trilinear map's Jacobian at (a, b, c).
inline double Jacobian(const Corners& x, double a, double b, double c) {
    static const int sa[8] = {-1, 1, 1, -1, -1, 1, 1, -1};
    static const int sb[8] = {-1, -1, 1, 1, -1, -1, 1, 1};
    static const int sc[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
    M3d da, db, dc;
    for (int k = 0; k < 8; ++k) {
        da += x[k] * (sa[k] * (1 + sb[k] * b) * (1 + sc[k] * c) / 8.0);
        db += x[k] * (sb[k] * (1 + sa[k] * a) * (1 + sc[k] * c) / 8.0);
        dc += x[k] * (sc[k] * (1 + sa[k] * a) * (1 + sb[k] * b) / 8.0);
    }
    return Math3d::Cross(da, db).Dot(dc);
}

// Volume of the trilinear hexahedron: 2 x 2 x 2 Gauss points integrate its Jacobian exactly.
inline double Volume(const Corners& x) {
    const double g = 1.0 / std::sqrt(3.0);
    double v = 0;
    for (double a : {-g, g})
        for (double b : {-g, g})
            for (double c : {-g, g})
                v += Jacobian(x, a, b, c);
    return v;
}

// Geometry for the generator: points, straight lines and four-sided surfaces.
struct Geometry {
    CGeoData g;
    int AddPoint(M3d p) {
        const int id = g.m_nMaxPointID + 1;
        g.AddPoint(CGeoPoint(id, 1, 255, p));
        return id;
    }
    int AddLine(int a, int b) {
        const int ends[2] = {a, b};
        const int id = g.m_nMaxCurveID + 1;
        g.AddCurve(CGeoLine(id, 1, 255, ends, 3, 1.0));
        return id;
    }
    int AddArc(int a, int b, M3d through) {
        const int ends[2] = {a, b};
        const int id = g.m_nMaxCurveID + 1;
        CGeoArc arc(id, 1, 255, ends, 3, 1.0);
        arc.SetThreePoints(g.GetPointById(a)->m_Position, a, g.GetPointById(b)->m_Position, b, through);
        g.AddCurve(arc);
        return id;
    }
    int AddSurface(const int curves[4], int nU, int nV, double rU = 1.0, double rV = 1.0) {
        int flags[4] = {};
        if (!g.ChainCurves(curves, flags, 1e-9))
            return 0;
        const int id = g.m_nMaxSurfaceID + 1;
        CGeoSurf s(id, 1, 255, curves, flags);
        s.SetDivisions(nU, rU, nV, rV);
        g.AddSurface(s);
        return id;
    }
    // A quadrilateral of straight lines through the four corners in order.
    int AddQuad(const std::array<M3d, 4>& p, int nU, int nV, double rU = 1.0, double rV = 1.0) {
        int pts[4];
        for (int k = 0; k < 4; ++k)
            pts[k] = AddPoint(p[k]);
        int curves[4];
        for (int k = 0; k < 4; ++k)
            curves[k] = AddLine(pts[k], pts[(k + 1) % 4]);
        return AddSurface(curves, nU, nV, rU, rV);
    }
    // The square of side s centred on the z axis at height z, corners counter-clockwise from +z.
    int AddSquare(double z, double s, int nU, int nV, double rU = 1.0, double rV = 1.0) {
        const double h = s / 2;
        return AddQuad({M3d(-h, -h, z), M3d(h, -h, z), M3d(h, h, z), M3d(-h, h, z)}, nU, nV, rU, rV);
    }
};

inline CSelection Surfaces(std::initializer_list<int> ids) {
    CSelection s;
    for (int id : ids)
        s.Add(SelItem(SEL_SURFACE, id));
    return s;
}

inline HProperties Property(int id, int type) {
    HProperties p;
    p.m_nID = id;
    p.m_nType = type;
    return p;
}

} // namespace mesh_test
