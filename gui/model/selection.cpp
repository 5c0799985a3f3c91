#include "gui/model/selection.h"

#include <algorithm>

CSelection::CSelection() {
    m_Items.SetSize(0, 100);
}

CSelection::CSelection(const CSelection& source) : CObject() {
    m_Items.Copy(source.m_Items);
}

CSelection& CSelection::operator=(const CSelection& source) {
    if (this != &source) {
        m_Items.RemoveAll();
        m_Items.Copy(source.m_Items);
    }
    return *this;
}

void CSelection::Append(const CSelection& source) {
    if (&source == this)
        AfxThrowInvalidArgException("a selection appended to itself");
    m_Items.Append(source.m_Items);
}

int CSelection::Contains(const SelItem& item) const {
    return std::find(m_Items.begin(), m_Items.end(), item) != m_Items.end() ? 1 : 0;
}

void CSelection::Remove(const SelItem& item) {
    CArray<SelItem, const SelItem&> kept;
    kept.SetSize(0, m_Items.GetGrowBy());
    for (const SelItem& present : m_Items)
        if (!(present == item))
            kept.Add(present);
    m_Items.Copy(kept);
}

void CSelection::GetItemsOfType(CSelection& out, int type) const {
    if (&out == this) {
        CSelection copy(*this);
        copy.GetItemsOfType(out, type);
        return;
    }
    out.RemoveAll();
    for (const SelItem& item : m_Items)
        if ((type == SEL_ANY || item.type == type) && !out.Contains(item))
            out.Add(item);
}

void CSelection::Serialize(CArchive& ar) {
    m_Items.Serialize(ar);
}
