#include "gui/model/mesh_entities.h"

#include "gui/analysis/data_block.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CMeshEntity, CObject)
IMPLEMENT_SERIAL(CMeshNode, CMeshEntity, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CMeshEdge, CMeshEntity, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CMeshFace, CMeshEntity, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_DYNAMIC(CMeshElem, CMeshEntity)
IMPLEMENT_SERIAL(CMeshElem1D, CMeshElem, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CMeshElem2D, CMeshElem, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CMeshElem3D, CMeshElem, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CMeshRigidBody, CMeshElem, VERSIONABLE_SCHEMA | 0)

namespace {

// A reference count given by a caller: outside 0..max it would address beyond the entity's arrays.
int CheckedCount(int count, int max, const char* what) {
    if (count < 0 || count > max)
        AfxThrowInvalidArgException(what);
    return count;
}

// A reference count read from a file: outside 0..max the file is damaged.
int ReadCount(CArchive& ar, int max, const char* what) {
    int count;
    ar >> count;
    if (count < 0 || count > max)
        AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName, what);
    return count;
}

// (id, flag) pairs of faces and 2D and 3D elements: the count, then the pairs.
void SerializePairs(CArchive& ar, int& count, int* ids, int* flags, int max, const char* what) {
    if (ar.IsStoring()) {
        ar << count;
        for (int k = 0; k < count; ++k)
            ar << ids[k] << flags[k];
        return;
    }
    count = ReadCount(ar, max, what);
    std::fill(ids, ids + max, 0);
    std::fill(flags, flags + max, 0);
    for (int k = 0; k < count; ++k)
        ar >> ids[k] >> flags[k];
}

// Copies the first count references and clears the rest, so no stale reference survives a copy.
void CopyRefs(int* to, const int* from, int count, int max) {
    std::copy(from, from + count, to);
    std::fill(to + count, to + max, 0);
}

} // namespace

// ---- CMeshEntity

CMeshEntity::~CMeshEntity() {
    delete m_pData;
}

CMeshEntity& CMeshEntity::operator=(const CMeshEntity& other) {
    if (this == &other)
        return *this;
    m_nID = other.m_nID;
    m_nType = other.m_nType;
    m_nLayer = other.m_nLayer;
    m_nColor = other.m_nColor;
    m_nMark = other.m_nMark;
    m_nSelected = other.m_nSelected;
    m_Owners = other.m_Owners;
    m_Users = other.m_Users;
    SetData(other.m_pData);
    return *this;
}

void CMeshEntity::SetData(const CObject* source) {
    if (source == m_pData)
        return;
    delete m_pData;
    m_pData = nullptr;
    m_pData = CloneAttached(source);
}

void CMeshEntity::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nID << m_nType << m_nLayer << m_nColor;
    } else {
        int type;
        ar >> m_nID >> type >> m_nLayer >> m_nColor;
    }
    m_Users.Serialize(ar);
    m_Owners.Serialize(ar);
}

CString CMeshEntity::FormatName(const char* word) const {
    CString name;
    name.Format("%s_%d", word, m_nID);
    return name;
}

// ---- CMeshNode

CMeshNode& CMeshNode::operator=(const CMeshNode& other) {
    if (this != &other) {
        CMeshEntity::operator=(other);
        m_Position = other.m_Position;
        m_cFlag = other.m_cFlag;
        std::copy(other.m_nDofCodes, other.m_nDofCodes + DofCount, m_nDofCodes);
    }
    return *this;
}

void CMeshNode::Serialize(CArchive& ar) {
    CMeshEntity::Serialize(ar);
    m_Position.Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_cFlag;
        for (int code : m_nDofCodes)
            ar << code;
    } else {
        ar >> m_cFlag;
        for (int& code : m_nDofCodes)
            ar >> code;
    }
}

void CMeshNode::SetDofCodes(const int codes[DofCount], int merge) {
    for (int k = 0; k < DofCount; ++k)
        m_nDofCodes[k] = merge ? (m_nDofCodes[k] | codes[k]) : codes[k];
}

