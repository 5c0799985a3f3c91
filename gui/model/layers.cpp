#include "gui/model/layers.h"

CLayers::CLayers() {
    AddLayer(CLayer(1, "Default layer"));
    m_nCurrentLayer = 1;
}

CLayers& CLayers::operator=(const CLayers& other) {
    if (this != &other) {
        m_Layers.RemoveAll();
        for (INT_PTR i = 0; i < other.GetSize(); ++i)
            AddLayer(other.GetAt(i));
        m_nCurrentLayer = other.m_nCurrentLayer;
    }
    return *this;
}

void CLayers::AddLayer(const CLayer& layer) {
    CLayer copy(layer);
    m_Layers.Add(copy);
}
