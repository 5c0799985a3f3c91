// CLayers: the layer table (not stored in the document) and the current layer. Every geometry and
// mesh entity carries a layer id; the views draw an entity only while its layer is visible.
#pragma once

#include "gui/analysis/mapped_array.h"
#include "platform/core/string.h"

class CLayers : public CObject {
public:
    class CLayer : public CObject {
    public:
        CLayer() = default;
        // Visible, colour index 0.
        CLayer(int id, const char* name) : m_nID(id), m_strName(name) {}
        CLayer(const CLayer& other) : CObject() { *this = other; }
        CLayer& operator=(const CLayer& other) = default;
        ~CLayer() override = default;

        int m_nID = 0;
        CString m_strName;
        int m_nVisible = 1;
        int m_nColor = 0;
    };

    // Layer 1 "Default layer", visible, made current.
    CLayers();
    CLayers(const CLayers& other) : CLayers() { *this = other; }
    // The other's layers in order and its current layer, then the id map rebuilt (RebuildMap).
    CLayers& operator=(const CLayers& other);
    ~CLayers() override = default;

    INT_PTR GetSize() const { return m_Layers.GetSize(); }
    CLayer& GetAt(INT_PTR i) { return m_Layers[i]; }
    const CLayer& GetAt(INT_PTR i) const { return m_Layers[i]; }
    int HasLayer(int id) const { return m_Layers.Has(static_cast<UINT>(id)) ? 1 : 0; }
    // The layer of the id; an id not in the table raises CInvalidArgException.
    CLayer& GetLayerById(int id) { return m_Layers.Lookup(static_cast<UINT>(id)); }
    const CLayer& GetLayerById(int id) const { return m_Layers.Lookup(static_cast<UINT>(id)); }
    // Appends a copy and maps its id.
    void AddLayer(const CLayer& layer);
    int GetCurrentLayerId() const { return m_nCurrentLayer; }
    void SetCurrentLayer(int id) { m_nCurrentLayer = id; }
    // Empties the table and its map; the current layer id stays.
    void RemoveAll() { m_Layers.RemoveAll(); }
    // Maps every layer's id to its index again (100 buckets up to 100 layers, else 1.2 a layer); of
    // two layers with one id the later is mapped.
    void RebuildMap() { m_Layers.RebuildMap(); }

    int m_nCurrentLayer = 1;
    CMappedArray<CLayer, CLayer&> m_Layers;
};
