#include "gui/model/mesh_data.h"

#include "gui/analysis/model_data.h"
#include "gui/model/prop_data.h"
#include "platform/core/archive.h"
#include "platform/core/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using Math3d::M3d;

IMPLEMENT_SERIAL(CMeshData, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

constexpr INT_PTR kArrayGrowBy = 200000;
constexpr UINT kMapBuckets = 200000;

UINT BucketsFor(INT_PTR n) {
    return n <= 100 ? 100u : static_cast<UINT>(static_cast<double>(n) * 1.2);
}

// Writes id at position pos of a node list with room for capacity ids.
inline void Put(int nodes[], int capacity, int pos, int id) {
    if (pos >= 0 && pos < capacity)
        nodes[pos] = id;
}

// Reads one object array of a kind: each object owned as soon as it exists, so a damaged file leaves
// nothing behind; a null entry or a second reference to an object already read is passed over.
void LoadArray(CArchive& ar, CObArray& array, const CRuntimeClass* kind) {
    const ULONGLONG count = ar.ReadCount();
    std::unordered_set<const CObject*> owned;
    for (ULONGLONG i = 0; i < count; ++i) {
        CObject* e = ar.ReadObject(kind);
        if (!e || !owned.insert(e).second)
            continue;
        array.Add(e);
    }
}

// Appends an owned copy of entity to array and returns its index.
template <class T> INT_PTR AppendCopy(CObArray& array, const T& entity) {
    auto copy = std::make_unique<T>(entity);
    const INT_PTR index = array.Add(copy.get());
    copy.release();
    return index;
}

// Maps id to index when map is set, and raises largest to id.
void RecordId(CMeshData::IdMap& ids, int& largest, int id, INT_PTR index, int map) {
    if (map)
        ids[static_cast<UINT>(id)] = static_cast<UINT>(index);
    largest = std::max(largest, id);
}

void DeleteAll(CObArray& array) {
    for (CObject* e : array)
        delete e;
    array.RemoveAll();
}

} // namespace

CMeshData::CMeshData() : m_NodeMap(10), m_EdgeMap(10), m_FaceMap(10), m_ElemMap(10) {
    m_Nodes.SetSize(0, kArrayGrowBy);
    m_Edges.SetSize(0, kArrayGrowBy);
    m_Faces.SetSize(0, kArrayGrowBy);
    m_Elements.SetSize(0, kArrayGrowBy);
    m_NodeMap.InitHashTable(kMapBuckets, FALSE);
    m_EdgeMap.InitHashTable(kMapBuckets, FALSE);
    m_FaceMap.InitHashTable(kMapBuckets, FALSE);
    m_ElemMap.InitHashTable(kMapBuckets, FALSE);
}

CMeshData::~CMeshData() {
    RemoveAll();
}

void CMeshData::RemoveAll() {
    DeleteAll(m_Elements);
    DeleteAll(m_Faces);
    DeleteAll(m_Edges);
    DeleteAll(m_Nodes);
    m_NodeMap.RemoveAll();
    m_EdgeMap.RemoveAll();
    m_FaceMap.RemoveAll();
    m_ElemMap.RemoveAll();
}

void CMeshData::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_Nodes.Serialize(ar);
        m_Edges.Serialize(ar);
        m_Faces.Serialize(ar);
        m_Elements.Serialize(ar);
        ar << m_nMaxNodeID << m_nMaxEdgeID << m_nMaxFaceID << m_nMaxElemID;
        return;
    }
    RemoveAll();
    LoadArray(ar, m_Nodes, RUNTIME_CLASS(CMeshNode));
    LoadArray(ar, m_Edges, RUNTIME_CLASS(CMeshEdge));
    LoadArray(ar, m_Faces, RUNTIME_CLASS(CMeshFace));
    LoadArray(ar, m_Elements, RUNTIME_CLASS(CMeshElem));
    ar >> m_nMaxNodeID >> m_nMaxEdgeID >> m_nMaxFaceID >> m_nMaxElemID;
    RebuildMaps();
}

int CMeshData::GetEntityCount() const {
    return static_cast<int>(m_Nodes.GetSize() + m_Edges.GetSize() + m_Faces.GetSize() + m_Elements.GetSize());
}

CMeshEntity* CMeshData::GetEntityAt(int i) const {
    if (i < 0)
        return nullptr;
    INT_PTR k = i;
    for (const CObArray* array : {&m_Nodes, &m_Edges, &m_Faces, &m_Elements}) {
        if (k < array->GetSize())
            return static_cast<CMeshEntity*>((*array)[k]);
        k -= array->GetSize();
    }
    return nullptr;
}

