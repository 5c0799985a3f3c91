// Mesh entities of the model: nodes, edges given by nodes, faces given by edges, 1D elements given by
// nodes, 2D elements given by edges, 3D elements given by faces, and rigid bodies. References carry an
// orientation flag where a shared edge or face may be traversed either way, so that what two
// neighbours share is stored once. Every entity lists its owners (the geometry it was generated on)
// and its users (the mesh entities built on it); the container keeps the users lists.
#pragma once

#include "gui/math/math3d.h"
#include "gui/model/selection.h"
#include "platform/core/collections.h"
#include "platform/core/string.h"

class CMeshEntity : public CObject {
    DECLARE_DYNAMIC(CMeshEntity)
public:
    CMeshEntity() = default;
    CMeshEntity(int id, int type, int layer, int colour)
        : m_nID(id), m_nType(type), m_nLayer(layer), m_nColor(colour) {}
    CMeshEntity(const CMeshEntity& other) : CObject() { *this = other; }
    // Copies the six ints and both selections and clones the attached object.
    CMeshEntity& operator=(const CMeshEntity& other);
    ~CMeshEntity() override;

    // Id, type, layer id, colour index, the users, the owners. The type read back is not taken: it
    // belongs to the class.
    void Serialize(CArchive& ar) override;
    // Replaces out by the direct sub-entities as selection items.
    virtual void GetSubEntities(CSelection& out) const = 0;
    // "WORD_id" (MNODE_4, MELEM_4).
    virtual CString GetName() const = 0;

    void SetSelected(int flag) { m_nSelected = flag; }
    int GetSelected() const { return m_nSelected; }
    void GetUsersOfType(CSelection& out, int type) const { m_Users.GetItemsOfType(out, type); }

    // The attached object, owned; a copy of the entity clones it (it must be an HAttachedObject of a
    // creatable class, else CInvalidArgException). Null: none.
    void SetData(const CObject* source);
    const CObject* GetData() const { return m_pData; }

    int m_nID = 0;       // unique within its kind; all element kinds share one numbering
    int m_nType = 0;     // selection type code of the class
    int m_nLayer = 0;    // layer that decides visibility
    int m_nColor = 0;    // colour index; 255 for nodes the system places itself
    int m_nMark = 0;     // not stored; copied
    int m_nSelected = 0; // mark of the container's recursive marking; not stored
    CSelection m_Owners; // geometry items the entity was generated on
    CSelection m_Users;  // mesh entities built on this one

protected:
    CString FormatName(const char* word) const;

private:
    CObject* m_pData = nullptr;
};

class CMeshNode : public CMeshEntity {
    DECLARE_SERIAL(CMeshNode)
public:
    enum { DofCount = 11 };

    CMeshNode() : CMeshEntity(0, SEL_NODE, 0, 0) {}
    CMeshNode(int id, int layer, int colour, const Math3d::M3d& position)
        : CMeshEntity(id, SEL_NODE, layer, colour), m_Position(position) {}
    CMeshNode(const CMeshNode& other) : CMeshEntity() { *this = other; }
    CMeshNode& operator=(const CMeshNode& other);
    ~CMeshNode() override = default;

    // Header, x, y, z, the flag byte, the 11 codes.
    void Serialize(CArchive& ar) override;
    void GetSubEntities(CSelection& out) const override { out.RemoveAll(); }
    CString GetName() const override { return FormatName("MNODE"); }

    // merge 0: each code is assigned; otherwise each code is OR-ed into the present one.
    void SetDofCodes(const int codes[DofCount], int merge);
    // Appends each of the other node's users that this node does not list yet.
    void MergeUsers(const CMeshNode& other);

    Math3d::M3d m_Position;
    BYTE m_cFlag = 0;               // stored and copied; no operation gives it a meaning
    int m_nDofCodes[DofCount] = {}; // 0 free; the analysis model receives 1 for a non-zero code
};

