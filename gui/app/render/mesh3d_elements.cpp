#include "gui/app/render/mesh3d_elements.h"

#include "gui/app/render/mesh3d.h"

#include <algorithm>

using Math3d::M3d;

// ---- CPlane3D

int CPlane3D::IntersectSegment(const M3d& a, const M3d& b, M3d& point) const {
    const double da = Value(a);
    const double db = Value(b);
    if (da * db > 0)
        return -1;
    const bool aOn = da * da < 1e-25;
    const bool bOn = db * db < 1e-25;
    if (aOn) {
        if (bOn)
            return 2;
        point = a;
        return 0;
    }
    if (bOn) {
        point = b;
        return 1;
    }
    point = a + (b - a) * (da / (da - db));
    return 3;
}

bool CPlane3D::CutsBox(const Math3d::M3Box& box) const {
    const double v = Value(box.GetCenter());
    const M3d half = box.GetSize() * 0.5;
    return v * v <= half.Dot(half);
}

void CPlane3D::FromPoints(const M3d& a, const M3d& b, const M3d& c) {
    m_Normal.Cross(b - a, c - a).Normalize();
    m_dOffset = -m_Normal.Dot(a);
}

// ---- CIndexedElement

bool CIndexedElement::ReplacePart(CIndexedElement*, CIndexedElement*) {
    return false;
}

bool CIndexedElement::AddUser(CIndexedElement* user) {
    if (std::find(m_Users.begin(), m_Users.end(), user) == m_Users.end())
        m_Users.push_back(user);
    return true;
}

void CIndexedElement::RemoveUser(CIndexedElement* user) {
    const auto it = std::find(m_Users.begin(), m_Users.end(), user);
    if (it == m_Users.end())
        return;
    m_Users.erase(it);
    if (m_Users.empty())
        std::vector<CIndexedElement*>().swap(m_Users);
}

void CIndexedElement::ReserveUsers(int n) {
    m_Users.clear();
    m_Users.reserve(static_cast<std::size_t>(std::max(n, 0)));
}

bool CIndexedElement::MergeInto(CIndexedElement* target) {
    if (target == this)
        return true;
    while (!m_Users.empty()) {
        // A successful replacement removes the user from this element's list.
        if (!m_Users.back()->ReplacePart(this, target))
            return false;
    }
    m_nIndex = -1;
    return true;
}

void CIndexedElement::MoveUse(CIndexedElement* oldPart, CIndexedElement* newPart) {
    oldPart->RemoveUser(this);
    newPart->AddUser(this);
}

// ---- CPoint3D

CPoint3D& CPoint3D::operator=(const CPoint3D& other) {
    if (this != &other) {
        m_Position = other.m_Position;
        m_Second = other.m_Second;
        m_dValue = other.m_dValue;
        m_dValue2 = other.m_dValue2;
        m_fValue3 = other.m_fValue3;
        m_Vector = other.m_Vector;
    }
    return *this;
}

void CPoint3D::InterpolateAttributes(const CPoint3D& a, const CPoint3D& b, double t) {
    const double s = 1.0 - t;
    m_Second = a.m_Second * s + b.m_Second * t;
    m_dValue = s * a.m_dValue + t * b.m_dValue;
    m_dValue2 = s * a.m_dValue2 + t * b.m_dValue2;
    m_fValue3 = static_cast<float>(s * a.m_fValue3 + t * b.m_fValue3);
    m_Vector = a.m_Vector * s + b.m_Vector * t;
}

// ---- CEdge3D

void CEdge3D::SetEnds(CPoint3D* a, CPoint3D* b) {
    m_pPoints[0] = a;
    m_pPoints[1] = b;
    a->AddUser(this);
    b->AddUser(this);
    ComputeDirection();
    ComputeBox();
}