int CMeshData::IsPropertyUsed(int propertyId) const {
    for (CObject* e : m_Elements)
        if (static_cast<CMeshElem*>(e)->m_nProperty == propertyId)
            return 1;
    return 0;
}

Math3d::M3Box CMeshData::GetNodesBox() const {
    Math3d::M3Box box(M3d(0, 0, 0), M3d(0, 0, 0));
    for (CObject* e : m_Nodes)
        box.Extend(static_cast<CMeshNode*>(e)->m_Position);
    return box;
}

CObject* CMeshData::Lookup(const IdMap& map, const CObArray& array, int id, const char* what) {
    UINT index;
    if (!map.Lookup(static_cast<UINT>(id), index))
        AfxThrowInvalidArgException(what);
    return array[static_cast<INT_PTR>(index)];
}

CMeshNode* CMeshData::GetNodeById(int id) const {
    return static_cast<CMeshNode*>(Lookup(m_NodeMap, m_Nodes, id, "node id not in the node map"));
}
CMeshEdge* CMeshData::GetEdgeById(int id) const {
    return static_cast<CMeshEdge*>(Lookup(m_EdgeMap, m_Edges, id, "edge id not in the edge map"));
}
CMeshFace* CMeshData::GetFaceById(int id) const {
    return static_cast<CMeshFace*>(Lookup(m_FaceMap, m_Faces, id, "face id not in the face map"));
}
CMeshElem* CMeshData::GetElementById(int id) const {
    return static_cast<CMeshElem*>(Lookup(m_ElemMap, m_Elements, id, "element id not in the element map"));
}

CMeshEntity* CMeshData::FindMapped(int type, int id) const {
    if (type == SEL_NODE && HasNode(id))
        return GetNodeById(id);
    if (type == SEL_EDGE && HasEdge(id))
        return GetEdgeById(id);
    if (type == SEL_FACE && HasFace(id))
        return GetFaceById(id);
    return nullptr;
}

// ---- Adding and linking

void CMeshData::AddNode(const CMeshNode& node, int map) {
    RecordId(m_NodeMap, m_nMaxNodeID, node.m_nID, AppendCopy(m_Nodes, node), map);
}

void CMeshData::AddEdge(const CMeshEdge& edge, int map) {
    RecordId(m_EdgeMap, m_nMaxEdgeID, edge.m_nID, AppendCopy(m_Edges, edge), map);
    if (map)
        LinkEdge(edge, 1);
}

void CMeshData::AddFace(const CMeshFace& face, int map) {
    RecordId(m_FaceMap, m_nMaxFaceID, face.m_nID, AppendCopy(m_Faces, face), map);
    if (map)
        LinkFace(face, 1);
}

void CMeshData::MapElement(const CMeshElem& element, int map) {
    RecordId(m_ElemMap, m_nMaxElemID, element.m_nID, m_Elements.GetSize() - 1, map);
}

void CMeshData::AddElement1D(const CMeshElem1D& element, int map) {
    AppendCopy(m_Elements, element);
    MapElement(element, map);
    LinkElement1D(element, 1);
}

void CMeshData::AddElement2D(const CMeshElem2D& element, int map) {
    AppendCopy(m_Elements, element);
    MapElement(element, map);
    LinkElement2D(element, 1);
}

void CMeshData::AddElement3D(const CMeshElem3D& element, int map) {
    AppendCopy(m_Elements, element);
    MapElement(element, map);
    LinkElement3D(element, 1);
}

void CMeshData::Link(const CMeshEntity& entity, int type, int add) {
    CSelection subs;
    entity.GetSubEntities(subs);
    const SelItem user(type, entity.m_nID);
    for (const SelItem& sub : subs.m_Items) {
        CMeshEntity* target = FindMapped(sub.type, sub.id);
        if (!target)
            continue;
        if (add) {
            if (!target->m_Users.Contains(user))
                target->m_Users.Add(user);
        } else {
            target->m_Users.Remove(user);
        }
    }
}

void CMeshData::LinkEdge(const CMeshEdge& edge, int add) {
    Link(edge, SEL_EDGE, add);
}
void CMeshData::LinkFace(const CMeshFace& face, int add) {
    Link(face, SEL_FACE, add);
}
void CMeshData::LinkElement1D(const CMeshElem1D& element, int add) {
    Link(element, SEL_ELEMENT, add);
}
void CMeshData::LinkElement2D(const CMeshElem2D& element, int add) {
    Link(element, SEL_ELEMENT, add);
}
void CMeshData::LinkElement3D(const CMeshElem3D& element, int add) {
    Link(element, SEL_ELEMENT, add);
}

