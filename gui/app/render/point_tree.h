// CPointTree: a partition of a box into nested halves, split across the longest side at every
// level, for finding coincident points. The leaves' point sets overlap: a child holds the points
// inside its box grown by 5 % of its extent on every side, so points near a split are in both.
#pragma once

#include "gui/app/render/mesh3d_elements.h"
#include "gui/math/math3d.h"

#include <memory>
#include <vector>

class CPointTree {
public:
    // A tree of that many levels below this node (depth 2: two children, four leaves).
    explicit CPointTree(int depth);

    // The node's box; the children get its halves, recursively.
    void SetBox(const Math3d::M3Box& box);
    // This node holds every point of the range, numbered in order; the children receive theirs.
    template <class Points> void Load(const Points& points);
    // The leaf whose box contains p (child 0 before child 1 at every level); null outside.
    CPointTree* FindLeaf(const Math3d::M3d& p);
    bool Contains(const Math3d::M3d& p) const;
    const std::vector<CPoint3D*>& GetPoints() const { return m_Points; }

private:
    void Distribute();

    int m_nDepth;
    std::unique_ptr<CPointTree> m_pChildren[2];
    Math3d::M3Box m_Box;
    std::vector<CPoint3D*> m_Points;
};

template <class Points> void CPointTree::Load(const Points& points) {
    m_Points.clear();
    int index = 0;
    for (CPoint3D* p : points) {
        p->m_nIndex = index++;
        m_Points.push_back(p);
    }
    Distribute();
}