bool CEdge3D::HasSameEnds(const CEdge3D& other, bool* sameDirection) const {
    if (m_pPoints[0] == other.m_pPoints[0] && m_pPoints[1] == other.m_pPoints[1]) {
        *sameDirection = true;
        return true;
    }
    if (m_pPoints[0] == other.m_pPoints[1] && m_pPoints[1] == other.m_pPoints[0]) {
        *sameDirection = false;
        return true;
    }
    return false;
}

bool CEdge3D::ReplacePart(CIndexedElement* oldPart, CIndexedElement* newPart) {
    int end;
    if (m_pPoints[0] == oldPart)
        end = 0;
    else if (m_pPoints[1] == oldPart)
        end = 1;
    else
        return false;
    MoveUse(oldPart, newPart);
    m_pPoints[end] = static_cast<CPoint3D*>(newPart);
    ComputeDirection();
    ComputeBox();
    return true;
}

// ---- CPolygon3D

void CPolygon3D::SetSize(int n) {
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    m_Edges.assign(size, nullptr);
    m_Flags.assign(size, 1);
    m_EdgePlanes.assign(size, CPlane3D());
}

void CPolygon3D::SetPart(int i, CEdge3D* edge, bool forward) {
    m_Edges[static_cast<std::size_t>(i)] = edge;
    m_Flags[static_cast<std::size_t>(i)] = forward ? 1 : 0;
    edge->AddUser(this);
}

CPoint3D* CPolygon3D::GetVertex(int i) const {
    const CEdge3D* edge = m_Edges[static_cast<std::size_t>(i)];
    return m_Flags[static_cast<std::size_t>(i)] ? edge->m_pPoints[0] : edge->m_pPoints[1];
}

void CPolygon3D::Update() {
    const int m = GetSize();
    if (m == 0)
        return;
    const M3d q0 = GetVertex(0)->m_Position;
    m_dArea2 = 0.0;
    for (int i = 1; i + 1 < m; ++i)
        m_dArea2 += Math3d::Cross(GetVertex(i + 1)->m_Position - q0, GetVertex(i)->m_Position - q0).Length();
    m_Box = m_Edges[0]->m_Box;
    for (const CEdge3D* edge : m_Edges)
        m_Box.ExtendBox(edge->m_Box);
    if (m >= 3)
        m_Plane.FromPoints(q0, GetVertex(1)->m_Position, GetVertex(2)->m_Position);
    for (int i = 0; i < m; ++i) {
        const CEdge3D* edge = m_Edges[static_cast<std::size_t>(i)];
        M3d t = edge->m_Direction;
        if (!m_Flags[static_cast<std::size_t>(i)])
            t = -t;
        CPlane3D& plane = m_EdgePlanes[static_cast<std::size_t>(i)];
        plane.m_Normal.Cross(t, m_Plane.m_Normal).Normalize();
        plane.m_dOffset = -plane.m_Normal.Dot(edge->m_pPoints[0]->m_Position);
    }
    // The centre: the mean of the vertices' positions and attributes.
    M3d position, second, vector;
    double value = 0.0, value2 = 0.0, value3 = 0.0;
    for (int i = 0; i < m; ++i) {
        const CPoint3D& v = *GetVertex(i);
        position += v.m_Position;
        second += v.m_Second;
        vector += v.m_Vector;
        value += v.m_dValue;
        value2 += v.m_dValue2;
        value3 += v.m_fValue3;
    }
    const double r = 1.0 / m;
    m_Centre.m_Position = position * r;
    m_Centre.m_Second = second * r;
    m_Centre.m_Vector = vector * r;
    m_Centre.m_dValue = value * r;
    m_Centre.m_dValue2 = value2 * r;
    m_Centre.m_fValue3 = static_cast<float>(value3 * r);
}