int CMeshData::FindOrAddEdge(const CMeshEdge& edge, int* id, int* sameDirection, int map) {
    if (edge.m_nNodeCount > 0 && HasNode(edge.m_nNodes[0])) {
        CSelection edges;
        GetNodeById(edge.m_nNodes[0])->GetUsersOfType(edges, SEL_EDGE);
        for (const SelItem& item : edges.m_Items) {
            if (!HasEdge(item.id))
                continue;
            const CMeshEdge* existing = GetEdgeById(item.id);
            if (existing->IsSame(edge, sameDirection)) {
                *id = existing->m_nID;
                return 0;
            }
        }
    }
    AddEdge(edge, map);
    *id = edge.m_nID;
    *sameDirection = 1;
    return 1;
}

int CMeshData::FindOrAddFace(const CMeshFace& face, int* id, int* sameDirection, int map) {
    if (face.m_nEdgeCount > 0 && HasEdge(face.m_nEdges[0])) {
        CSelection faces;
        GetEdgeById(face.m_nEdges[0])->GetUsersOfType(faces, SEL_FACE);
        for (const SelItem& item : faces.m_Items) {
            if (!HasFace(item.id))
                continue;
            const CMeshFace* existing = GetFaceById(item.id);
            const int position = existing->FindEdge(face.m_nEdges[0]);
            if (face.IsSame(*existing, position, sameDirection)) {
                *id = existing->m_nID;
                return 0;
            }
        }
    }
    AddFace(face, map);
    *id = face.m_nID;
    *sameDirection = 1;
    return 1;
}

// ---- Maps

void CMeshData::RebuildMap(IdMap& map, const CObArray& array) {
    map.RemoveAll();
    map.InitHashTable(BucketsFor(array.GetSize()));
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        map[static_cast<UINT>(static_cast<CMeshEntity*>(array[i])->m_nID)] = static_cast<UINT>(i);
}

void CMeshData::RebuildNodeMap() {
    RebuildMap(m_NodeMap, m_Nodes);
}
void CMeshData::RebuildEdgeMap() {
    RebuildMap(m_EdgeMap, m_Edges);
}
void CMeshData::RebuildFaceMap() {
    RebuildMap(m_FaceMap, m_Faces);
}
void CMeshData::RebuildElementMap() {
    RebuildMap(m_ElemMap, m_Elements);
}
void CMeshData::RebuildMaps() {
    RebuildNodeMap();
    RebuildEdgeMap();
    RebuildFaceMap();
    RebuildElementMap();
}

// ---- Marking and selections

void CMeshData::SelectEntity(CMeshEntity* entity, int flag, int recursive, int skipNodes) {
    entity->SetSelected(flag);
    if (!recursive)
        return;
    auto select = [&](int type, int id) {
        if (CMeshEntity* sub = FindMapped(type, id))
            SelectEntity(sub, flag, recursive, skipNodes);
    };
    auto node = [&](int id) { select(SEL_NODE, id); };
    auto edge = [&](int id) { select(SEL_EDGE, id); };
    auto face = [&](int id) { select(SEL_FACE, id); };
    if (auto* e = dynamic_cast<CMeshEdge*>(entity)) {
        if (!skipNodes)
            for (int k = 0; k < e->m_nNodeCount; ++k)
                node(e->m_nNodes[k]);
    } else if (auto* f = dynamic_cast<CMeshFace*>(entity)) {
        for (int k = 0; k < f->m_nEdgeCount; ++k)
            edge(f->m_nEdges[k]);
    } else if (auto* e1 = dynamic_cast<CMeshElem1D*>(entity)) {
        if (!skipNodes)
            for (int k = 0; k < e1->m_nNodeCount; ++k)
                node(e1->m_nNodes[k]);
    } else if (auto* e2 = dynamic_cast<CMeshElem2D*>(entity)) {
        for (int k = 0; k < e2->m_nEdgeCount; ++k)
            edge(e2->m_nEdges[k]);
        if (e2->m_nExtraNode != 0)
            node(e2->m_nExtraNode);
    } else if (auto* e3 = dynamic_cast<CMeshElem3D*>(entity)) {
        for (int k = 0; k < e3->m_nFaceCount; ++k)
            face(e3->m_nFaces[k]);
        if (e3->m_nExtraNode != 0)
            node(e3->m_nExtraNode);
    } else if (auto* rb = dynamic_cast<CMeshRigidBody*>(entity)) {
        if (!skipNodes)
            for (UINT slave : rb->m_Slaves)
                node(static_cast<int>(slave));
    }
}

