// The elements of the display mesh CMesh3D: points, edges between two points, polygons bounded by
// edges and polyhedra bounded by polygons, all sharing one base that knows the element's users (the
// elements of the next dimension built on it) and its place in the mesh's list. A CPlane3D cuts
// them: the section of the scene's clip plane through the 3D elements is built from these cuts.
#pragma once

#include "gui/math/math3d.h"

#include <vector>

class CMesh3D;

// The plane n . x + d = 0 with unit normal n; the signed value of a point is n . x + d.
struct CPlane3D {
    Math3d::M3d m_Normal;
    double m_dOffset = 0.0;

    double Value(const Math3d::M3d& p) const { return m_Normal.Dot(p) + m_dOffset; }
    // Where the segment a-b meets the plane, a point counting as on it when its squared value is
    // below 1e-25: -1 both ends on one side; 2 both on the plane; 0 a on it (point a); 1 only b on
    // it (point b); 3 a crossing inside the segment (the crossing point).
    int IntersectSegment(const Math3d::M3d& a, const Math3d::M3d& b, Math3d::M3d& point) const;
    // True when the plane meets the sphere around the box through its corners.
    bool CutsBox(const Math3d::M3Box& box) const;
    // The plane through a, b and c, its normal along (b - a) x (c - a).
    void FromPoints(const Math3d::M3d& a, const Math3d::M3d& b, const Math3d::M3d& c);
};

class CIndexedElement {
public:
    CIndexedElement() = default;
    CIndexedElement(const CIndexedElement&) = delete;
    CIndexedElement& operator=(const CIndexedElement&) = delete;
    virtual ~CIndexedElement() = default;

    // Puts newPart where oldPart is among this element's parts, moving this element from the old
    // part's users to the new one's; false (nothing changed) when that cannot be done.
    virtual bool ReplacePart(CIndexedElement* oldPart, CIndexedElement* newPart);

    // Appends the user unless it is listed already.
    bool AddUser(CIndexedElement* user);
    // Removes the user; the list's storage goes with its last user.
    void RemoveUser(CIndexedElement* user);
    // Empties the user list and makes room for n users.
    void ReserveUsers(int n);
    int GetUserCount() const { return static_cast<int>(m_Users.size()); }
    CIndexedElement* GetUser(int i) const { return m_Users[static_cast<std::size_t>(i)]; }
    // Every user of this element uses target instead; then this element's index becomes -1.
    // False when a user cannot make the replacement.
    bool MergeInto(CIndexedElement* target);

    int m_nIndex = 0; // position in the mesh's list after renumbering; -1 merged away
    CIndexedElement* m_pPrevious = nullptr;
    CIndexedElement* m_pNext = nullptr;

protected:
    // This element stops using oldPart and starts using newPart.
    void MoveUse(CIndexedElement* oldPart, CIndexedElement* newPart);

private:
    std::vector<CIndexedElement*> m_Users;
};

class CPoint3D : public CIndexedElement {
public:
    CPoint3D() = default;
    // Copies the position and the attributes; users and links stay.
    CPoint3D& operator=(const CPoint3D& other);

    // The attributes carried along (second vector, values, vector value) become (1 - t) a + t b;
    // the position is not touched.
    void InterpolateAttributes(const CPoint3D& a, const CPoint3D& b, double t);

    Math3d::M3d m_Position;
    Math3d::M3d m_Second;
    double m_dValue = 0.0; // the scene's normalised contour value
    double m_dValue2 = 0.0;
    float m_fValue3 = 0.0f;
    Math3d::M3d m_Vector;

private:
    friend class CMesh3D;
    bool m_bInArray = false; // owned by the mesh's point array rather than by its point list
};

