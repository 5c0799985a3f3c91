#include "gui/app/render/mesh3d.h"

#include "gui/app/render/point_tree.h"

#include <cstdio>
#include <new>
#include <vector>

using Math3d::M3d;

CMesh3D::CMesh3D() {
    ResetBox();
}

CMesh3D::~CMesh3D() {
    CMesh3D::Clear();
}

void CMesh3D::ResetBox() {
    const double big = 4503599627370496.0; // 2^52
    m_Box.min.Set(big, big, big);
    m_Box.max.Set(-big, -big, -big);
}

template <class T> void CMesh3D::DeleteList(CElementList<T>& list) {
    for (CIndexedElement* e = list.First(); e;) {
        CIndexedElement* next = e->m_pNext;
        delete e;
        e = next;
    }
    list.Forget();
}

void CMesh3D::Clear() {
    DeleteList(m_Polyhedra);
    DeleteList(m_Polygons);
    DeleteList(m_Edges);
    for (CIndexedElement* e = m_Points.First(); e;) {
        CIndexedElement* next = e->m_pNext;
        if (!static_cast<CPoint3D*>(e)->m_bInArray)
            delete e;
        e = next;
    }
    m_Points.Forget();
    m_pPointArray.reset();
    m_nPointArraySize = 0;
    m_nInconsistentCuts = 0;
    m_nUnclosedChains = 0;
    ResetBox();
}

void CMesh3D::SetPointArraySize(int n, bool keep) {
    std::unique_ptr<CPoint3D[]> fresh(n > 0 ? new CPoint3D[static_cast<std::size_t>(n)] : nullptr);
    for (int i = 0; i < n; ++i) {
        fresh[i].m_bInArray = true;
        if (keep && i < m_nPointArraySize)
            fresh[i] = m_pPointArray[i];
    }
    // The old array's points leave the point list with the array.
    for (CIndexedElement* e = m_Points.First(); e;) {
        auto* point = static_cast<CPoint3D*>(e);
        e = e->m_pNext;
        if (point->m_bInArray)
            m_Points.Unlink(point);
    }
    m_pPointArray = std::move(fresh);
    m_nPointArraySize = n > 0 ? n : 0;
}

void CMesh3D::LinkPointArray() {
    for (int i = 0; i < m_nPointArraySize; ++i)
        m_Points.Append(&m_pPointArray[i]);
}

CPoint3D* CMesh3D::AddPoint(const M3d& position) {
    auto* point = new (std::nothrow) CPoint3D;
    if (!point)
        return nullptr;
    point->m_Position = position;
    m_Points.Append(point);
    m_Box.Extend(position);
    return point;
}

CEdge3D* CMesh3D::AddEdge(CPoint3D* a, CPoint3D* b) {
    auto* edge = new (std::nothrow) CEdge3D;
    if (!edge)
        return nullptr;
    edge->SetEnds(a, b);
    m_Edges.Append(edge);
    m_Box.ExtendBox(edge->m_Box);
    return edge;
}

CEdge3D* CMesh3D::AddSegment(const M3d& a, const M3d& b) {
    CPoint3D* pa = AddPoint(a);
    CPoint3D* pb = AddPoint(b);
    return pa && pb ? AddEdge(pa, pb) : nullptr;
}

CPolygon3D* CMesh3D::AddQuad(CEdge3D* const edges[4], const bool forward[4]) {
    auto* quad = new (std::nothrow) CPolygon3D;
    if (!quad)
        return nullptr;
    quad->SetSize(4);
    for (int i = 0; i < 4; ++i)
        quad->SetPart(i, edges[i], forward[i]);
    quad->Update();
    m_Polygons.Append(quad);
    return quad;
}

CPolyhedron3D* CMesh3D::AddPolyhedron(CPolygon3D* const faces[6]) {
    auto* solid = new (std::nothrow) CPolyhedron3D;
    if (!solid)
        return nullptr;
    solid->SetSize(6);
    for (int i = 0; i < 6; ++i)
        solid->SetPart(i, faces[i], true);
    solid->ComputeBox();
    m_Polyhedra.Append(solid);
    m_Box.ExtendBox(solid->m_Box);
    return solid;
}

