// CMeshData, the mesh container: nodes, edges, faces and elements in four owned arrays with four id
// maps. It keeps the users lists of sub-entities as entities are added, finds a shared edge or face
// before a second one is made, derives every element's node order for the solver files, converts
// selections between geometry and mesh, applies constraint codes, merges and renumbers nodes, repairs
// the orientation of quadrilaterals, copies the mesh into the analysis model and sweeps hexahedral
// solids between surfaces. The document checks ids and shows the messages of its own operations.
#pragma once

#include "gui/analysis/notices.h"

#include "gui/math/math3d.h"
#include "gui/model/mesh_entities.h"
#include "gui/model/selection.h"
#include "platform/core/collections.h"

class CGeoData;
class CModelData;
class CPropData;
class HProperties;

class CMeshData : public CObject {
    DECLARE_SERIAL(CMeshData)
public:
    using IdMap = CMap<UINT, UINT, UINT, UINT>;
    // Room an element's node list needs (the largest element has 21 nodes).
    enum { MaxElementNodes = 21 };

    CMeshData();
    ~CMeshData() override;
    CMeshData(const CMeshData&) = delete;
    CMeshData& operator=(const CMeshData&) = delete;

    // The node, edge, face and element arrays as object arrays, then the four largest ids. Loading
    // first empties the container and rebuilds the maps at the end; an object of the wrong kind in
    // an array is a damaged file (CArchiveException).
    void Serialize(CArchive& ar) override;

    // Deletes elements, faces, edges and nodes; empties arrays and maps; the largest ids stay.
    void RemoveAll();
    void ResetMaxIds() { m_nMaxNodeID = m_nMaxEdgeID = m_nMaxFaceID = m_nMaxElemID = 0; }

    // The whole-mesh sequence: nodes, edges, faces, elements, each in array order.
    int GetEntityCount() const;
    // Entity i of the sequence; null outside it.
    CMeshEntity* GetEntityAt(int i) const;
    int IsPropertyUsed(int propertyId) const;
    // Box of all node positions grown from the origin.
    Math3d::M3Box GetNodesBox() const;

    int HasNode(int id) const { return Has(m_NodeMap, id); }
    int HasEdge(int id) const { return Has(m_EdgeMap, id); }
    int HasFace(int id) const { return Has(m_FaceMap, id); }
    int HasElement(int id) const { return Has(m_ElemMap, id); }
    // Lookups through the maps; an id that is not mapped raises CInvalidArgException.
    CMeshNode* GetNodeById(int id) const;
    CMeshEdge* GetEdgeById(int id) const;
    CMeshFace* GetFaceById(int id) const;
    CMeshElem* GetElementById(int id) const;

    INT_PTR GetNodeCount() const { return m_Nodes.GetSize(); }
    INT_PTR GetEdgeCount() const { return m_Edges.GetSize(); }
    INT_PTR GetFaceCount() const { return m_Faces.GetSize(); }
    INT_PTR GetElementCount() const { return m_Elements.GetSize(); }
    CMeshNode* GetNode(INT_PTR i) const { return static_cast<CMeshNode*>(m_Nodes[i]); }
    CMeshEdge* GetEdge(INT_PTR i) const { return static_cast<CMeshEdge*>(m_Edges[i]); }
    CMeshFace* GetFace(INT_PTR i) const { return static_cast<CMeshFace*>(m_Faces[i]); }
    CMeshElem* GetElement(INT_PTR i) const { return static_cast<CMeshElem*>(m_Elements[i]); }

    // Append a copy; with map set the id enters its map (and an edge or face is linked to its
    // sub-entities); the largest id of the kind is raised to the id.
    void AddNode(const CMeshNode& node, int map);
    void AddEdge(const CMeshEdge& edge, int map);
    void AddFace(const CMeshFace& face, int map);
    // Append a copy, MapElement, then link it to its sub-entities whatever map says.
    void AddElement1D(const CMeshElem1D& element, int map);
    void AddElement2D(const CMeshElem2D& element, int map);
    void AddElement3D(const CMeshElem3D& element, int map);
    // With map set the element's id enters the map with the last array index; raises the largest id.
    void MapElement(const CMeshElem& element, int map);

    // add 1: enters the entity in the users of its sub-entities (once); add 0: removes it from them.
    // Sub-entities whose ids are not mapped are passed over.
    void LinkEdge(const CMeshEdge& edge, int add);
    void LinkFace(const CMeshFace& face, int add);
    void LinkElement1D(const CMeshElem1D& element, int add);
    void LinkElement2D(const CMeshElem2D& element, int add);
    void LinkElement3D(const CMeshElem3D& element, int add);

    // The edge among the users of its first node with the same two end nodes (*id, *sameDirection,
    // returns 0), else the edge is added (*id its id, *sameDirection 1, returns 1).
    int FindOrAddEdge(const CMeshEdge& edge, int* id, int* sameDirection, int map);
    // The face among the users of its first edge that has the new face's second edge next to the
    // first one (either way round), else the face is added; results as for edges.
    int FindOrAddFace(const CMeshFace& face, int* id, int* sameDirection, int map);

