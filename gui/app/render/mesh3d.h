// CMesh3D: the scene's small boundary-representation mesh. Hexahedra share their faces and edges
// with their neighbours (found through the user lists of the parts, never by searching the whole
// mesh), and BuildSection cuts a mesh of hexahedra by a plane into one polygon a cut hexahedron,
// whose points carry the values interpolated along the cut edges.
#pragma once

#include "gui/app/render/mesh3d_elements.h"

#include <memory>

class CPointTree;

// A doubly linked list through the elements' own links, appended at its end.
template <class T> class CElementList {
public:
    class iterator {
    public:
        explicit iterator(CIndexedElement* e) : m_p(e) {}
        T* operator*() const { return static_cast<T*>(m_p); }
        iterator& operator++() {
            m_p = m_p->m_pNext;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        CIndexedElement* m_p;
    };

    iterator begin() const { return iterator(m_pFirst); }
    iterator end() const { return iterator(nullptr); }
    T* First() const { return static_cast<T*>(m_pFirst); }
    T* Last() const { return static_cast<T*>(m_pLast); }
    int GetCount() const { return m_nCount; }

    void Append(T* e) {
        e->m_pPrevious = m_pLast;
        e->m_pNext = nullptr;
        (m_pLast ? m_pLast->m_pNext : m_pFirst) = e;
        m_pLast = e;
        ++m_nCount;
    }
    void Unlink(T* e) {
        (e->m_pPrevious ? e->m_pPrevious->m_pNext : m_pFirst) = e->m_pNext;
        (e->m_pNext ? e->m_pNext->m_pPrevious : m_pLast) = e->m_pPrevious;
        e->m_pPrevious = e->m_pNext = nullptr;
        --m_nCount;
    }
    // Moves every element of other to the end of this list.
    void Splice(CElementList& other) {
        if (!other.m_pFirst)
            return;
        other.m_pFirst->m_pPrevious = m_pLast;
        (m_pLast ? m_pLast->m_pNext : m_pFirst) = other.m_pFirst;
        m_pLast = other.m_pLast;
        m_nCount += other.m_nCount;
        other.Forget();
    }
    // Empties the list without touching the elements.
    void Forget() {
        m_pFirst = m_pLast = nullptr;
        m_nCount = 0;
    }

private:
    CIndexedElement* m_pFirst = nullptr;
    CIndexedElement* m_pLast = nullptr;
    int m_nCount = 0;
};

class CMesh3D {
public:
    CMesh3D();
    virtual ~CMesh3D();
    CMesh3D(const CMesh3D&) = delete;
    CMesh3D& operator=(const CMesh3D&) = delete;

    // Deletes every element, empties the lists and the point array and resets the box.
    virtual void Clear();

    // n newly made points in the point array, the old ones copied over when keep is set; the old
    // array's points leave the point list. LinkPointArray appends the array's points to the list.
    void SetPointArraySize(int n, bool keep);
    void LinkPointArray();
    CPoint3D& GetArrayPoint(int i) { return m_pPointArray[i]; }

    // The adding operations return the new element, or null when it cannot be allocated.
    CPoint3D* AddPoint(const Math3d::M3d& position);
    CEdge3D* AddEdge(CPoint3D* a, CPoint3D* b);
    // Two new points and the edge from the first to the second.
    CEdge3D* AddSegment(const Math3d::M3d& a, const Math3d::M3d& b);
    CPolygon3D* AddQuad(CEdge3D* const edges[4], const bool forward[4]);
    CPolyhedron3D* AddPolyhedron(CPolygon3D* const faces[6]);
    // The hexahedron of p0..p3 (one face in cyclic order) and p4..p7 (the opposite face, p4 above
    // p0), reusing the edges and faces that the mesh already has between these points.
    CPolyhedron3D* AddHexahedron(CPoint3D* const points[8]);

    // The edge between a and b in either direction, or null.
    CEdge3D* FindEdge(const CPoint3D* a, const CPoint3D* b) const;
    // The polygon of exactly count parts in which parts[0] is followed cyclically by parts[1],
    // parts[2] ... forwards or backwards; *position gets the place of parts[0], *forward the
    // direction. Null when there is none.
    CPolygon3D* FindPolygon(CEdge3D* const parts[], int count, int* position, bool* forward) const;

    // Merges the points lying within 1e-15 (squared) of each other in a leaf of the tree, which
    // holds this mesh's points; then deletes the merged points and renumbers the rest from 0.
    bool MergeCoincidentPoints(CPointTree& tree);
    // Replaces this mesh by the section of the source's polyhedra by the plane: a polygon a cut
    // polyhedron, its vertices carrying the source's values when withValues is set. A cut whose
    // segments do not form one closed chain gives no polygon.
    bool BuildSection(const CMesh3D& source, const CPlane3D& plane, bool withValues);

    Math3d::M3Box m_Box;
    CElementList<CPoint3D> m_Points;
    CElementList<CEdge3D> m_Edges;
    CElementList<CPolygon3D> m_Polygons;
    CElementList<CPolyhedron3D> m_Polyhedra;
    // Faces whose cut by a plane was inconsistent and counted as none (see CPolygon3D).
    int m_nInconsistentCuts = 0;
    // Cut polyhedra whose segments did not close into one chain, during the last BuildSection.
    int m_nUnclosedChains = 0;

private:
    void ResetBox();
    // The edge a-b, found or made (with room for 16 users); *forward is true when it runs from a.
    CEdge3D* FindOrAddEdge(CPoint3D* a, CPoint3D* b, bool* forward);
    CPolygon3D* FindOrAddQuad(CEdge3D* const edges[4], const bool forward[4]);
    // Closes the chain of this (scratch) mesh's segments and walks it into one polygon; null
    // (nothing added) when the segments are not one closed chain.
    CPolygon3D* ChainSegments();
    template <class T> void DeleteList(CElementList<T>& list);

    std::unique_ptr<CPoint3D[]> m_pPointArray;
    int m_nPointArraySize = 0;
};
