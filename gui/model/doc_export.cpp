// The document's bridges to the solver files: the flow and porous-medium card files filled from the
// tables, the universal-file import that rebuilds the model and brings the results, and the
// central-line file of the plaque-growth run.
#include "gui/model/fem_doc.h"

#include "platform/core/exceptions.h"
#include "platform/core/messages.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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

namespace {

// The table takes the other's records (and maps their ids).
template <class Table> void TakeOver(Table& to, const Table& from) {
    to.m_Array = from.m_Array;
    to.RebuildMap();
}

// A result key fits the mesh when it names one of its nodes or elements.
bool ResultsFitMesh(const CMappedArray<COutSet, COutSet&>& sets, const CMeshData& mesh, UINT& misfit) {
    for (INT_PTR s = 0; s < sets.GetSize(); ++s) {
        const COutSet& set = sets[s];
        for (INT_PTR v = 0; v < set.m_Vectors.GetSize(); ++v) {
            const COutVector& vector = set.m_Vectors[v];
            POSITION pos = vector.m_Values.GetStartPosition();
            while (pos) {
                UINT key = 0;
                double value = 0;
                vector.m_Values.GetNextAssoc(pos, key, value);
                const int id = static_cast<int>(key);
                if (!mesh.HasNode(id) && !mesh.HasElement(id)) {
                    misfit = key;
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

int CFEMDoc::ImportUNV(bool importModel, bool importResults, const char* path) {
    CString source(path ? path : "");
    if (source.IsEmpty() && !AskPath(true, "unv", "VYK UNV Files  (*.unv)|*.unv||", source))
        return -1;
    const CString refused = ReadUNV(importModel, importResults, source);
    if (refused.IsEmpty())
        return 0;
    m_ModelData.m_Notices.push_back({refused, MB_OK | MB_ICONERROR});
    return 1;
}

CString CFEMDoc::ReadUNV(bool importModel, bool importResults, const char* path) {
    const CString source(path ? path : "");
    CStdioFile file;
    if (!file.Open(source, CFile::modeRead | CFile::typeText))
        return "Error in opening the file.\n" + source;
    if (!importModel) {
        // The results of a run of this model: read onto the analysis model the run was written from.
        m_ModelData.ImportUNV(&file, false, importResults, 0, 0);
        file.Close();
        DocumentChanged("Import UNV-file");
        return CString();
    }
    // The whole file is read into a model of its own first; the document changes only when the file
    // yields something it can take.
    CModelData scratch;
    // What the reader reported on the way reaches the caller with the file taken; a refusal below
    // quotes the last of it instead.
    const auto passOnNotices = [this](CModelData& from) {
        for (SNotice& notice : from.m_Notices)
            m_ModelData.m_Notices.push_back(std::move(notice));
        from.m_Notices.clear();
    };
    std::vector<std::string> messages;
    const int read = scratch.ImportUNV(&file, true, importResults, 0, 0, &messages);
    file.Close();
    // What the reader found last (it names the line and the dataset).
    const CString found = messages.empty() ? CString() : CString("\n") + messages.back().c_str();
    if (read == 2)
        return "The file could not be read to its end; the model is kept.\n" + source + found;
    const bool hasMesh = scratch.m_Nodes.GetSize() > 0 && scratch.m_Elements.GetSize() > 0;
    if (!hasMesh) {
        if (!importResults || scratch.m_OutSets.GetSize() == 0)
            return "The file holds no universal-file model: no nodes (dataset 15) with elements (dataset 71) "
                   "and no results (dataset 55 or 57) could be read.\n" +
                   source + found;
        UINT misfit = 0;
        if (!ResultsFitMesh(scratch.m_OutSets, m_MeshData, misfit)) {
            CString text;
            text.Format("The file holds results but no mesh, and its results do not fit the current model: "
                        "node or element %u is not in it.\n%s",
                        misfit, source.GetString());
            return text;
        }
        TakeOver(m_ModelData.m_OutSets, scratch.m_OutSets);
        passOnNotices(scratch);
        DocumentChanged("Import UNV-file");
        return CString();
    }
    // The mesh is built into a document of its own first: a file whose elements name nodes it does
    // not hold leaves the document as it was.
    {
        CFEMDoc trial;
        trial.OnNewDocument();
        try {
            trial.LoadModelData(scratch, true, importResults);
        } catch (CException& e) {
            return CString("Unexpected file format.\n") + source + "\n" + e.what();
        }
    }
    DeleteContents();
    OnNewDocument();
    TakeOver(m_ModelData.m_Nodes, scratch.m_Nodes);
    TakeOver(m_ModelData.m_Elements, scratch.m_Elements);
    TakeOver(m_ModelData.m_Properties, scratch.m_Properties);
    TakeOver(m_ModelData.m_Constraints, scratch.m_Constraints);
    TakeOver(m_ModelData.m_Loads, scratch.m_Loads);
    TakeOver(m_ModelData.m_Functions, scratch.m_Functions);
    TakeOver(m_ModelData.m_OutSets, scratch.m_OutSets);
    m_ModelData.m_nConstraintCodeFlag = scratch.m_nConstraintCodeFlag;
    LoadModelData(m_ModelData, true, importResults);
    passOnNotices(scratch);
    DocumentChanged("Import UNV-file");
    return CString();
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