    // Empty the map, size its hash table (100 buckets up to 100 entities, else 1.2 an entity), enter
    // every entity in array order.
    void RebuildNodeMap();
    void RebuildEdgeMap();
    void RebuildFaceMap();
    void RebuildElementMap();
    void RebuildMaps();

    // Sets the entity's mark; recursive goes on into the sub-entities (nodes unless skipNodes) and
    // into the extra nodes of 2D and 3D elements.
    void SelectEntity(CMeshEntity* entity, int flag, int recursive, int skipNodes);
    // SelectEntity on every mesh item of the selection whose id is mapped.
    void MarkSelection(const CSelection& selection, int flag, int recursive, int skipNodes);
    // Every node reached from the selection gets the codes (assigned, or OR-ed when merge is set).
    void SetNodeDofCodes(const CSelection& selection, const int codes[CMeshNode::DofCount], int merge);

    // The element's node ids in solver order into nodes (room for capacity ids, MaxElementNodes by
    // default; ids beyond it are not written) and their count into *count. A sub-entity id that is
    // not mapped raises CInvalidArgException.
    void GetElementNodes(const CMeshElem& element, int nodes[], int* count,
                         int capacity = MaxElementNodes) const;
    // The face's corners, then the mid-side nodes of its edges when its first edge has three nodes.
    void GetFaceNodes(const CMeshFace& face, int nodes[], int* count) const;

    // The mesh entities of one kind (or all kinds for SEL_ANY) owned by the geometry of the
    // selection, with everything their elements are built on; elements as {11, id}.
    CSelection& SelectFromGeometry(CSelection& out, const CSelection& geometry, int type);
    // The nodes and elements reached from the mesh items of the selection; elements with their own
    // kind code.
    CSelection& SelectByType(CSelection& out, const CSelection& in, int type);

    // Merges each selected node into the earliest selected node that lies strictly within the
    // tolerance on every axis and in distance; references to a merged node move to the kept one.
    void MergeNodes(const CSelection& selection, double tolerance);
    // Sorts the nodes by the coordinate order given (null: no sort; keys 1 and 2 ascending within
    // 1e-6 of the model diagonal, key 3 descending), numbers them from 1 in array order, rewrites
    // every node reference and gives old id -> new id in oldToNew.
    void RenumberNodes(IdMap& oldToNew, const int order[3]);
    // 1 when the quadrilateral's corners turn counter-clockwise as seen from the weighted view
    // direction (100, 100, 100000) (elements without exactly four nodes pass); 0 otherwise, after
    // reversing its loop when flip is set.
    int CheckElementOrientation(CMeshElem2D& element, int flip);
    // CheckElementOrientation on every 2D element; the number reversed.
    int CheckOrientation(int flip);
    // Replaces the analysis model's nodes and elements by the mesh. Returns 0; 1 when an element
    // names a property that the table does not hold (a message box names both, and the analysis
    // model is left as it was).
    int FillModelData(CModelData& model, const CPropData& properties) const;

    // Fills the space between the selected surfaces (in selection order) with hexahedra: layers
    // element layers between consecutive surfaces graded by ratio, on the grid of the first surface.
    // Returns 0, or 1 when fewer than two surfaces are selected, the refusal then added to notices
    // (when given) for the floor above to show.
    int CreateSolidFromSurfaces(const CSelection& selection, CGeoData& geometry, const HProperties& property,
                                int layers, double ratio, int layerId, int colourIndex,
                                CNotices* notices = nullptr);

    int m_nMaxNodeID = 0;
    int m_nMaxEdgeID = 0;
    int m_nMaxFaceID = 0;
    int m_nMaxElemID = 0;
    CObArray m_Nodes;    // owned CMeshNode
    CObArray m_Edges;    // owned CMeshEdge
    CObArray m_Faces;    // owned CMeshFace
    CObArray m_Elements; // owned CMeshElem of every kind
    IdMap m_NodeMap;
    IdMap m_EdgeMap;
    IdMap m_FaceMap;
    IdMap m_ElemMap;

private:
    static int Has(const IdMap& map, int id) {
        UINT index;
        return map.Lookup(static_cast<UINT>(id), index) ? 1 : 0;
    }
    static CObject* Lookup(const IdMap& map, const CObArray& array, int id, const char* what);
    static void RebuildMap(IdMap& map, const CObArray& array);
    // The mapped node, edge or face of that type and id; null for another type or an unmapped id.
    CMeshEntity* FindMapped(int type, int id) const;
    // The node a traversed edge starts from: its first node when the flag is 1, else its second.
    int StartNode(int edgeId, int flag) const;
    // Enters or removes {type, id} in the users of each mapped sub-entity.
    void Link(const CMeshEntity& entity, int type, int add);
    // Rewrites every node reference of the mesh (edge nodes, 1D element nodes, the extra node of 2D and
    // 3D elements when not 0, rigid-body master and slaves) through newId(old id).
    template <class F> void RedirectNodes(F newId);
};
