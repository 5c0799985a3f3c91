#include "gui/app/render/scene_sections.h"

#include "gui/app/render/mesh_lookup.h"
#include "gui/document/tesk_doc.h"

using Math3d::M3d;

namespace {

M3d Reflect(const M3d& v, const int signs[3]) {
    return {v.x * signs[0], v.y * signs[1], v.z * signs[2]};
}

} // namespace

CPlane3D CSceneSections::MirrorPlane(const CPlane3D& plane, int k) {
    const int* signs = kMirrors[k].signs;
    const M3d nearest = plane.m_Normal * -plane.m_dOffset;
    CPlane3D mirrored;
    mirrored.m_Normal = Reflect(plane.m_Normal, signs);
    mirrored.m_Normal.Normalize();
    mirrored.m_dOffset = -mirrored.m_Normal.Dot(Reflect(nearest, signs));
    return mirrored;
}

void CSceneSections::Build(CTeskDoc& doc, CSceneResults& results, bool resultsShown, bool clipPlaneOn,
                           const CPlane3D& plane) {
    m_Section.Clear();
    for (CMesh3D& mirrored : m_Mirrored)
        mirrored.Clear();
    if (!clipPlaneOn) {
        m_ElementMesh.Clear();
        return;
    }
    BuildElementMesh(doc, results, resultsShown);
    m_Section.BuildSection(m_ElementMesh, plane, true);
    for (int k = 0; k < MirrorCount; ++k)
        m_Mirrored[k].BuildSection(m_ElementMesh, MirrorPlane(plane, k), true);
}

void CSceneSections::BuildElementMesh(CTeskDoc& doc, CSceneResults& results, bool resultsShown) {
    m_ElementMesh.Clear();
    const CMeshData& mesh = doc.m_MeshData;
    if (mesh.GetElementCount() == 0)
        return;
    results.Prepare(doc, resultsShown);
    const int count = static_cast<int>(mesh.GetNodeCount());
    m_ElementMesh.SetPointArraySize(count, false);
    for (int i = 0; i < count; ++i) {
        const CMeshNode& node = *mesh.GetNode(i);
        CPoint3D& point = m_ElementMesh.GetArrayPoint(i);
        point.m_Position = node.m_Position;
        results.DeformPoint(node.m_nID, point.m_Position);
        m_ElementMesh.m_Box.Extend(point.m_Position);
        point.ReserveUsers(8);
        point.m_dValue = results.SectionValue(node.m_nID);
    }
    m_ElementMesh.LinkPointArray();
    for (INT_PTR e = 0; e < mesh.GetElementCount(); ++e) {
        const CMeshElem& element = *mesh.GetElement(e);
        if (element.m_nType != SEL_ELEM3D)
            continue;
        int nodes[CMeshData::MaxElementNodes];
        int n = 0;
        if (!ElementNodeIds(mesh, element, nodes, n) || n < 8)
            continue;
        CPoint3D* corners[8];
        bool mapped = true;
        for (int k = 0; k < 8 && mapped; ++k) {
            UINT index;
            mapped =
                mesh.m_NodeMap.Lookup(static_cast<UINT>(nodes[k]), index) && index < static_cast<UINT>(count);
            if (mapped)
                corners[k] = &m_ElementMesh.GetArrayPoint(static_cast<int>(index));
        }
        if (mapped && !m_ElementMesh.AddHexahedron(corners))
            return; // out of memory: the section shows what was built
    }
}