CEdge3D* CMesh3D::FindEdge(const CPoint3D* a, const CPoint3D* b) const {
    for (int i = 0; i < a->GetUserCount(); ++i) {
        auto* edge = static_cast<CEdge3D*>(a->GetUser(i));
        if ((edge->m_pPoints[0] == a && edge->m_pPoints[1] == b) ||
            (edge->m_pPoints[1] == a && edge->m_pPoints[0] == b))
            return edge;
    }
    return nullptr;
}

CPolygon3D* CMesh3D::FindPolygon(CEdge3D* const parts[], int count, int* position, bool* forward) const {
    for (int u = 0; u < parts[0]->GetUserCount(); ++u) {
        auto* polygon = static_cast<CPolygon3D*>(parts[0]->GetUser(u));
        if (polygon->GetSize() != count)
            continue;
        int p = 0;
        while (polygon->m_Edges[static_cast<std::size_t>(p)] != parts[0])
            ++p;
        const auto at = [&](int k) {
            return polygon->m_Edges[static_cast<std::size_t>(((k % count) + count) % count)];
        };
        bool ahead = true, behind = true;
        for (int k = 1; k < count; ++k) {
            ahead = ahead && at(p + k) == parts[k];
            behind = behind && at(p - k) == parts[k];
        }
        if (ahead || behind) {
            *position = p;
            *forward = ahead;
            return polygon;
        }
    }
    return nullptr;
}

CEdge3D* CMesh3D::FindOrAddEdge(CPoint3D* a, CPoint3D* b, bool* forward) {
    if (CEdge3D* edge = FindEdge(a, b)) {
        *forward = edge->m_pPoints[0] == a;
        return edge;
    }
    *forward = true;
    CEdge3D* edge = AddEdge(a, b);
    if (edge) {
        // Room for the faces of the hexahedra around it; SetEnds registered no user of the edge.
        edge->ReserveUsers(16);
    }
    return edge;
}

CPolygon3D* CMesh3D::FindOrAddQuad(CEdge3D* const edges[4], const bool forward[4]) {
    int position;
    bool ahead;
    if (CPolygon3D* quad = FindPolygon(edges, 4, &position, &ahead))
        return quad;
    return AddQuad(edges, forward);
}

CPolyhedron3D* CMesh3D::AddHexahedron(CPoint3D* const points[8]) {
    CEdge3D *bottom[4], *top[4], *vertical[4];
    bool fb[4], ft[4], fv[4];
    for (int k = 0; k < 4; ++k) {
        const int k1 = (k + 1) % 4;
        bottom[k] = FindOrAddEdge(points[k], points[k1], &fb[k]);
        top[k] = FindOrAddEdge(points[k + 4], points[k1 + 4], &ft[k]);
        vertical[k] = FindOrAddEdge(points[k], points[k + 4], &fv[k]);
        if (!bottom[k] || !top[k] || !vertical[k])
            return nullptr;
    }
    CPolygon3D* faces[6];
    faces[0] = FindOrAddQuad(bottom, fb);
    faces[1] = FindOrAddQuad(top, ft);
    for (int k = 0; k < 4; ++k) {
        // The side runs p_k, p_k', p_k'+4, p_k+4.
        const int k1 = (k + 1) % 4;
        CEdge3D* const side[4] = {bottom[k], vertical[k1], top[k], vertical[k]};
        const bool flags[4] = {fb[k], fv[k1], !ft[k], !fv[k]};
        faces[2 + k] = FindOrAddQuad(side, flags);
    }
    for (CPolygon3D* face : faces)
        if (!face)
            return nullptr;
    return AddPolyhedron(faces);
}

