// The document's bridges to the solver files: the flow and porous-medium card files filled from the
// tables, the universal-file import that rebuilds the model and brings the results, and the
// central-line file of the plaque-growth run.
#include "gui/model/fem_doc.h"

#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// The chosen path, or false when the dialog was cancelled.
bool AskPath(bool open, const char* ext, const char* filter, CString& path) {
    platform::FileRequest request;
    request.open = open;
    request.defaultExt = ext;
    request.filter = filter;
    std::vector<CString> paths;
    if (!platform::ChooseFile(request, paths) || paths.empty())
        return false;
    path = paths[0];
    return true;
}

// Resets the bulk flag when the rebuild ends, also by an exception.
struct BulkScope {
    explicit BulkScope(int& flag) : m_flag(flag) { m_flag = 1; }
    ~BulkScope() { m_flag = 0; }
    int& m_flag;
};

} // namespace

int CFEMDoc::FillModelForExport() {
    // Every element's nodes must be reachable; name the first that is not.
    for (INT_PTR i = 0; i < m_MeshData.GetElementCount(); ++i) {
        const CMeshElem* element = m_MeshData.GetElement(i);
        try {
            int nodes[CMeshData::MaxElementNodes];
            int count = 0;
            m_MeshData.GetElementNodes(*element, nodes, &count);
            for (int k = 0; k < count; ++k)
                if (!m_MeshData.HasNode(nodes[k]))
                    AfxThrowInvalidArgException();
        } catch (CInvalidArgException&) {
            CString text;
            text.Format("Element %d refers to an entity that does not exist.", element->m_nID);
            m_ModelData.m_Notices.push_back({text, MB_OK | MB_ICONERROR});
            return 1;
        }
    }
    if (m_MeshData.FillModelData(m_ModelData, m_PropData))
        return 1;
    m_PropData.FillModelData(m_ModelData);
    m_MatData.FillModelData(m_ModelData);
    m_FuncData.FillModelData(m_ModelData);
    if (m_LoadData.HasLoadSet(1))
        m_LoadData.FillModelData(m_ModelData, 1);
    m_ConstData.FillModelData(m_ModelData, 1);
    return 0;
}

