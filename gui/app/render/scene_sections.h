// CSceneSections: the clip plane's sections of the model's 3D elements. The elements become a
// display mesh of hexahedra on one point a mesh node (at its deformed position, carrying its contour
// value as a fraction of the range); the plane cuts it, and so does each mirror's image of the
// plane, for the mirrored copies of a planar symmetry.
#pragma once

#include "gui/app/render/mesh3d.h"
#include "gui/app/render/scene_results.h"

class CTeskDoc;

class CSceneSections {
public:
    // The plane mirror k's copy of the model is cut by: the plane's image under the mirror.
    static CPlane3D MirrorPlane(const CPlane3D& plane, int k);

    // Empties every section; with the clip plane on, rebuilds the element mesh and cuts it by the
    // plane and by its seven mirror images, else empties the element mesh.
    void Build(CTeskDoc& doc, CSceneResults& results, bool resultsShown, bool clipPlaneOn,
               const CPlane3D& plane);
    // The element mesh: hexahedra of the first eight nodes of every 3D element.
    void BuildElementMesh(CTeskDoc& doc, CSceneResults& results, bool resultsShown);

    CMesh3D m_Section;
    CMesh3D m_ElementMesh;
    CMesh3D m_Mirrored[MirrorCount];
};