void CMeshData::MarkSelection(const CSelection& selection, int flag, int recursive, int skipNodes) {
    for (const SelItem& item : selection.m_Items) {
        CMeshEntity* e = FindMapped(item.type, item.id);
        if (!e && item.type >= SEL_ELEMENT && item.type <= SEL_RIGID && HasElement(item.id))
            e = GetElementById(item.id);
        if (e)
            SelectEntity(e, flag, recursive, skipNodes);
    }
}

void CMeshData::SetNodeDofCodes(const CSelection& selection, const int codes[CMeshNode::DofCount],
                                int merge) {
    MarkSelection(selection, 1, 1, 0);
    const int n = GetEntityCount();
    for (int i = 0; i < n; ++i) {
        CMeshEntity* e = GetEntityAt(i);
        if (!e->GetSelected())
            continue;
        if (e->m_nType == SEL_NODE)
            static_cast<CMeshNode*>(e)->SetDofCodes(codes, merge);
        e->SetSelected(0);
    }
}

namespace {

struct ItemHash {
    std::size_t operator()(const SelItem& s) const {
        return std::hash<std::uint64_t>()(
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.type)) << 32) |
            static_cast<std::uint32_t>(s.id));
    }
};

// Appends the item unless it is there already (membership kept in a hash set beside the list).
void AddOnce(CSelection& out, std::unordered_set<SelItem, ItemHash>& present, const SelItem& item) {
    if (present.insert(item).second)
        out.Add(item);
}

} // namespace

CSelection& CMeshData::SelectFromGeometry(CSelection& out, const CSelection& geometry, int type) {
    const std::unordered_set<SelItem, ItemHash> wanted(geometry.m_Items.begin(), geometry.m_Items.end());
    out.RemoveAll();
    const int n = GetEntityCount();
    for (int i = 0; i < n; ++i) {
        CMeshEntity* e = GetEntityAt(i);
        if (e->GetSelected())
            continue;
        for (const SelItem& owner : e->m_Owners.m_Items) {
            if (wanted.count(owner)) {
                SelectEntity(e, 1, 1, 0);
                break;
            }
        }
    }
    std::unordered_set<SelItem, ItemHash> present;
    for (int i = 0; i < n; ++i) {
        CMeshEntity* e = GetEntityAt(i);
        if (!e->GetSelected())
            continue;
        const int kind = e->m_nType;
        if (kind == SEL_NODE && (type == SEL_NODE || type == SEL_ANY))
            AddOnce(out, present, SelItem(SEL_NODE, e->m_nID));
        else if (kind == SEL_EDGE && (type == SEL_EDGE || type == SEL_ANY))
            AddOnce(out, present, SelItem(SEL_EDGE, e->m_nID));
        else if (kind == SEL_FACE && (type == SEL_FACE || type == SEL_ANY))
            AddOnce(out, present, SelItem(SEL_FACE, e->m_nID));
        else if (kind >= SEL_ELEM1D && kind <= SEL_RIGID &&
                 (type == kind || type == SEL_ELEMENT || type == SEL_ANY))
            AddOnce(out, present, SelItem(SEL_ELEMENT, e->m_nID));
        e->SetSelected(0);
    }
    return out;
}

CSelection& CMeshData::SelectByType(CSelection& out, const CSelection& in, int type) {
    const CSelection source(in); // out and in may be one selection
    out.RemoveAll();
    out.m_Items.SetSize(0, std::max(1, GetEntityCount()));
    MarkSelection(source, 1, 1, 0);
    std::unordered_set<SelItem, ItemHash> present;
    const int n = GetEntityCount();
    for (int i = 0; i < n; ++i) {
        CMeshEntity* e = GetEntityAt(i);
        if (!e->GetSelected())
            continue;
        const int kind = e->m_nType;
        if (kind == SEL_NODE && (type == SEL_NODE || type == SEL_ANY))
            AddOnce(out, present, SelItem(SEL_NODE, e->m_nID));
        else if (kind >= SEL_ELEM1D && kind <= SEL_RIGID &&
                 (type == kind || type == SEL_ELEMENT || type == SEL_ANY))
            AddOnce(out, present, SelItem(kind, e->m_nID));
        e->SetSelected(0);
    }
    return out;
}

// ---- Node order

int CMeshData::StartNode(int edgeId, int flag) const {
    const CMeshEdge* edge = GetEdgeById(edgeId);
    return flag == 1 ? edge->m_nNodes[0] : edge->m_nNodes[1];
}

