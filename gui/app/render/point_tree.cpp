#include "gui/app/render/point_tree.h"

using Math3d::M3d;

namespace {

double& Component(M3d& v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

bool Inside(const Math3d::M3Box& box, const M3d& p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y && p.z >= box.min.z &&
           p.z <= box.max.z;
}

} // namespace

CPointTree::CPointTree(int depth) : m_nDepth(depth) {
    if (depth > 0) {
        m_pChildren[0] = std::make_unique<CPointTree>(depth - 1);
        m_pChildren[1] = std::make_unique<CPointTree>(depth - 1);
    }
}

void CPointTree::SetBox(const Math3d::M3Box& box) {
    m_Box = box;
    if (m_nDepth <= 0)
        return;
    // Split across the longest side.
    const M3d size = box.GetSize();
    int axis;
    if (size.x > size.y)
        axis = size.x > size.z ? 0 : 2;
    else
        axis = size.y > size.z ? 1 : 2;
    M3d mid = box.GetCenter();
    Math3d::M3Box low = box, high = box;
    Component(low.max, axis) = Component(mid, axis);
    Component(high.min, axis) = Component(mid, axis);
    m_pChildren[0]->SetBox(low);
    m_pChildren[1]->SetBox(high);
}

bool CPointTree::Contains(const M3d& p) const {
    return Inside(m_Box, p);
}

CPointTree* CPointTree::FindLeaf(const M3d& p) {
    if (!Contains(p))
        return nullptr;
    if (m_nDepth <= 0)
        return this;
    for (auto& child : m_pChildren)
        if (child->Contains(p))
            return child->FindLeaf(p);
    return nullptr;
}

void CPointTree::Distribute() {
    if (m_nDepth <= 0)
        return;
    for (auto& child : m_pChildren) {
        const M3d grow = child->m_Box.GetSize() * 0.05;
        const Math3d::M3Box reach(child->m_Box.min - grow, child->m_Box.max + grow);
        child->m_Points.clear();
        for (CPoint3D* p : m_Points)
            if (Inside(reach, p->m_Position))
                child->m_Points.push_back(p);
        child->Distribute();
    }
}