int CPolygon3D::IntersectPlane(const CPlane3D& plane, M3d& a, M3d& b) const {
    if (!plane.CutsBox(m_Box))
        return -1;
    const int n = GetSize();
    std::vector<int> codes(static_cast<std::size_t>(n));
    std::vector<M3d> points(static_cast<std::size_t>(n));
    int inPlane = 0, firstInPlane = -1, firstCrossing = -1, zeros = 0, ones = 0, zeroEdge = -1, oneEdge = -1;
    bool contact = false;
    for (int i = 0; i < n; ++i) {
        const int code = plane.IntersectSegment(GetVertex(i)->m_Position, GetVertex((i + 1) % n)->m_Position,
                                                points[static_cast<std::size_t>(i)]);
        codes[static_cast<std::size_t>(i)] = code;
        contact = contact || code != -1;
        if (code == 2 && inPlane++ == 0)
            firstInPlane = i;
        if (code == 3 && firstCrossing < 0)
            firstCrossing = i;
        if (code == 0) {
            ++zeros;
            zeroEdge = i;
        }
        if (code == 1) {
            ++ones;
            oneEdge = i;
        }
    }
    if (!contact)
        return -1;
    if (inPlane >= 2)
        return n;
    if (inPlane == 1) {
        a = GetVertex(firstInPlane)->m_Position;
        b = GetVertex((firstInPlane + 1) % n)->m_Position;
        return firstInPlane;
    }
    if (firstCrossing >= 0) {
        a = points[static_cast<std::size_t>(firstCrossing)];
        for (int j = 0; j < n; ++j) {
            if (j != firstCrossing && codes[static_cast<std::size_t>(j)] != -1) {
                b = points[static_cast<std::size_t>(j)];
                return n + 1;
            }
        }
        return InconsistentCut;
    }
    if (zeros == 1 && ones == 1) {
        // A 0-edge right after the 1-edge starts where that one ends: the polygon only touches
        // the plane at that vertex.
        if (zeroEdge == (oneEdge + 1) % n)
            return -1;
        a = points[static_cast<std::size_t>(zeroEdge)];
        b = points[static_cast<std::size_t>(oneEdge)];
        return n + 1;
    }
    if (zeros + ones < 2)
        return InconsistentCut;
    // A diagonal between two vertices on the plane. The edges into and out of one vertex both name
    // it, so the second end is the first point that differs from the first.
    int found = 0;
    for (int i = 0; i < n && found < 2; ++i) {
        const M3d& p = points[static_cast<std::size_t>(i)];
        if (codes[static_cast<std::size_t>(i)] < 0 || (found == 1 && p == a))
            continue;
        (found++ == 0 ? a : b) = p;
    }
    return found == 2 ? n + 1 : -1;
}

bool CPolygon3D::ReplacePart(CIndexedElement* oldPart, CIndexedElement* newPart) {
    const auto it = std::find(m_Edges.begin(), m_Edges.end(), oldPart);
    if (it == m_Edges.end())
        return false;
    auto* newEdge = static_cast<CEdge3D*>(newPart);
    bool same = true;
    if (!static_cast<CEdge3D*>(oldPart)->HasSameEnds(*newEdge, &same))
        return false;
    MoveUse(oldPart, newPart);
    const auto i = static_cast<std::size_t>(it - m_Edges.begin());
    m_Edges[i] = newEdge;
    if (!same)
        m_Flags[i] = m_Flags[i] ? 0 : 1;
    return true;
}

// ---- CPolyhedron3D

void CPolyhedron3D::SetSize(int n) {
    const auto size = static_cast<std::size_t>(std::max(n, 0));
    m_Faces.assign(size, nullptr);
    m_Flags.assign(size, 1);
}

void CPolyhedron3D::SetPart(int i, CPolygon3D* face, bool forward) {
    m_Faces[static_cast<std::size_t>(i)] = face;
    m_Flags[static_cast<std::size_t>(i)] = forward ? 1 : 0;
    face->AddUser(this);
}

