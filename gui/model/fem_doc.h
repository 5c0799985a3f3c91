// CFEMDoc: the modelling document. It owns every table of the model (geometry, mesh, properties, load
// sets, materials, functions, constraint sets, layers, general settings), the analysis model filled
// for a solver run, and the document-wide settings and flags. It offers the model-building
// operations, the document file and the bridges to the solver files; it knows nothing of views.
#pragma once

#include "gui/analysis/model_data.h"
#include "gui/analysis/run_settings.h"
#include "gui/math/math3d.h"
#include "gui/model/const_data.h"
#include "gui/model/doc_properties.h"
#include "gui/model/fe_general.h"
#include "gui/model/func_data.h"
#include "gui/model/geo_data.h"
#include "gui/model/layers.h"
#include "gui/model/load_data.h"
#include "gui/model/mat_data.h"
#include "gui/model/mesh_data.h"
#include "gui/model/prop_data.h"
#include "platform/core/collections.h"
#include "platform/core/document.h"

// What a model-building operation returns: carried out, or refused (after its message box; nothing
// changed).
enum : int { DOC_DONE = 0, DOC_REFUSED = 1 };

class CFEMDoc : public CDocument {
    DECLARE_DYNCREATE(CFEMDoc)
public:
    CFEMDoc();
    ~CFEMDoc() override = default;

    // The document file: geometry, mesh, properties, load sets, constraint sets, materials,
    // functions, the stored general settings, then the solid colour index and the notify, id-check
    // and bulk flags. The layers, the analysis model and the document properties are not stored.
    void Serialize(CArchive& ar) override;
    // Empties geometry, mesh, properties, load sets, constraint sets, materials, functions, the
    // analysis model and the layer table; largest ids, settings and flags keep their values.
    void DeleteContents() override;
    // A new document: largest ids 0, default settings, model box the origin, solid colour index 555,
    // load set and constraint set "Default" (id 1, current), layer 1 "Default layer" (current).
    BOOL OnNewDocument() override;
    // Reads the file; then the model box of the points and nodes (grown from the origin) and, since
    // layers are not stored, layer 1 "Default layer" as the current layer.
    BOOL OnOpenDocument(const char* pathName) override;
    // The change hook, called after every change with its description: sets the modified flag;
    // returns 0.
    virtual int DocumentChanged(const char* description);

    Math3d::M3Box& GetModelBox(Math3d::M3Box& box) const {
        box = m_ModelBox;
        return box;
    }
    // Rewrites sel in place to name entities of kind level (geometry 2 to 7, mesh 8 to 15); other
    // levels leave it unchanged. Returns 0.
    int ConvertSelection(CSelection& sel, int level);
    bool IsPropertyUsed(int id) const { return m_MeshData.IsPropertyUsed(id) != 0; }
    bool IsMaterialUsed(int id) const { return m_PropData.IsMaterialUsed(id); }
    // Checks (and with flip set repairs) the orientation of the 2D elements; returns 0.
    int CheckOrientation(bool flip) {
        m_MeshData.CheckOrientation(flip);
        return 0;
    }

    // Model-building operations: DOC_DONE when carried out, DOC_REFUSED when refused (after an error
    // message box; a refused operation changes nothing). The checks run only outside bulk mode (for the
    // element operations also only with the id-check flag set); in bulk mode a node that does not exist
    // raises CInvalidArgException.
    int AddPoint(int id, int layer, int colour, const Math3d::M3d& position);
    int AddLine(int id, int layer, int colour, int startPoint, int endPoint);
    int AddSpline(int id, int layer, int colour, const CArray<Math3d::M3d>& points, int closed);
    int AddArc(int id, int layer, int colour, int startPoint, int endPoint, const Math3d::M3d& third);
    int AddArcByAngle(int id, int layer, int colour, const Math3d::M3d& centre, int startPoint, double angle,
                      const Math3d::M3d& axis);
    int AddSurface(int id, int layer, int colour, int curve1, int curve2, int curve3, int curve4);
    int AddNode(int id, int layer, int colour, const Math3d::M3d& position);
    // nodeCount 2 or 3.
    int AddElement1D(int id, int layer, int colour, const int nodes[], int nodeCount, int propertyId,
                     const Math3d::M3d& vector);
    // nodes holds givenCount ids (4, 8 or 9): corners, then mid-side nodes, then the centre node.
    int AddElement2D(int id, int layer, int colour, const int nodes[], int givenCount, int shape,
                     int propertyId);
    int AddElement3D(int id, int layer, int colour, const int nodes[8], int propertyId);