void CMeshData::GetElementNodes(const CMeshElem& element, int nodes[], int* count, int capacity) const {
    *count = 0;
    std::fill(nodes, nodes + std::max(0, capacity), 0);
    switch (element.m_nType) {
    case SEL_ELEM1D: {
        const auto& e = static_cast<const CMeshElem1D&>(element);
        for (int k = 0; k < e.m_nNodeCount; ++k)
            Put(nodes, capacity, k, e.m_nNodes[k]);
        *count = std::min(e.m_nNodeCount, capacity);
        return;
    }
    case SEL_RIGID: {
        const auto& e = static_cast<const CMeshRigidBody&>(element);
        const int n = static_cast<int>(std::min<INT_PTR>(e.m_Slaves.GetSize(), capacity));
        for (int k = 0; k < n; ++k)
            nodes[k] = static_cast<int>(e.m_Slaves[k]);
        *count = n;
        return;
    }
    case SEL_ELEM2D: {
        const auto& e = static_cast<const CMeshElem2D&>(element);
        const int edges = e.m_nEdgeCount;
        int n = 0;
        for (int k = 0; k < edges; ++k) {
            const CMeshEdge* edge = GetEdgeById(e.m_nEdges[k]);
            Put(nodes, capacity, k, e.m_nFlags[k] == 1 ? edge->m_nNodes[0] : edge->m_nNodes[1]);
            if (edge->m_nNodeCount == 3)
                Put(nodes, capacity, edges + k, edge->m_nNodes[2]);
            if (k == edges - 1)
                n = edge->m_nNodeCount == 2 ? edges : 2 * edges;
        }
        if (e.m_nShape == 41 || e.m_nShape == 51)
            Put(nodes, capacity, n++, e.m_nExtraNode);
        *count = std::min(n, capacity);
        return;
    }
    case SEL_ELEM3D: {
        const auto& e = static_cast<const CMeshElem3D&>(element);
        if (e.m_nFaceCount < 6)
            AfxThrowInvalidArgException("3D element without six faces");
        // The four edges of face i as traversed for the element, with their (possibly negated) flags.
        struct Traversed {
            const CMeshEdge* edge[4];
            int flag[4];
        } faces[6];
        int t[6];
        for (int i = 0; i < 6; ++i) {
            t[i] = i == 0 ? (e.m_nFlags[0] == 1 ? 0 : 1) : (e.m_nFlags[i] == 1 ? 1 : 0);
            const CMeshFace* face = GetFaceById(e.m_nFaces[i]);
            static const int forward[4] = {0, 1, 2, 3};
            static const int backward[4] = {0, 3, 2, 1};
            for (int k = 0; k < 4; ++k) {
                const int s = t[i] ? forward[k] : backward[k];
                faces[i].edge[k] = GetEdgeById(face->m_nEdges[s]);
                const int stored = face->m_nFlags[s] == 1 ? 1 : 0;
                faces[i].flag[k] = t[i] ? stored : 1 - stored;
            }
        }
        auto corner = [&](int i, int k) {
            return faces[i].flag[k] == 1 ? faces[i].edge[k]->m_nNodes[0] : faces[i].edge[k]->m_nNodes[1];
        };
        auto mid = [&](int i, int k) { return faces[i].edge[k]->m_nNodes[2]; };
        int n = 0;
        for (int k = 0; k < 4; ++k)
            Put(nodes, capacity, n++, corner(0, k));
        for (int k = 0; k < 4; ++k)
            Put(nodes, capacity, n++, corner(1, k));
        if (e.m_nShape == 12 || e.m_nShape == 121) {
            for (int k = 0; k < 4; ++k)
                Put(nodes, capacity, n++, mid(0, k));
            static const int sidesUp[4] = {2, 3, 4, 5};
            static const int sidesDown[4] = {2, 5, 4, 3};
            for (int s : t[0] ? sidesUp : sidesDown)
                Put(nodes, capacity, n++, mid(s, 3));
            for (int k = 0; k < 4; ++k)
                Put(nodes, capacity, n++, mid(1, k));
        }
        if (e.m_nShape == 81 || e.m_nShape == 121)
            Put(nodes, capacity, n++, e.m_nExtraNode);
        *count = std::min(n, capacity);
        return;
    }
    default:
        return;
    }
}

void CMeshData::GetFaceNodes(const CMeshFace& face, int nodes[], int* count) const {
    const int edges = face.m_nEdgeCount;
    *count = 0;
    if (edges == 0)
        return;
    for (int k = 0; k < edges; ++k)
        nodes[k] = StartNode(face.m_nEdges[k], face.m_nFlags[k]);
    *count = edges;
    if (GetEdgeById(face.m_nEdges[0])->m_nNodeCount == 3) {
        for (int k = 0; k < edges; ++k)
            nodes[edges + k] = GetEdgeById(face.m_nEdges[k])->m_nNodes[2];
        *count = 2 * edges;
    }
}

