// Helpers of the scene tests: documents with small meshes built through the document's operations,
// result sets with nodal and element-node quantities filled from functions of position, and a message
// box that records (the scene must never show one while it draws).
#pragma once

#include "gui/document/tesk_doc.h"
#include "platform/core/messages.h"

#include <functional>
#include <string>
#include <vector>

namespace scene_test {

using Math3d::M3d;

struct RecordingSink : platform::MessageSink {
    std::vector<std::string> texts;
    int Show(const CString& text, const CString&, UINT) override {
        texts.emplace_back(text.GetString());
        return IDOK;
    }
};

// A new document without undo snapshots.
inline void NewDocument(CTeskDoc& doc) {
    doc.OnNewDocument();
    doc.m_bUndoEnabled = 0;
}

// An nx by ny grid of unit quadrilaterals in the plane z = 0 (nodes numbered row by row from 1,
// elements from 1) on property 1.
inline void AddQuadGrid(CTeskDoc& doc, int nx, int ny, double size = 1.0, int property = 1) {
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            doc.AddNode(1 + i + j * (nx + 1), 1, 255, M3d(i * size, j * size, 0));
    int id = 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int a = 1 + i + j * (nx + 1);
            const int nodes[4] = {a, a + 1, a + nx + 2, a + nx + 1};
            doc.AddElement2D(id++, 1, 64, nodes, 4, 4, property);
        }
}

// An nx by ny by nz block of unit bricks (nodes numbered from 1 with x fastest).
inline void AddBrickBlock(CTeskDoc& doc, int nx, int ny, int nz, double size = 1.0) {
    const auto node = [&](int i, int j, int k) { return 1 + i + (nx + 1) * (j + (ny + 1) * k); };
    for (int k = 0; k <= nz; ++k)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i)
                doc.AddNode(node(i, j, k), 1, 255, M3d(i * size, j * size, k * size));
    int id = 1;
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int nodes[8] = {node(i, j, k),
                                      node(i + 1, j, k),
                                      node(i + 1, j + 1, k),
                                      node(i, j + 1, k),
                                      node(i, j, k + 1),
                                      node(i + 1, j, k + 1),
                                      node(i + 1, j + 1, k + 1),
                                      node(i, j + 1, k + 1)};
                doc.AddElement3D(id++, 1, 64, nodes, 1);
            }
}

inline const CString* Components() {
    static const CString names[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    return names;
}

using Field = std::function<M3d(const M3d&)>;

// A nodal vector quantity as the import makes it (the magnitude, then six components) with the
// field's values at the document's nodes.
inline void AddNodalVector(COutSet& set, const CTeskDoc& doc, int id, const char* name, int type,
                           const Field& field) {
    set.AddComponentVector(id, name, Components(), type, 7, 100, 6);
    COutVector* v[4] = {set.GetVector(id), set.GetVector(id + 1), set.GetVector(id + 2),
                        set.GetVector(id + 3)};
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i) {
        const CMeshNode& node = *doc.m_MeshData.GetNode(i);
        const M3d f = field(node.m_Position);
        v[0]->SetValue(node.m_nID, f.Length());
        v[1]->SetValue(node.m_nID, f.x);
        v[2]->SetValue(node.m_nID, f.y);
        v[3]->SetValue(node.m_nID, f.z);
    }
}

// A nodal scalar with the function's values at the document's nodes.
inline void AddNodalScalar(COutSet& set, const CTeskDoc& doc, int id, const char* name, int type,
                           const std::function<double(const M3d&)>& field) {
    set.AddVector(id, name, type, 7, 100);
    COutVector* v = set.GetVector(id);
    for (INT_PTR i = 0; i < doc.m_MeshData.GetNodeCount(); ++i)
        v->SetValue(doc.m_MeshData.GetNode(i)->m_nID, field(doc.m_MeshData.GetNode(i)->m_Position));
}

} // namespace scene_test