void CMeshNode::MergeUsers(const CMeshNode& other) {
    if (&other == this)
        return;
    for (const SelItem& item : other.m_Users.m_Items)
        if (!m_Users.Contains(item))
            m_Users.Add(item);
}

// ---- CMeshEdge

CMeshEdge::CMeshEdge(int id, int layer, int colour, const int nodes[], int count)
    : CMeshEntity(id, SEL_EDGE, layer, colour) {
    m_nNodeCount = CheckedCount(count, MaxNodes, "edge node count outside 0..3");
    std::copy(nodes, nodes + m_nNodeCount, m_nNodes);
}

CMeshEdge& CMeshEdge::operator=(const CMeshEdge& other) {
    if (this != &other) {
        CMeshEntity::operator=(other);
        m_nNodeCount = other.m_nNodeCount;
        CopyRefs(m_nNodes, other.m_nNodes, m_nNodeCount, MaxNodes);
    }
    return *this;
}

void CMeshEdge::Serialize(CArchive& ar) {
    CMeshEntity::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nNodeCount;
        for (int k = 0; k < m_nNodeCount; ++k)
            ar << m_nNodes[k];
        return;
    }
    m_nNodeCount = ReadCount(ar, MaxNodes, "edge node count outside 0..3");
    std::fill(m_nNodes, m_nNodes + MaxNodes, 0);
    for (int k = 0; k < m_nNodeCount; ++k)
        ar >> m_nNodes[k];
}

void CMeshEdge::GetSubEntities(CSelection& out) const {
    out.RemoveAll();
    for (int k = 0; k < m_nNodeCount; ++k)
        out.Add(SelItem(SEL_NODE, m_nNodes[k]));
}

int CMeshEdge::IsSame(const CMeshEdge& other, int* sameDirection) const {
    if (m_nNodes[0] == other.m_nNodes[0] && m_nNodes[1] == other.m_nNodes[1]) {
        *sameDirection = 1;
        return 1;
    }
    if (m_nNodes[0] == other.m_nNodes[1] && m_nNodes[1] == other.m_nNodes[0]) {
        *sameDirection = 0;
        return 1;
    }
    return 0;
}

// ---- CMeshFace

CMeshFace::CMeshFace(int id, int layer, int colour, const int edges[], const int flags[], int count,
                     int further)
    : CMeshEntity(id, SEL_FACE, layer, colour), m_nFurther(further) {
    m_nEdgeCount = CheckedCount(count, MaxEdges, "face edge count outside 0..4");
    std::copy(edges, edges + m_nEdgeCount, m_nEdges);
    std::copy(flags, flags + m_nEdgeCount, m_nFlags);
}

CMeshFace& CMeshFace::operator=(const CMeshFace& other) {
    if (this != &other) {
        CMeshEntity::operator=(other);
        m_nEdgeCount = other.m_nEdgeCount;
        CopyRefs(m_nEdges, other.m_nEdges, m_nEdgeCount, MaxEdges);
        CopyRefs(m_nFlags, other.m_nFlags, m_nEdgeCount, MaxEdges);
        m_nFurther = other.m_nFurther;
    }
    return *this;
}

void CMeshFace::Serialize(CArchive& ar) {
    CMeshEntity::Serialize(ar);
    SerializePairs(ar, m_nEdgeCount, m_nEdges, m_nFlags, MaxEdges, "face edge count outside 0..4");
    if (ar.IsStoring())
        ar << m_nFurther;
    else
        ar >> m_nFurther;
}

void CMeshFace::GetSubEntities(CSelection& out) const {
    out.RemoveAll();
    for (int k = 0; k < m_nEdgeCount; ++k)
        out.Add(SelItem(SEL_EDGE, m_nEdges[k]));
}

int CMeshFace::FindEdge(int edgeId) const {
    for (int k = 0; k < m_nEdgeCount; ++k)
        if (m_nEdges[k] == edgeId)
            return k;
    return 0;
}