    int AddProperty(const HProperties& property);
    int AddFunction(const HFunctions& function);
    int AddLoad(CSelection selection, const StructLoad& load);
    int MergeNodes(CSelection selection, double tolerance);
    int SetDivisions(CSelection selection, int nU, double ratioU, int nV, double ratioV);
    int SetConstraints(CSelection selection, const int codes[CMeshNode::DofCount], int merge);
    // order: three coordinate indices, or null for no sort.
    int RenumberNodes(const int order[3]);
    int CreateSolidFromSurfaces(CSelection selection, int propertyId, int n, double d);

    // Solver files. The exports write the flow (porous-medium) card file: CARDS_WRITTEN when written
    // or when the file dialog (empty path) was cancelled, CARDS_NOT_WRITTEN when the file cannot be
    // opened or the model cannot give a complete card file; an existing file is replaced only by a
    // complete one. What went wrong is left in m_ModelData.m_Notices for the caller to show.
    int ExportFluidInput(const char* path);
    int ExportPorousInput(const char* path);
    // Reads a universal file as model (the document is rebuilt from it) and/or results, asking for the
    // file when the path is empty: -1 when the file dialog was cancelled, 0 when imported, 1 when the
    // file was refused, with ReadUNV's text left in m_ModelData.m_Notices.
    int ImportUNV(bool importModel, bool importResults, const char* path);
    // The import without the file dialog and without a message: empty when imported, else the text
    // naming the file and what was wrong. With importModel the file is read whole first and the
    // document is rebuilt only when it yields a mesh; a file with results but no mesh brings its
    // results onto the current model only when every node or element they name is in it. Refused, the
    // document, its modified flag and its results stay as they were. Imported, what the reader reported
    // on the way (datasets passed over, elements left out) is left in m_ModelData.m_Notices.
    CString ReadUNV(bool importModel, bool importResults, const char* path);
    // Rebuilds the mesh and properties from the analysis model in bulk mode when importModel is set;
    // returns 0.
    int LoadModelData(CModelData& model, bool importModel, bool importResults);
    // The central-line points, one "%10.6f%10.6f%10.6f" line each.
    void WriteCentralLine(const char* path);

    CGeoData m_GeoData;
    CMeshData m_MeshData;
    CPropData m_PropData;
    CLoadData m_LoadData;
    CMatData m_MatData;
    CFuncData m_FuncData;
    CConstData m_ConstData;
    CLayers m_Layers;
    CModelData m_ModelData;
    CDocProperties m_DocProperties;
    CFEGeneral m_FEGeneral;
    CVykExpOption m_VykExpOption;
    CVykPExpOptions m_VykPExpOptions;
    Math3d::M3Box m_ModelBox;
    int m_nSolidColor = 555;
    int m_nSelectionLevel = 0;
    CArray<Math3d::M3d, Math3d::M3d&> m_CameraPath;
    CArray<Math3d::M3d, Math3d::M3d&> m_CameraTarget;
    CArray<Math3d::M3d, Math3d::M3d&> m_CentralLine;
    int m_nCurrentStep = 1;
    int m_nBulk = 0;
    int m_nNotify = 1;
    int m_nIdCheck = 1;

protected:
    // Adds the refusal (formatted with the id, with the error icon) to m_ModelData.m_Notices and
    // calls RefusalNoted; returns DOC_REFUSED.
    int Refuse(const char* format, long id);
    // Called when an operation has added its refusal to m_ModelData.m_Notices: the document on the
    // interface's floor shows the notices there, so the user sees the refusal as the operation ends.
    virtual void RefusalNoted() {}
    // Outside bulk mode with the id-check flag set: refuses when a node is missing; in bulk mode a
    // missing node raises CInvalidArgException. Returns 0 when every node exists.
    int CheckNodes(const int nodes[], int count, bool check);
    int CheckElementId(int id, bool check);
    int Map() const { return m_nBulk ? 0 : 1; }
    // Fills the analysis model from the tables (load set and constraint set 1); 1 after a message
    // when an element names an entity or property that does not exist.
    int FillModelForExport();
    // The shared steps of both exports; porous selects the porous-medium writer.
    int Export(const char* path, bool porous);

    // Layer 1 "Default layer", visible, appended, mapped and made current.
    void AddDefaultLayer();
};