bool CMesh3D::MergeCoincidentPoints(CPointTree& tree) {
    for (CPoint3D* p : m_Points) {
        if (p->m_nIndex == -1 || !tree.Contains(p->m_Position))
            continue;
        CPointTree* leaf = tree.FindLeaf(p->m_Position);
        if (!leaf)
            continue;
        for (CPoint3D* q : leaf->GetPoints()) {
            if (q == p || q->m_nIndex == -1)
                continue;
            const M3d d = q->m_Position - p->m_Position;
            if (d.Dot(d) <= 1e-15 && !q->MergeInto(p))
                return false;
        }
    }
    int index = 0;
    for (CIndexedElement* e = m_Points.First(); e;) {
        auto* point = static_cast<CPoint3D*>(e);
        e = e->m_pNext;
        if (point->m_nIndex == -1) {
            m_Points.Unlink(point);
            if (!point->m_bInArray)
                delete point;
        } else {
            point->m_nIndex = index++;
        }
    }
    return true;
}

CPolygon3D* CMesh3D::ChainSegments() {
    // An open chain is closed between its free ends.
    CPoint3D *first = nullptr, *second = nullptr;
    for (CEdge3D* edge : m_Edges) {
        if (edge->m_pPoints[0]->GetUserCount() == 1)
            first = edge->m_pPoints[0];
        if (edge->m_pPoints[1]->GetUserCount() == 1)
            second = edge->m_pPoints[1];
    }
    if (first && second && !AddEdge(first, second))
        return nullptr;
    const int n = m_Edges.GetCount();
    if (n <= 2)
        return nullptr;
    // Walk from the first edge through points used by exactly two edges; the walk must come back
    // to its start after exactly n edges, else the segments are not one closed chain.
    std::vector<CEdge3D*> parts{m_Edges.First()};
    std::vector<bool> forward{true};
    CPoint3D* const start = parts[0]->m_pPoints[0];
    CPoint3D* current = parts[0]->m_pPoints[1];
    for (int i = 1; i < n; ++i) {
        if (current == start || current->GetUserCount() != 2)
            return nullptr;
        CEdge3D* const previous = parts.back();
        auto* next = static_cast<CEdge3D*>(current->GetUser(0) == previous ? current->GetUser(1)
                                                                           : current->GetUser(0));
        if (next == previous)
            return nullptr;
        forward.push_back(next->m_pPoints[0] == current);
        parts.push_back(next);
        current = next->GetOtherEnd(current);
    }
    if (current != start)
        return nullptr;
    auto* polygon = new (std::nothrow) CPolygon3D;
    if (!polygon)
        return nullptr;
    polygon->SetSize(n);
    for (int i = 0; i < n; ++i)
        polygon->SetPart(i, parts[static_cast<std::size_t>(i)], forward[static_cast<std::size_t>(i)]);
    polygon->Update();
    m_Polygons.Append(polygon);
    return polygon;
}

bool CMesh3D::BuildSection(const CMesh3D& source, const CPlane3D& plane, bool withValues) {
    Clear();
    CPointTree tree(2);
    CMesh3D scratch;
    for (CPolyhedron3D* solid : source.m_Polyhedra) {
        const int code = solid->IntersectPlane(plane, scratch);
        m_nInconsistentCuts += scratch.m_nInconsistentCuts;
        if (code == -1 || scratch.m_Points.GetCount() == 0)
            continue;
        tree.SetBox(solid->m_Box);
        tree.Load(scratch.m_Points);
        if (!scratch.MergeCoincidentPoints(tree))
            return false;
        if (withValues)
            solid->InterpolatePointValues(scratch.m_Points);
        CPolygon3D* polygon = scratch.ChainSegments();
        if (!polygon) {
            ++m_nUnclosedChains;
            continue;
        }
        polygon->AddUser(solid);
        m_Points.Splice(scratch.m_Points);
        m_Edges.Splice(scratch.m_Edges);
        m_Polygons.Splice(scratch.m_Polygons);
        m_Box.ExtendBox(scratch.m_Box);
    }
    // Drawing goes on whatever the cut gave; what was left out is reported once, not per face.
    if (m_nInconsistentCuts || m_nUnclosedChains)
        std::fprintf(stderr,
                     "Section: %d face cuts inconsistent with their plane taken as none, %d cuts "
                     "that do not close left out\n",
                     m_nInconsistentCuts, m_nUnclosedChains);
    return true;
}