// ---- Merging and renumbering

template <class F> void CMeshData::RedirectNodes(F newId) {
    for (CObject* o : m_Edges) {
        auto* edge = static_cast<CMeshEdge*>(o);
        for (int k = 0; k < edge->m_nNodeCount; ++k)
            edge->m_nNodes[k] = newId(edge->m_nNodes[k]);
    }
    for (CObject* o : m_Elements) {
        auto* element = static_cast<CMeshElem*>(o);
        switch (element->m_nType) {
        case SEL_ELEM1D: {
            auto* e = static_cast<CMeshElem1D*>(element);
            for (int k = 0; k < e->m_nNodeCount; ++k)
                e->m_nNodes[k] = newId(e->m_nNodes[k]);
            break;
        }
        case SEL_ELEM2D: {
            auto* e = static_cast<CMeshElem2D*>(element);
            if (e->m_nExtraNode != 0)
                e->m_nExtraNode = newId(e->m_nExtraNode);
            break;
        }
        case SEL_ELEM3D: {
            auto* e = static_cast<CMeshElem3D*>(element);
            if (e->m_nExtraNode != 0)
                e->m_nExtraNode = newId(e->m_nExtraNode);
            break;
        }
        case SEL_RIGID: {
            auto* e = static_cast<CMeshRigidBody*>(element);
            e->m_nMaster = newId(e->m_nMaster);
            for (UINT& slave : e->m_Slaves)
                slave = static_cast<UINT>(newId(static_cast<int>(slave)));
            break;
        }
        default:
            break;
        }
    }
}

namespace {

// Cell of a point in a grid of the given spacing; coordinates far outside the grid's range (or not
// numbers) share the outermost cells, which only costs comparisons, never a missed pair.
std::int64_t CellIndex(double x, double spacing) {
    const double q = std::floor(x / spacing);
    constexpr double limit = 1e15;
    if (!(q > -limit))
        return q < 0 ? static_cast<std::int64_t>(-limit) : 0;
    if (!(q < limit))
        return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(q);
}

struct Cell {
    std::int64_t x, y, z;
    bool operator==(const Cell&) const = default;
};
struct CellHash {
    std::size_t operator()(const Cell& c) const {
        std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        return static_cast<std::size_t>(h);
    }
};

} // namespace

void CMeshData::MergeNodes(const CSelection& selection, double tolerance) {
    MarkSelection(selection, 1, 0, 0);

    // The marked nodes in array order. Node i keeps every later marked node j that is strictly
    // within the tolerance of it on each axis and in distance; a node merged away keeps nothing.
    // The pairs are found through a grid of cells twice the tolerance wide: a pair closer than the
    // tolerance lies in the same or in neighbouring cells, whatever the rounding of the cell index.
    std::vector<INT_PTR> marked;
    for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i)
        if (GetNode(i)->GetSelected())
            marked.push_back(i);

    std::unordered_map<int, int> merged;
    std::vector<char> removed(static_cast<std::size_t>(m_Nodes.GetSize()), 0);
    if (tolerance > 0.0 && marked.size() > 1) {
        const double spacing = 2.0 * tolerance;
        const double tol2 = tolerance * tolerance;
        std::unordered_map<Cell, std::vector<std::size_t>, CellHash> grid;
        std::vector<Cell> cells(marked.size());
        for (std::size_t m = 0; m < marked.size(); ++m) {
            const M3d& p = GetNode(marked[m])->m_Position;
            cells[m] = Cell{CellIndex(p.x, spacing), CellIndex(p.y, spacing), CellIndex(p.z, spacing)};
            grid[cells[m]].push_back(m); // ascending within each cell
        }
        std::vector<std::size_t> candidates;
        for (std::size_t a = 0; a < marked.size(); ++a) {
            if (removed[static_cast<std::size_t>(marked[a])])
                continue;
            CMeshNode* kept = GetNode(marked[a]);
            const M3d& p = kept->m_Position;
            candidates.clear();
            for (std::int64_t dx = -1; dx <= 1; ++dx)
                for (std::int64_t dy = -1; dy <= 1; ++dy)
                    for (std::int64_t dz = -1; dz <= 1; ++dz) {
                        auto it = grid.find(Cell{cells[a].x + dx, cells[a].y + dy, cells[a].z + dz});
                        if (it == grid.end())
                            continue;
                        for (std::size_t b : it->second)
                            if (b > a && !removed[static_cast<std::size_t>(marked[b])])
                                candidates.push_back(b);
                    }
            std::sort(candidates.begin(), candidates.end());
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
            for (std::size_t b : candidates) {
                CMeshNode* other = GetNode(marked[b]);
                const M3d d = other->m_Position - p;
                if (std::fabs(d.x) < tolerance && std::fabs(d.y) < tolerance && std::fabs(d.z) < tolerance &&
                    d.x * d.x + d.y * d.y + d.z * d.z < tol2) {
                    merged[other->m_nID] = kept->m_nID;
                    kept->MergeUsers(*other);
                    removed[static_cast<std::size_t>(marked[b])] = 1;
                }
            }
        }
    }

    if (!merged.empty()) {
        // The merged nodes leave the array; the rest keep their order.
        INT_PTR to = 0;
        for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i) {
            if (removed[static_cast<std::size_t>(i)])
                delete m_Nodes[i];
            else
                m_Nodes[to++] = m_Nodes[i];
        }
        m_Nodes.SetSize(to);
        RedirectNodes([&](int id) {
            auto it = merged.find(id);
            return it == merged.end() ? id : it->second;
        });
    }
    RebuildNodeMap();
    MarkSelection(selection, 0, 0, 0);
}