class CEdge3D : public CIndexedElement {
public:
    // Sets both ends, registers the edge as their user, computes direction and box.
    void SetEnds(CPoint3D* a, CPoint3D* b);
    void ComputeDirection() { m_Direction = m_pPoints[1]->m_Position - m_pPoints[0]->m_Position; }
    void ComputeBox() { m_Box.Set(m_pPoints[0]->m_Position, m_pPoints[1]->m_Position); }
    // True when both edges join the same two points; *sameDirection tells whether the same way.
    bool HasSameEnds(const CEdge3D& other, bool* sameDirection) const;
    CPoint3D* GetOtherEnd(const CPoint3D* p) const { return m_pPoints[0] == p ? m_pPoints[1] : m_pPoints[0]; }
    bool ReplacePart(CIndexedElement* oldPart, CIndexedElement* newPart) override;

    CPoint3D* m_pPoints[2] = {nullptr, nullptr};
    Math3d::M3d m_Direction;
    Math3d::M3Box m_Box;
};

class CPolygon3D : public CIndexedElement {
public:
    // The result of IntersectPlane when the edge codes describe no possible cut of a planar
    // polygon (values within rounding of the plane on one edge and not on the next); the polygon
    // is then taken as not cut.
    static constexpr int InconsistentCut = -2;

    // Sizes the edge, flag and edge-plane arrays to n.
    void SetSize(int n);
    int GetSize() const { return static_cast<int>(m_Edges.size()); }
    // Stores edge i with its orientation flag and registers the polygon as the edge's user.
    void SetPart(int i, CEdge3D* edge, bool forward);
    // The first point of edge i when the polygon runs along it, else its second point.
    CPoint3D* GetVertex(int i) const;
    // Twice the area, box, plane, edge planes and centre point from the vertices.
    void Update();
    // The polygon's contact with the plane, its n edges running from vertex i to vertex i + 1:
    // -1 none (or only a vertex); n it lies in the plane; i < n its edge i lies in the plane (a, b
    // its ends); n + 1 it is cut along the segment a - b; InconsistentCut, see above.
    int IntersectPlane(const CPlane3D& plane, Math3d::M3d& a, Math3d::M3d& b) const;
    bool ReplacePart(CIndexedElement* oldPart, CIndexedElement* newPart) override;

    std::vector<CPlane3D> m_EdgePlanes;
    double m_dArea2 = 0.0;
    Math3d::M3Box m_Box;
    CPoint3D m_Centre; // position and attributes are the means of the vertices'
    CPlane3D m_Plane;
    std::vector<CEdge3D*> m_Edges;
    std::vector<unsigned char> m_Flags; // 1: the polygon runs from the edge's first to its second point
};

class CPolyhedron3D : public CIndexedElement {
public:
    void SetSize(int n);
    int GetSize() const { return static_cast<int>(m_Faces.size()); }
    void SetPart(int i, CPolygon3D* face, bool forward);
    void ComputeBox();
    // Adds the polyhedron's contact with the plane to the scratch mesh (emptied first) as segments:
    // -1 no contact (nothing added); the index of a face lying in the plane (its edges added);
    // the face count + 1 when faces are cut or more than one of its edges lies in the plane (the
    // cut segments and those edges added). A face whose cut is inconsistent counts as not cut and
    // is counted in the scratch mesh.
    int IntersectPlane(const CPlane3D& plane, CMesh3D& scratch) const;
    // The distinct edges of all faces, in face order.
    void CollectEdges(std::vector<CEdge3D*>& edges) const;
    // Each point lying on an edge's line takes the attributes interpolated along that edge.
    template <class Points> void InterpolatePointValues(const Points& points) const;
    bool ReplacePart(CIndexedElement* oldPart, CIndexedElement* newPart) override;

    std::vector<CPolygon3D*> m_Faces;
    std::vector<unsigned char> m_Flags;
    Math3d::M3Box m_Box;

private:
    void InterpolatePoint(CPoint3D& x, const std::vector<CEdge3D*>& edges) const;
};

template <class Points> void CPolyhedron3D::InterpolatePointValues(const Points& points) const {
    std::vector<CEdge3D*> edges;
    CollectEdges(edges);
    for (CPoint3D* x : points)
        InterpolatePoint(*x, edges);
}
