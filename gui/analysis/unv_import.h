// Universal-file import: nodes (dataset 15), elements (71) and constraint sets (757) into the
// analysis model, nodal (55) and element (57) results into its result sets. Steps above 1000 are
// only indexed and their values are read on demand from the stored file offset (LoadStep).
//
// Damaged input never crashes the import: a dataset that cannot be read is reported with the file,
// the line and the field, and passed over; what was read before stays in the model.
#pragma once

#include "gui/analysis/out_set.h"
#include "gui/analysis/unv_reader.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

class CModelData;
class CStdioFile;

// The result set of a step in the model's table, or null.
COutSet* FindResultSet(CModelData& model, int step);
// Removes the set of a step from the table and rebuilds the step map.
void RemoveResultSet(CModelData& model, int step);

class CImporterUNV {
public:
    CImporterUNV() = default;
    virtual ~CImporterUNV() = default;

    // Reads the whole file (open, at its start) into the model. Returns 0 after the end of the file,
    // 1 when the import stopped at a dataset whose file position is unknown, 2 when it stopped at a
    // line it refused (too long, or binary data; the reason is in m_strRefusal).
    int Import(CStdioFile* file, CModelData* model);
    // Reads the result datasets of the set's step from the set's file, starting at its offset.
    int LoadStep(COutSet* set);

    bool m_bImportModel = true;
    bool m_bImportResults = true;
    bool m_bExtrapolateElementValues = true;
    bool m_bDeriveNodalVelocity = true;
    CModelData* m_pModel = nullptr;
    std::int64_t m_nDatasetOffset = 0;
    long m_nDatasetLine = 0;
    unsigned m_nNodeCount = 0;
    bool m_bNodeCountGiven = false;
    unsigned m_nElementCount = 0;
    bool m_bElementCountGiven = false;
    // Why the reading stopped at a refused line (file, line, dataset); empty otherwise.
    std::string m_strRefusal;
    // Every message of the reading, in order (each names the file, the line and the dataset where
    // it has them): datasets passed over, element kinds left out, a refused line.
    std::vector<std::string> m_Messages;

private:
    void Report(const std::string& message);
    int Refused(const std::string& message);
    int ReadDatasetNumber(unv::TextReader& in, bool& found);
    void ReadNodes(unv::TextReader& in);
    void ImportUNV_Elements(unv::TextReader& in);
    void ReadConstraintSets(unv::TextReader& in);
    int ReadStep(unv::TextReader& in, int dataset, COutSet* set);
    int ImportUNVOutBlock(unv::TextReader& in, COutSet* set, int dataset, int resultType, int valuesPerNode);
    void ReadScalarBlock(unv::TextReader& in, COutSet* set, int id, int valuesPerNode);
    void ReadVectorBlock(unv::TextReader& in, COutSet* set, int id, int count, int valuesPerNode,
                         const CEffectiveValueCalculator& calculator);
    void ReadElementBlock(unv::TextReader& in, COutSet* set, int id, int nodesPerElement,
                          int recordsPerElement, int valuesPerRecord,
                          const CEffectiveValueCalculator& calculator, bool tensorOrder);

    unsigned NodeHashSize() const;
    unsigned ElementHashSize() const;

    // Element kinds already reported as unrecognised (one message a kind).
    std::set<std::pair<unsigned, unsigned>> m_reportedKinds;
};