namespace {

struct SortKey {
    double k[3];
    INT_PTR index;
};

} // namespace

void CMeshData::RenumberNodes(IdMap& oldToNew, const int order[3]) {
    oldToNew.RemoveAll();
    const INT_PTR n = m_Nodes.GetSize();
    const double d = 1e-6 * GetNodesBox().GetSize().Length();

    if (order) {
        for (int k = 0; k < 3; ++k)
            if (order[k] < 0 || order[k] > 2)
                AfxThrowInvalidArgException("coordinate index outside 0..2");
        std::vector<SortKey> keys(static_cast<std::size_t>(n));
        for (INT_PTR i = 0; i < n; ++i) {
            const M3d& p = GetNode(i)->m_Position;
            const double c[3] = {p.x, p.y, p.z};
            keys[static_cast<std::size_t>(i)] = SortKey{{c[order[0]], c[order[1]], c[order[2]]}, i};
        }
        // Each node in turn is compared with every node before it and changes places with it when it
        // precedes it, carrying on with the node it displaced. The comparison has tolerances and is
        // therefore not an ordering a standard sort could reproduce; this exact exchange sequence is
        // kept, on a compact key array.
        SortKey* a = keys.data();
        for (INT_PTR c = 1; c < n; ++c) {
            SortKey p = a[c];
            for (INT_PTR q = 0; q < c; ++q) {
                const SortKey& o = a[q];
                const double d0 = p.k[0] - o.k[0];
                const bool near0 = std::fabs(d0) < d;
                const bool precedes =
                    p.k[0] + d < o.k[0] ||
                    (near0 && (p.k[1] + d < o.k[1] || (std::fabs(p.k[1] - o.k[1]) < d && p.k[2] > o.k[2])));
                if (precedes) {
                    const SortKey displaced = o;
                    a[q] = p;
                    p = displaced;
                }
            }
            a[c] = p;
        }
        std::vector<CObject*> sorted(static_cast<std::size_t>(n));
        for (INT_PTR i = 0; i < n; ++i)
            sorted[static_cast<std::size_t>(i)] = m_Nodes[keys[static_cast<std::size_t>(i)].index];
        for (INT_PTR i = 0; i < n; ++i)
            m_Nodes[i] = sorted[static_cast<std::size_t>(i)];
    }

    oldToNew.InitHashTable(BucketsFor(n));
    std::unordered_map<int, int> renumbered;
    renumbered.reserve(static_cast<std::size_t>(n));
    for (INT_PTR i = 0; i < n; ++i) {
        CMeshNode* node = GetNode(i);
        const int newId = static_cast<int>(i + 1);
        oldToNew[static_cast<UINT>(node->m_nID)] = static_cast<UINT>(newId);
        renumbered[node->m_nID] = newId;
        node->m_nID = newId;
    }
    m_nMaxNodeID = std::max<int>(m_nMaxNodeID, static_cast<int>(n));
    RebuildNodeMap();
    RedirectNodes([&](int id) {
        auto it = renumbered.find(id);
        return it == renumbered.end() ? id : it->second;
    });
}

// ---- Orientation

