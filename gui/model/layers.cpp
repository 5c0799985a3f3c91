#include "gui/model/layers.h"

CLayers::CLayers() {
    AddLayer(CLayer(1, "Default layer"));
    m_nCurrentLayer = 1;
}

CLayers& CLayers::operator=(const CLayers& other) {
    if (this != &other) {
        m_Layers.m_Array = other.m_Layers.m_Array;
        m_nCurrentLayer = other.m_nCurrentLayer;
        RebuildMap();
    }
    return *this;
}

void CLayers::AddLayer(const CLayer& layer) {
    CLayer copy(layer);
    m_Layers.Add(copy);
}