void CPolyhedron3D::ComputeBox() {
    if (m_Faces.empty())
        return;
    m_Box = m_Faces[0]->m_Box;
    for (const CPolygon3D* face : m_Faces)
        m_Box.ExtendBox(face->m_Box);
}

int CPolyhedron3D::IntersectPlane(const CPlane3D& plane, CMesh3D& scratch) const {
    scratch.Clear();
    if (!plane.CutsBox(m_Box))
        return -1;
    std::vector<CEdge3D*> inPlane;
    std::vector<std::pair<M3d, M3d>> cuts;
    bool contact = false;
    for (std::size_t f = 0; f < m_Faces.size(); ++f) {
        const CPolygon3D& face = *m_Faces[f];
        const int n = face.GetSize();
        M3d a, b;
        const int code = face.IntersectPlane(plane, a, b);
        if (code == CPolygon3D::InconsistentCut)
            ++scratch.m_nInconsistentCuts;
        if (code < 0)
            continue;
        contact = true;
        if (code == n) {
            for (const CEdge3D* edge : face.m_Edges)
                scratch.AddSegment(edge->m_pPoints[0]->m_Position, edge->m_pPoints[1]->m_Position);
            return static_cast<int>(f);
        }
        if (code < n) {
            CEdge3D* edge = face.m_Edges[static_cast<std::size_t>(code)];
            if (std::find(inPlane.begin(), inPlane.end(), edge) == inPlane.end())
                inPlane.push_back(edge);
        } else {
            cuts.emplace_back(a, b);
        }
    }
    // Touching along a single edge is no section.
    if (!contact || (cuts.empty() && inPlane.size() == 1))
        return -1;
    for (const auto& [a, b] : cuts)
        scratch.AddSegment(a, b);
    for (const CEdge3D* edge : inPlane)
        scratch.AddSegment(edge->m_pPoints[0]->m_Position, edge->m_pPoints[1]->m_Position);
    return GetSize() + 1;
}

void CPolyhedron3D::CollectEdges(std::vector<CEdge3D*>& edges) const {
    edges.clear();
    for (const CPolygon3D* face : m_Faces)
        for (CEdge3D* edge : face->m_Edges)
            if (std::find(edges.begin(), edges.end(), edge) == edges.end())
                edges.push_back(edge);
}

void CPolyhedron3D::InterpolatePoint(CPoint3D& x, const std::vector<CEdge3D*>& edges) const {
    for (const CEdge3D* edge : edges) {
        const CPoint3D& a = *edge->m_pPoints[0];
        const CPoint3D& b = *edge->m_pPoints[1];
        const M3d d = b.m_Position - a.m_Position;
        const double length = d.Length();
        const M3d toX = x.m_Position - a.m_Position;
        if (length < 1e-8) {
            // A collapsed edge gives no line: a point at it takes the mean of its ends.
            if (toX.Dot(toX) < 1e-14)
                x.InterpolateAttributes(a, b, 0.5);
            continue;
        }
        const M3d u = d * (1.0 / length);
        const M3d w = toX * (1.0 / length);
        const M3d c = Math3d::Cross(u, w);
        if (c.Dot(c) < 1e-10) {
            x.InterpolateAttributes(a, b, u.Dot(w));
            return;
        }
    }
}

bool CPolyhedron3D::ReplacePart(CIndexedElement* oldPart, CIndexedElement* newPart) {
    const auto it = std::find(m_Faces.begin(), m_Faces.end(), oldPart);
    if (it == m_Faces.end())
        return false;
    auto* newFace = static_cast<CPolygon3D*>(newPart);
    MoveUse(oldPart, newPart);
    const auto i = static_cast<std::size_t>(it - m_Faces.begin());
    if (static_cast<CPolygon3D*>(oldPart)->m_Plane.m_Normal.Dot(newFace->m_Plane.m_Normal) < 0)
        m_Flags[i] = m_Flags[i] ? 0 : 1;
    m_Faces[i] = newFace;
    return true;
}