int CMeshData::CheckElementOrientation(CMeshElem2D& element, int flip) {
    int nodes[MaxElementNodes];
    int count = 0;
    GetElementNodes(element, nodes, &count);
    if (count != 4)
        return 1;
    M3d p[4];
    for (int k = 0; k < 4; ++k)
        p[k] = GetNodeById(nodes[k])->m_Position;
    const M3d normal = Math3d::Cross(p[1] - p[0], p[3] - p[0]);
    if (normal.Dot(M3d(100, 100, 100000)) >= 0.0)
        return 1;
    if (flip) {
        // Edges (e3, e2, e1, e0), each traversed the other way: corners P0, P3, P2, P1.
        const int n = element.m_nEdgeCount;
        int edges[CMeshElem2D::MaxEdges];
        int flags[CMeshElem2D::MaxEdges];
        for (int k = 0; k < n; ++k) {
            edges[k] = element.m_nEdges[n - 1 - k];
            flags[k] = element.m_nFlags[n - 1 - k] == 1 ? 0 : 1;
        }
        std::copy(edges, edges + n, element.m_nEdges);
        std::copy(flags, flags + n, element.m_nFlags);
    }
    return 0;
}

int CMeshData::CheckOrientation(int flip) {
    int reversed = 0;
    for (CObject* o : m_Elements) {
        auto* element = static_cast<CMeshElem*>(o);
        if (element->m_nType != SEL_ELEM2D)
            continue;
        if (CheckElementOrientation(*static_cast<CMeshElem2D*>(element), flip) == 0 && flip)
            ++reversed;
    }
    return reversed;
}

// ---- Copy into the analysis model

int CMeshData::FillModelData(CModelData& model, const CPropData& properties) const {
    // Every element must name a property of the table; otherwise nothing is changed.
    for (CObject* o : m_Elements) {
        const auto* element = static_cast<const CMeshElem*>(o);
        if (!properties.HasId(element->m_nProperty)) {
            CString text;
            text.Format("Element %d refers to property %d, which does not exist.", element->m_nID,
                        element->m_nProperty);
            model.m_Notices.push_back({text, MB_OK | MB_ICONERROR});
            return 1;
        }
    }

    model.m_Nodes.RemoveAll();
    model.m_Elements.RemoveAll();

    const INT_PTR nodeCount = m_Nodes.GetSize();
    model.m_Nodes.m_Array.SetSize(nodeCount, nodeCount);
    for (INT_PTR i = 0; i < nodeCount; ++i) {
        const CMeshNode* node = GetNode(i);
        HNodes& record = model.m_Nodes.m_Array[i];
        record.m_nID = node->m_nID;
        record.m_nLayer = node->m_nLayer;
        record.m_nColor = node->m_nColor;
        record.m_dX = node->m_Position.x;
        record.m_dY = node->m_Position.y;
        record.m_dZ = node->m_Position.z;
        for (int k = 0; k < CMeshNode::DofCount; ++k)
            record.m_nCodes[k] = node->m_nDofCodes[k] != 0 ? 1 : 0;
    }
    model.m_Nodes.RebuildMap();

    const INT_PTR elementCount = m_Elements.GetSize();
    model.m_Elements.m_Array.SetSize(elementCount, elementCount);
    for (INT_PTR i = 0; i < elementCount; ++i) {
        const CMeshElem* element = GetElement(i);
        HElement& record = model.m_Elements.m_Array[i];
        record.m_nID = element->m_nID;
        record.m_nColor = element->m_nColor;
        record.m_nProperty = element->m_nProperty;
        record.m_nPropertyType = properties.GetPropertyById(element->m_nProperty).m_nType;
        record.m_nShape = element->m_nShape;
        record.m_nLayer = element->m_nLayer;
        record.m_nExtra = element->m_nThird;
        record.m_dFirst = element->m_dValues[0];
        record.m_dSecond = element->m_dValues[1];
        if (element->GetData())
            record.SetData(element->GetData());
        if (element->m_nShape == 13) {
            const auto* body = dynamic_cast<const CMeshRigidBody*>(element);
            if (body) {
                record.m_nNodes[0] = body->m_nMaster;
                record.m_ExtraNodes.Copy(body->m_Slaves);
            }
            continue;
        }
        int count = 0;
        GetElementNodes(*element, record.m_nNodes, &count, HElement::MaxNodes);
        if (record.m_nPropertyType == 5 && count > 0) {
            M3d point = GetNodeById(record.m_nNodes[0])->m_Position;
            if (element->m_nType == SEL_ELEM1D)
                point += static_cast<const CMeshElem1D*>(element)->m_Vector;
            record.m_dVectors[0] = point.x;
            record.m_dVectors[1] = point.y;
            record.m_dVectors[2] = point.z;
        }
        if (element->m_nShape == 41)
            record.m_nNodes[8] = record.m_nNodes[4];
    }
    model.m_Elements.RebuildMap();
    return 0;
}
