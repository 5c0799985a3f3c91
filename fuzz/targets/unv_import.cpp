// The universal-file import of Tesk on a file held in memory, as File/Import UNV runs it (the model
// and the results into a model of their own, then the document's mesh rebuilt from them, and steps
// above 1000 loaded on demand) and as Calculation/Run runs it (the results only, onto a small model
// at hand). The documents and the small model are made once; each input costs only its own import.
// Damaged files are reported and passed over; nothing may crash.
#include "gui/analysis/unv_import.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_target.h"
#include "fuzz/tesk_support.h"
#include "gui/model/fem_doc.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace unv_import_fuzz {

struct Fixture {
    Fixture() {
        vykf_fuzz::silence_messages();
        // Tables sized for the small files the fuzzer makes (emptying a table keeps its size), so that
        // a run does not walk the buckets of a model of 50,000 nodes.
        imported.m_Nodes.m_Map.InitHashTable(101);
        imported.m_Elements.m_Map.InitHashTable(101);
        imported.m_OutSets.m_Map.InitHashTable(101);
        // The model at hand: a strip of two quadrilaterals on six nodes.
        for (int id = 1; id <= 6; ++id) {
            HNodes node;
            node.m_nID = id;
            node.m_dX = (id - 1) % 3;
            node.m_dY = (id - 1) / 3;
            atHand.m_Nodes.Add(node);
        }
        for (int id = 1; id <= 2; ++id) {
            HElement element;
            element.m_nID = id;
            element.m_nShape = 4;
            const int nodes[4] = {id, id + 1, id + 4, id + 3};
            for (int k = 0; k < 4; ++k)
                element.m_nNodes[k] = nodes[k];
            atHand.m_Elements.Add(element);
        }
    }
    CFEMDoc document;    // rebuilt from each imported model
    CModelData imported; // File/Import: the model and results of the input
    CModelData atHand;   // Calculation/Run: the results of the input onto this model
};

void ImportInto(CModelData& model, const std::string& path, bool importModel) {
    CStdioFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::typeText))
        return;
    model.ImportUNV(&file, importModel, true, 0, 0);
    file.Close();
}

} // namespace unv_import_fuzz

VYKF_FUZZ_TARGET(unv_import) {
    using namespace unv_import_fuzz;
    static vykf_fuzz::MemoryFile file;
    static Fixture& fixture = *new Fixture;
    const std::string& path = file.hold(data, size);

    ImportInto(fixture.imported, path, true);
    fixture.document.OnNewDocument();
    try {
        fixture.document.LoadModelData(fixture.imported, true, true);
    } catch (CException&) {
        // A model whose elements name nodes it does not hold: refused by the document.
    }
    int loaded = 0;
    for (INT_PTR s = 0; s < fixture.imported.m_OutSets.GetSize() && loaded < 4; ++s) {
        COutSet& set = fixture.imported.m_OutSets[s];
        if (set.m_Vectors.GetSize() == 0) {
            CImporterUNV loader;
            loader.LoadStep(&set);
            ++loaded;
        }
    }

    ImportInto(fixture.atHand, path, false);

    // What the input brought is let go within its run, so that the fuzzer's leak check (run again on
    // any input that keeps memory) has no cause to look.
    fixture.imported.Clear();
    fixture.document.DeleteContents();
    fixture.atHand.m_OutSets.RemoveAll();
    fixture.atHand.m_Constraints.RemoveAll();
    return 0;
}