class CMeshEdge : public CMeshEntity {
    DECLARE_SERIAL(CMeshEdge)
public:
    enum { MaxNodes = 3 };

    CMeshEdge() : CMeshEntity(0, SEL_EDGE, 0, 0) {}
    // Copies count ids (first, second, mid-side); a count outside 0..3 raises CInvalidArgException.
    CMeshEdge(int id, int layer, int colour, const int nodes[], int count);
    CMeshEdge(const CMeshEdge& other) : CMeshEntity() { *this = other; }
    CMeshEdge& operator=(const CMeshEdge& other);
    ~CMeshEdge() override = default;

    // Header, the node count, the node ids.
    void Serialize(CArchive& ar) override;
    void GetSubEntities(CSelection& out) const override;
    CString GetName() const override { return FormatName("MEDGE"); }

    // 1 when both edges join the same two end nodes in either order (mid-side nodes not compared);
    // *sameDirection = 1 when they also run the same way.
    int IsSame(const CMeshEdge& other, int* sameDirection) const;

    int m_nNodes[MaxNodes] = {}; // first node, second node, mid-side node
    int m_nNodeCount = 0;        // 2 or 3
};

class CMeshFace : public CMeshEntity {
    DECLARE_SERIAL(CMeshFace)
public:
    enum { MaxEdges = 4 };

    CMeshFace() : CMeshEntity(0, SEL_FACE, 0, 0) {}
    // A count outside 0..4 raises CInvalidArgException.
    CMeshFace(int id, int layer, int colour, const int edges[], const int flags[], int count, int further);
    CMeshFace(const CMeshFace& other) : CMeshEntity() { *this = other; }
    CMeshFace& operator=(const CMeshFace& other);
    ~CMeshFace() override = default;

    // Header, the edge count, (edge id, flag) pairs, the further int.
    void Serialize(CArchive& ar) override;
    void GetSubEntities(CSelection& out) const override;
    CString GetName() const override { return FormatName("MFACE"); }

    // Position of the edge among the face's edges; 0 also when absent.
    int FindEdge(int edgeId) const;
    // With position the place of this face's edge 0 in the other face: 1 when this face's edge 1 is
    // the other's edge (position + 1) mod 4 (*sameDirection = 1) or (position - 1) mod 4 (0).
    int IsSame(const CMeshFace& other, int position, int* sameDirection) const;

    int m_nEdges[MaxEdges] = {};
    int m_nEdgeCount = 0;
    int m_nFlags[MaxEdges] = {}; // 1: edge k is traversed from its first to its second node
    int m_nFurther = 0;          // stored; every producer passes 0
};

class CMeshElem : public CMeshEntity {
    DECLARE_DYNAMIC(CMeshElem)
public:
    CMeshElem() = default;
    CMeshElem(int id, int type, int layer, int colour, int shape, int property)
        : CMeshEntity(id, type, layer, colour), m_nProperty(property), m_nShape(shape) {}
    CMeshElem(const CMeshElem& other) : CMeshEntity() { *this = other; }
    CMeshElem& operator=(const CMeshElem& other);
    ~CMeshElem() override = default;

    // Header, shape code, property id, the third int.
    void Serialize(CArchive& ar) override;
    CString GetName() const override { return FormatName("MELEM"); }
    int GetShapeCode() const { return m_nShape; }

    int m_nProperty = 0;      // element property id
    int m_nThird = 0;         // stored, copied and handed to the analysis record unchanged
    double m_dValues[2] = {}; // not stored; copied and handed to the analysis record
    int m_nShape = 0;         // shape code
};

class CMeshElem1D : public CMeshElem {
    DECLARE_SERIAL(CMeshElem1D)
public:
    enum { MaxNodes = 3 };

