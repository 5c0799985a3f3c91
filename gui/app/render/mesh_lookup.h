// The scene's lookups in the document's mesh, which never throw: an element or face whose parts
// the mesh does not hold (a document damaged or edited by hand) is drawn without them, never ends
// the frame.
#pragma once

#include "gui/math/math3d.h"

class CMeshData;
class CMeshElem;
class CMeshFace;

// The element's node ids in the mesh's node order (at most CMeshData::MaxElementNodes); false when
// one of its edges or faces is not in the mesh.
bool ElementNodeIds(const CMeshData& mesh, const CMeshElem& element, int nodes[], int& count);
// The face's corners, then the mid-side nodes of its edges (at most 8); false as above.
bool FaceNodeIds(const CMeshData& mesh, const CMeshFace& face, int nodes[], int& count);
// The node's position; false for an id the mesh does not hold.
bool NodePosition(const CMeshData& mesh, int id, Math3d::M3d& position);