int CMeshFace::IsSame(const CMeshFace& other, int position, int* sameDirection) const {
    const int next = ((position + 1) % 4 + 4) % 4;
    const int previous = ((position - 1) % 4 + 4) % 4;
    if (m_nEdges[1] == other.m_nEdges[next]) {
        *sameDirection = 1;
        return 1;
    }
    if (m_nEdges[1] == other.m_nEdges[previous]) {
        *sameDirection = 0;
        return 1;
    }
    return 0;
}

// ---- CMeshElem

CMeshElem& CMeshElem::operator=(const CMeshElem& other) {
    if (this != &other) {
        CMeshEntity::operator=(other);
        m_nShape = other.m_nShape;
        m_nProperty = other.m_nProperty;
        m_nThird = other.m_nThird;
        m_dValues[0] = other.m_dValues[0];
        m_dValues[1] = other.m_dValues[1];
    }
    return *this;
}

void CMeshElem::Serialize(CArchive& ar) {
    CMeshEntity::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nShape << m_nProperty << m_nThird;
    else
        ar >> m_nShape >> m_nProperty >> m_nThird;
}

// ---- CMeshElem1D

CMeshElem1D::CMeshElem1D(int id, int layer, int colour, const int nodes[], int count, int shape, int property,
                         const Math3d::M3d& vector)
    : CMeshElem(id, SEL_ELEM1D, layer, colour, shape, property), m_Vector(vector) {
    m_nNodeCount = CheckedCount(count, MaxNodes, "1D element node count outside 0..3");
    std::copy(nodes, nodes + m_nNodeCount, m_nNodes);
}

CMeshElem1D& CMeshElem1D::operator=(const CMeshElem1D& other) {
    if (this != &other) {
        CMeshElem::operator=(other);
        m_nNodeCount = other.m_nNodeCount;
        CopyRefs(m_nNodes, other.m_nNodes, m_nNodeCount, MaxNodes);
        m_Vector = other.m_Vector;
    }
    return *this;
}

void CMeshElem1D::Serialize(CArchive& ar) {
    CMeshElem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_nNodeCount;
        for (int k = 0; k < m_nNodeCount; ++k)
            ar << m_nNodes[k];
    } else {
        m_nNodeCount = ReadCount(ar, MaxNodes, "1D element node count outside 0..3");
        std::fill(m_nNodes, m_nNodes + MaxNodes, 0);
        for (int k = 0; k < m_nNodeCount; ++k)
            ar >> m_nNodes[k];
    }
    m_Vector.Serialize(ar);
}

void CMeshElem1D::GetSubEntities(CSelection& out) const {
    out.RemoveAll();
    for (int k = 0; k < m_nNodeCount; ++k)
        out.Add(SelItem(SEL_NODE, m_nNodes[k]));
}

void CMeshElem1D::ShapeFunctions(double x, double N[2]) {
    N[0] = (1.0 - x) / 2.0;
    N[1] = (1.0 + x) / 2.0;
}

// ---- CMeshElem2D

CMeshElem2D::CMeshElem2D(int id, int layer, int colour, const int edges[], const int flags[], int count,
                         int shape, int property, int extraNode)
    : CMeshElem(id, SEL_ELEM2D, layer, colour, shape, property), m_nExtraNode(extraNode) {
    m_nEdgeCount = CheckedCount(count, MaxEdges, "2D element edge count outside 0..4");
    std::copy(edges, edges + m_nEdgeCount, m_nEdges);
    std::copy(flags, flags + m_nEdgeCount, m_nFlags);
}

CMeshElem2D& CMeshElem2D::operator=(const CMeshElem2D& other) {
    if (this != &other) {
        CMeshElem::operator=(other);
        m_nEdgeCount = other.m_nEdgeCount;
        CopyRefs(m_nEdges, other.m_nEdges, m_nEdgeCount, MaxEdges);
        CopyRefs(m_nFlags, other.m_nFlags, m_nEdgeCount, MaxEdges);
        m_nExtraNode = other.m_nExtraNode;
    }
    return *this;
}