    CMeshElem1D() { m_nType = SEL_ELEM1D; }
    // A count outside 0..3 raises CInvalidArgException.
    CMeshElem1D(int id, int layer, int colour, const int nodes[], int count, int shape, int property,
                const Math3d::M3d& vector);
    CMeshElem1D(const CMeshElem1D& other) : CMeshElem() { *this = other; }
    CMeshElem1D& operator=(const CMeshElem1D& other);
    ~CMeshElem1D() override = default;

    // Element part, node count, node ids, the orientation vector.
    void Serialize(CArchive& ar) override;
    void GetSubEntities(CSelection& out) const override;

    // N = ((1 - x)/2, (1 + x)/2).
    static void ShapeFunctions(double x, double N[2]);

    int m_nNodes[MaxNodes] = {};
    int m_nNodeCount = 0;
    Math3d::M3d m_Vector; // orientation of a beam (property type 5)
};

class CMeshElem2D : public CMeshElem {
    DECLARE_SERIAL(CMeshElem2D)
public:
    enum { MaxEdges = 4 };

    CMeshElem2D() { m_nType = SEL_ELEM2D; }
    // A count outside 0..4 raises CInvalidArgException.
    CMeshElem2D(int id, int layer, int colour, const int edges[], const int flags[], int count, int shape,
                int property, int extraNode);
    CMeshElem2D(const CMeshElem2D& other) : CMeshElem() { *this = other; }
    CMeshElem2D& operator=(const CMeshElem2D& other);
    ~CMeshElem2D() override = default;

    // Element part, edge count, (edge id, flag) pairs, the extra node id.
    void Serialize(CArchive& ar) override;
    void GetSubEntities(CSelection& out) const override;

    // The bilinear functions of the corners 0..3 at (a, b).
    static void ShapeFunctions(double a, double b, double N[4]);

    int m_nEdges[MaxEdges] = {}; // edge k runs from corner k to corner k+1
    int m_nEdgeCount = 0;
    int m_nFlags[MaxEdges] = {}; // as for faces
    int m_nExtraNode = 0;        // centre node of shapes 41 and 51; 0 none
};

class CMeshElem3D : public CMeshElem {
    DECLARE_SERIAL(CMeshElem3D)
public:
    enum { MaxFaces = 8 };

    CMeshElem3D() { m_nType = SEL_ELEM3D; }
    // A count outside 0..8 raises CInvalidArgException.
    CMeshElem3D(int id, int layer, int colour, const int faces[], const int flags[], int count, int shape,
                int property, int extraNode);
    CMeshElem3D(const CMeshElem3D& other) : CMeshElem() { *this = other; }
    CMeshElem3D& operator=(const CMeshElem3D& other);
    ~CMeshElem3D() override = default;

    // Element part, face count, (face id, flag) pairs, the extra node id.
    void Serialize(CArchive& ar) override;
    void GetSubEntities(CSelection& out) const override;

    // The trilinear functions of the corners: bottom four (c = -1), then top four (c = +1).
    static void ShapeFunctions(double a, double b, double c, double N[8]);

    int m_nFaceCount = 0;
    int m_nFaces[MaxFaces] = {}; // hexahedra: bottom, top, then the four sides
    int m_nFlags[MaxFaces] = {}; // 1: the face's own loop has its normal pointing out of the element
    int m_nExtraNode = 0;        // centre node of shapes 81 and 121; 0 none
};

class CMeshRigidBody : public CMeshElem {
    DECLARE_SERIAL(CMeshRigidBody)
public:
    CMeshRigidBody() {
        m_nType = SEL_RIGID;
        m_nShape = 13;
    }
    CMeshRigidBody(const CMeshRigidBody& other) : CMeshElem() { *this = other; }
    CMeshRigidBody& operator=(const CMeshRigidBody& other);
    ~CMeshRigidBody() override = default;

    // Element part, master node id, slave id list.
    void Serialize(CArchive& ar) override;
    // {8, master}, then {8, slave} for each slave.
    void GetSubEntities(CSelection& out) const override;

    int m_nMaster = 0;
    CUIntArray m_Slaves;
};
