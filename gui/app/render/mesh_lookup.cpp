#include "gui/app/render/mesh_lookup.h"

#include "gui/model/mesh_data.h"
#include "platform/core/exceptions.h"

bool ElementNodeIds(const CMeshData& mesh, const CMeshElem& element, int nodes[], int& count) {
    try {
        mesh.GetElementNodes(element, nodes, &count);
        return true;
    } catch (const CInvalidArgException&) {
        count = 0;
        return false;
    }
}

bool FaceNodeIds(const CMeshData& mesh, const CMeshFace& face, int nodes[], int& count) {
    try {
        mesh.GetFaceNodes(face, nodes, &count);
        return true;
    } catch (const CInvalidArgException&) {
        count = 0;
        return false;
    }
}

bool NodePosition(const CMeshData& mesh, int id, Math3d::M3d& position) {
    if (!mesh.HasNode(id))
        return false;
    position = mesh.GetNodeById(id)->m_Position;
    return true;
}