void CMeshElem2D::Serialize(CArchive& ar) {
    CMeshElem::Serialize(ar);
    SerializePairs(ar, m_nEdgeCount, m_nEdges, m_nFlags, MaxEdges, "2D element edge count outside 0..4");
    if (ar.IsStoring())
        ar << m_nExtraNode;
    else
        ar >> m_nExtraNode;
}

void CMeshElem2D::GetSubEntities(CSelection& out) const {
    out.RemoveAll();
    for (int k = 0; k < m_nEdgeCount; ++k)
        out.Add(SelItem(SEL_EDGE, m_nEdges[k]));
}

void CMeshElem2D::ShapeFunctions(double a, double b, double N[4]) {
    N[0] = (1.0 - a) * (1.0 - b) / 4.0;
    N[1] = (1.0 + a) * (1.0 - b) / 4.0;
    N[2] = (1.0 + a) * (1.0 + b) / 4.0;
    N[3] = (1.0 - a) * (1.0 + b) / 4.0;
}

// ---- CMeshElem3D

CMeshElem3D::CMeshElem3D(int id, int layer, int colour, const int faces[], const int flags[], int count,
                         int shape, int property, int extraNode)
    : CMeshElem(id, SEL_ELEM3D, layer, colour, shape, property), m_nExtraNode(extraNode) {
    m_nFaceCount = CheckedCount(count, MaxFaces, "3D element face count outside 0..8");
    std::copy(faces, faces + m_nFaceCount, m_nFaces);
    std::copy(flags, flags + m_nFaceCount, m_nFlags);
}

CMeshElem3D& CMeshElem3D::operator=(const CMeshElem3D& other) {
    if (this != &other) {
        CMeshElem::operator=(other);
        m_nFaceCount = other.m_nFaceCount;
        CopyRefs(m_nFaces, other.m_nFaces, m_nFaceCount, MaxFaces);
        CopyRefs(m_nFlags, other.m_nFlags, m_nFaceCount, MaxFaces);
        m_nExtraNode = other.m_nExtraNode;
    }
    return *this;
}

void CMeshElem3D::Serialize(CArchive& ar) {
    CMeshElem::Serialize(ar);
    SerializePairs(ar, m_nFaceCount, m_nFaces, m_nFlags, MaxFaces, "3D element face count outside 0..8");
    if (ar.IsStoring())
        ar << m_nExtraNode;
    else
        ar >> m_nExtraNode;
}

void CMeshElem3D::GetSubEntities(CSelection& out) const {
    out.RemoveAll();
    for (int k = 0; k < m_nFaceCount; ++k)
        out.Add(SelItem(SEL_FACE, m_nFaces[k]));
}

void CMeshElem3D::ShapeFunctions(double a, double b, double c, double N[8]) {
    const double plane[4] = {(1.0 - a) * (1.0 - b), (1.0 + a) * (1.0 - b), (1.0 + a) * (1.0 + b),
                             (1.0 - a) * (1.0 + b)};
    for (int k = 0; k < 4; ++k) {
        N[k] = plane[k] * (1.0 - c) / 8.0;
        N[k + 4] = plane[k] * (1.0 + c) / 8.0;
    }
}

// ---- CMeshRigidBody

CMeshRigidBody& CMeshRigidBody::operator=(const CMeshRigidBody& other) {
    if (this != &other) {
        CMeshElem::operator=(other);
        m_nMaster = other.m_nMaster;
        m_Slaves.Copy(other.m_Slaves);
    }
    return *this;
}

void CMeshRigidBody::Serialize(CArchive& ar) {
    CMeshElem::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nMaster;
    else
        ar >> m_nMaster;
    m_Slaves.Serialize(ar);
}

void CMeshRigidBody::GetSubEntities(CSelection& out) const {
    out.RemoveAll();
    out.Add(SelItem(SEL_NODE, m_nMaster));
    for (UINT slave : m_Slaves)
        out.Add(SelItem(SEL_NODE, static_cast<int>(slave)));
}