int CFEMDoc::Export(const char* path, bool porous) {
    CString target(path ? path : "");
    if (target.IsEmpty() && !AskPath(false, "dat", "VYK DAT Files  (*.dat)|*.dat||", target))
        return CARDS_WRITTEN;

    // The cards go to a scratch file beside the target, which replaces the target only when complete.
    const CString scratch = target + ".part";
    CStdioFile file;
    if (!file.Open(scratch, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
        m_ModelData.m_Notices.push_back({"Error in opening the file.", MB_OK});
        return CARDS_NOT_WRITTEN;
    }
    auto discard = [&] {
        file.Close();
        std::error_code ec;
        std::filesystem::remove(scratch.GetString(), ec);
    };

    m_ModelData.Clear();
    CVykGeneral& general = m_ModelData.m_General;
    const CVykGeneral saved = general;
    const CFEGeneral& settings = m_FEGeneral;
    if (!porous) {
        general.m_TimeSteps = settings.m_TimeSteps;
        general.INDF = settings.m_nProblemType;
        general.INIT = settings.m_nInitialValues;
        general.IALE = settings.m_nMovingMesh;
        general.IBOUND = settings.m_nBoundary;
        general.m_IterMethod.METOD = settings.m_IterParams.nMethod;
        general.IPENAL = settings.m_nPenalty;
        general.m_nFurther = settings.m_nSpareFlow;
    } else {
        general.m_IterMethod.TOLE = settings.m_IterParams.dTol[0];
        general.m_IterMethod.TOLS = settings.m_IterParams.dTol[1];
        general.m_IterMethod.TOLM = settings.m_IterParams.dTol[2];
        general.m_IterMethod.TOLA = settings.m_IterParams.dTol4;
        general.m_IterMethod.METOD = settings.m_IterParams.nMethod;
        general.KONVE = settings.m_IterParams.nInt3;
        general.KONVS = settings.m_IterParams.nInt4;
        general.NDIN = settings.m_nDynamics;
        general.FREQUENCY = settings.m_dFrequency;
        general.m_TimeSteps = settings.m_TimeSteps;
    }
    if (general.m_TimeSteps.GetCount() == 0)
        general.m_TimeSteps.Add(1, 1.0);

    int result = 0;
    try {
        if (FillModelForExport() == 0) {
            m_VykExpOption.m_nFirst = porous ? 1 : 0;
            m_VykExpOption.m_nSecond = 0;
            result = porous ? m_ModelData.WritePorousInput(&file, m_VykExpOption)
                            : m_ModelData.WriteFluidInput(&file, m_VykExpOption);
        }
    } catch (CException& e) {
        // A table that names a record it does not hold (the reading of a document refuses such
        // tables, but the model may have been damaged since): refused, not passed on to the caller.
        if (porous)
            general = saved;
        discard();
        m_ModelData.m_Notices.push_back(
            {CString("The card file cannot be written.\n") + e.what(), MB_OK | MB_ICONERROR});
        return CARDS_NOT_WRITTEN;
    } catch (...) {
        if (porous)
            general = saved;
        discard();
        throw;
    }
    // The porous-medium settings are for this file only: a later flow export must not inherit them.
    if (porous)
        general = saved;
    if (result != CARDS_WRITTEN) {
        discard();
        return CARDS_NOT_WRITTEN;
    }
    file.Close();
    std::error_code ec;
    std::filesystem::rename(scratch.GetString(), target.GetString(), ec);
    if (ec) {
        std::filesystem::remove(scratch.GetString(), ec);
        m_ModelData.m_Notices.push_back({"Error in opening the file.", MB_OK});
        return CARDS_NOT_WRITTEN;
    }
    return CARDS_WRITTEN;
}

int CFEMDoc::ExportFluidInput(const char* path) {
    return Export(path, false);
}

int CFEMDoc::ExportPorousInput(const char* path) {
    return Export(path, true);
}

int CFEMDoc::ImportUNV(bool importModel, bool importResults, const char* path) {
    CString source(path ? path : "");
    if (source.IsEmpty() && !AskPath(true, "unv", "VYK UNV Files  (*.unv)|*.unv||", source))
        return -1;
    CStdioFile file;
    if (!file.Open(source, CFile::modeRead | CFile::typeText)) {
        m_ModelData.m_Notices.push_back({"Error in opening the file.", MB_OK});
        return 0;
    }
    if (importModel) {
        DeleteContents();
        OnNewDocument();
    }
    m_ModelData.ImportUNV(&file, importModel, importResults, 0, 0);
    file.Close();
    try {
        LoadModelData(m_ModelData, importModel, importResults);
    } catch (CException& e) {
        // A file whose elements name nodes it does not hold: the mesh cannot be built, and a part of
        // it is left out rather than kept.
        DeleteContents();
        OnNewDocument();
        m_ModelData.m_Notices.push_back(
            {CString("Unexpected file format.\n") + e.what(), MB_OK | MB_ICONERROR});
        return 0;
    }
    DocumentChanged("Import UNV-file");
    return 0;
}

int CFEMDoc::LoadModelData(CModelData& model, bool importModel, bool) {
    if (!importModel)
        return 0;
    BulkScope bulk(m_nBulk);

    // Degree-of-freedom codes come from the first constraint set's entry of the node's id, when the
    // file has constraint sets at all.
    const HConstraints* constraints =
        model.m_nConstraintCodeFlag && model.m_Constraints.GetSize() > 0 ? &model.m_Constraints[0] : nullptr;
    CMap<UINT, UINT, UINT, UINT> entryOfNode;
    if (constraints)
        for (INT_PTR i = 0; i < constraints->m_Nodes.GetSize(); ++i)
            entryOfNode[static_cast<UINT>(constraints->m_Nodes[i].m_nNode)] = static_cast<UINT>(i);

    for (INT_PTR i = 0; i < model.m_Nodes.GetSize(); ++i) {
        const HNodes& record = model.m_Nodes[i];
        CMeshNode node(record.m_nID, 1, 255, Math3d::M3d(record.m_dX, record.m_dY, record.m_dZ));
        UINT entry;
        if (constraints && entryOfNode.Lookup(static_cast<UINT>(record.m_nID), entry))
            for (int k = 0; k < CMeshNode::DofCount; ++k)
                node.m_nDofCodes[k] = constraints->m_Nodes[entry].m_nFlags[k];
        m_MeshData.AddNode(node, 1);
    }
    m_MeshData.RebuildNodeMap();
    m_ModelBox.ExtendBox(m_MeshData.GetNodesBox());
    const UINT hash = static_cast<UINT>(4 * std::max<INT_PTR>(m_MeshData.GetNodeCount(), 1));
    m_MeshData.m_EdgeMap.InitHashTable(hash);
    m_MeshData.m_FaceMap.InitHashTable(hash);

    for (INT_PTR i = 0; i < model.m_Properties.GetSize(); ++i)
        AddProperty(model.m_Properties[i]);

    for (INT_PTR i = 0; i < model.m_Elements.GetSize(); ++i) {
        const HElement& e = model.m_Elements[i];
        switch (e.m_nShape) {
        case 0:
            AddElement1D(e.m_nID, 1, 255, e.m_nNodes, 2, e.m_nProperty, Math3d::M3d(0, 0, 0));
            break;
        case 4:
            AddElement2D(e.m_nID, 1, 255, e.m_nNodes, 4, 4, e.m_nProperty);
            break;
        case 5:
            AddElement2D(e.m_nID, 1, 255, e.m_nNodes, 8, 5, e.m_nProperty);
            break;
        case 51:
            AddElement2D(e.m_nID, 1, 255, e.m_nNodes, 9, 51, e.m_nProperty);
            break;
        case 8:
        case 12:
            AddElement3D(e.m_nID, 1, 255, e.m_nNodes, e.m_nProperty);
            break;
        default:
            break;
        }
    }
    m_MeshData.RebuildElementMap();
    return 0;
}

void CFEMDoc::WriteCentralLine(const char* path) {
    CStdioFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
        m_ModelData.m_Notices.push_back({"Error in opening central line file!", MB_OK});
        return;
    }
    if (m_CentralLine.GetSize() == 0) {
        m_ModelData.m_Notices.push_back({"No central line points", MB_OK});
    } else {
        for (INT_PTR i = 0; i < m_CentralLine.GetSize(); ++i) {
            const Math3d::M3d& p = m_CentralLine[i];
            CString line;
            line.Format("%10.6f%10.6f%10.6f\n", p.x, p.y, p.z);
            file.WriteString(line);
        }
    }
    file.Close();
}
