// The selection: an ordered list of typed entity references {type, id}, the one way the modelling
// code names a set of geometry or mesh entities (a user's pick, what a load is applied to, the owners
// and users of a mesh entity). Duplicates are allowed; the builders test membership before adding.
#pragma once

#include "platform/core/collections.h"

// Entity kinds of a selection item.
enum SelType : int {
    SEL_ANY = 1,      // a request for every kind in the type filters; never stored for an entity
    SEL_POINT = 2,    // geometry point
    SEL_CURVE3 = 3,   // geometry curve (read as a curve by the geometry marking)
    SEL_SURFACE = 4,  // geometry surface
    SEL_CURVE = 5,    // geometry curve, the code the geometry operations write
    SEL_CURVE6 = 6,   // geometry curve
    SEL_CURVE7 = 7,   // geometry curve
    SEL_NODE = 8,     // mesh node
    SEL_EDGE = 9,     // mesh edge
    SEL_FACE = 10,    // mesh face
    SEL_ELEMENT = 11, // mesh element of any kind
    SEL_ELEM1D = 12,
    SEL_ELEM2D = 13,
    SEL_ELEM3D = 14,
    SEL_RIGID = 15,
};

// One reference: 8 bytes, archived raw (int type, int id).
struct SelItem {
    int type = 0;
    int id = 0;

    SelItem() = default;
    SelItem(int t, int i) : type(t), id(i) {}
    bool operator==(const SelItem&) const = default;
};
static_assert(sizeof(SelItem) == 8, "a selection item is stored as 8 raw bytes");

class CSelection : public CObject {
public:
    CSelection();
    CSelection(const CSelection& source);
    CSelection& operator=(const CSelection& source);
    ~CSelection() override = default;

    INT_PTR GetSize() const { return m_Items.GetSize(); }
    const SelItem& operator[](INT_PTR i) const { return m_Items[i]; }
    SelItem& operator[](INT_PTR i) { return m_Items[i]; }
    INT_PTR Add(const SelItem& item) { return m_Items.Add(item); }
    void RemoveAll() { m_Items.RemoveAll(); }

    // Appends the source's items in order, duplicates included; a selection appended to itself raises
    // CInvalidArgException.
    void Append(const CSelection& source);
    // 1 when an item of the same type and id is present.
    int Contains(const SelItem& item) const;
    // Removes every item equal to the given one, keeping the order of the rest.
    void Remove(const SelItem& item);
    // Empties out, then appends each item of the requested type (every item for SEL_ANY) that out does
    // not hold yet, in list order.
    void GetItemsOfType(CSelection& out, int type) const;

    // The count in the class library's count form, then the raw 8-byte items.
    void Serialize(CArchive& ar) override;

    CArray<SelItem, const SelItem&> m_Items;
};
