#include "gui/analysis/unv_import.h"

#include "gui/analysis/model_data.h"
#include "gui/analysis/result_quantities.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// A dataset that cannot be read any further; the import reports it and passes over the rest of it.
struct DatasetError {
    std::string message;
};

std::string Where(const unv::TextReader& in) {
    return in.Path() + ", line " + std::to_string(in.LineNumber());
}

[[noreturn]] void Fail(const unv::TextReader& in, int dataset, const std::string& what) {
    throw DatasetError{Where(in) + ": dataset " + std::to_string(dataset) + ": " + what +
                       "; the rest of the dataset is passed over."};
}

// Integers of one line, as a formatted read of the line takes them; stops at the first field that
// is not an integer.
std::vector<long long> LineInts(std::string_view line, std::size_t max) {
    std::vector<long long> values;
    while (values.size() < max) {
        long long v = 0;
        std::size_t used = unv::ParseInt(line, v);
        if (used == 0)
            break;
        values.push_back(v);
        line.remove_prefix(used);
    }
    return values;
}

// The first integer of a line, as atoi takes it (0 when there is none).
long long LeadingInt(std::string_view line) {
    long long v = 0;
    return unv::ParseInt(line, v) ? v : 0;
}

// Field number good + 1 of a line (the first one that did not read), for messages.
std::string FirstBadField(std::string_view line, std::size_t good) {
    std::size_t pos = 0;
    for (std::size_t i = 0; i <= good; ++i) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        if (i == good)
            break;
        while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t')
            ++pos;
    }
    if (pos >= line.size())
        return "(missing)";
    std::size_t end = pos;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && end - pos < 20)
        ++end;
    return "\"" + std::string(line.substr(pos, end - pos)) + "\"";
}

// The integers of a record line, at most max of them; fewer than need is a damaged record, reported
// with the field that did not read.
std::vector<long long> RecordInts(const unv::TextReader& in, int dataset, const std::string& line,
                                  std::size_t max, std::size_t need, const std::string& record) {
    std::vector<long long> values = LineInts(line, max);
    if (values.size() < need)
        Fail(in, dataset,
             "field " + std::to_string(values.size() + 1) + " of " + record + " is not a number (" +
                 FirstBadField(line, values.size()) + ")");
    return values;
}

// Reads one value; what() names it for the message, and is called only when the value does not read.
template <class What> void ReadNumber(unv::TextReader& in, int dataset, double& value, What what) {
    switch (in.ReadDouble(value)) {
    case unv::NumberStatus::Ok:
        return;
    case unv::NumberStatus::EndOfFile:
        Fail(in, dataset, "the file ends inside " + what());
    case unv::NumberStatus::NotNumeric:
        Fail(in, dataset, what() + " is not a number (\"" + std::string(in.FailedField()) + "\")");
    }
}

// Reads the next line of a dataset record; the end of the file there is a truncated dataset.
void RecordLine(unv::TextReader& in, int dataset, std::string& line, const std::string& what) {
    if (!in.ReadLine(line))
        Fail(in, dataset, "the file ends before " + what);
}

// Node slot of record node i, and the shape, for the element kinds of dataset 71.
struct ElementKind {
    int propertyType;
    int shape;
    std::vector<int> slots; // slot of record node i; empty: node i in slot i
};

const ElementKind* FindKind(unsigned type, unsigned subtype, unsigned nodes) {
    static const ElementKind brick{25, 8, {6, 7, 4, 5, 2, 3, 0, 1}};
    static const ElementKind quad{13, 4, {2, 3, 0, 1}};
    static const ElementKind quadAxi{23, 4, {2, 3, 0, 1}};
    static const ElementKind quad9{141, 51, {2, 6, 3, 7, 0, 4, 1, 5, 8}};
    static const ElementKind beam{5, 0, {}};
    static const ElementKind truss{1, 0, {}};
    // Spatial elements of the flow solver: corners in the slots its card writer reads them from
    // (a tetrahedron's fourth corner in slot 4, a wedge's bottom triangle in slots 4 to 6).
    static const ElementKind tet4{25, 6, {0, 1, 2, 4}};
    static const ElementKind tet5{25, 6, {0, 1, 2, 4, 8}};
    static const ElementKind tet10{25, 10, {0, 1, 2, 4, 8, 9, 10, 12, 13, 14}};
    static const ElementKind tet11{25, 10, {0, 1, 2, 4, 8, 9, 10, 12, 13, 14, 20}};
    static const ElementKind wedge{25, 7, {4, 5, 6, 0, 1, 2}};
    if (type == 19 && subtype == 115) {
        switch (nodes) {
        case 8:
            return &brick;
        case 5:
            return &tet5;
        case 6:
            return &wedge;
        case 10:
            return &tet10;
        case 11:
            return &tet11;
        default:
            return nullptr;
        }
    }
    if (type == 19 && subtype == 116 && nodes == 4)
        return &tet4;
    if (type == 19 && subtype == 117 && nodes == 6)
        return &wedge;
    if ((type == 27 && (subtype == 44 || subtype == 54)) || (type == 5 && subtype == 94))
        return &quad;
    if (type == 27 && subtype == 84)
        return &quadAxi;
    if (type == 28 && subtype == 45)
        return &quad9;
    if (type == 1 && subtype == 21)
        return &beam;
    if (type == 1 && subtype == 11)
        return &truss;
    return nullptr;
}

// Extrapolation rows: value of shape function m of the W-point family at corner k, the family's
// corners being at +-sqrt(3) in the coordinates in which the integration points are at +-1.
void ExtrapolationRows(int w, double rows[8][8]) {
    const double s = std::sqrt(3.0);
    static const double line[2][1] = {{-1}, {1}};
    static const double quad[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    static const double brick[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                       {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int k = 0; k < w; ++k) {
        for (int m = 0; m < w; ++m) {
            double n = 1.0;
            if (w == 2)
                n = (1 + line[m][0] * line[k][0] * s) / 2;
            else if (w == 4)
                n = (1 + quad[m][0] * quad[k][0] * s) * (1 + quad[m][1] * quad[k][1] * s) / 4;
            else
                n = (1 + brick[m][0] * brick[k][0] * s) * (1 + brick[m][1] * brick[k][1] * s) *
                    (1 + brick[m][2] * brick[k][2] * s) / 8;
            rows[k][m] = n;
        }
    }
}

} // namespace

COutSet* FindResultSet(CModelData& model, int step) {
    INT_PTR i = model.m_OutSets.IndexOf(static_cast<UINT>(step));
    return i < 0 ? nullptr : &model.m_OutSets[i];
}

void RemoveResultSet(CModelData& model, int step) {
    INT_PTR i = model.m_OutSets.IndexOf(static_cast<UINT>(step));
    if (i < 0)
        return;
    model.m_OutSets.m_Array.RemoveAt(i);
    model.m_OutSets.RebuildMap();
}

namespace {

// Buckets of a value map for an expected number of values: 1.2 a value, and a small table when the
// number is not known (the table then widens as the values come, see KeepBuckets).
unsigned HashSizeFor(unsigned expected) {
    constexpr unsigned kFewest = 16;
    const std::uint64_t buckets = std::uint64_t{std::max(expected, kFewest)} * 6u / 5u;
    return static_cast<unsigned>(std::min<std::uint64_t>(buckets, 0x7fffffffu));
}

// A map whose values outgrow its table (twice as many values as buckets) gets a table for twice its
// values, so that a file with more values than expected still reads in linear time.
void KeepBuckets(COutVector& vector) {
    const UINT count = static_cast<UINT>(vector.m_Values.GetCount());
    if (count > 2 * vector.m_Values.GetHashTableSize())
        vector.m_Values.InitHashTable(HashSizeFor(2 * count));
}

// Stores a value the file gives, keeping the vector's table wide enough for its values.
void StoreValue(COutVector& vector, int id, double value) {
    vector.SetValue(id, value);
    KeepBuckets(vector);
}

// How a nodal result (dataset 55) is stored: the vector's id and name, whether it has components, its
// type code, the components kept (0: the values per node) and the effective value (2: a plane
// translation when a node has two values, else a space translation; 3: a space translation).
struct NodalKind {
    int resultType, id;
    const char* name;
    bool vector;
    int typeCode, count;
    int calculator;
};

// The nodal results read that are no quantity of the result options (their own rows in the catalogue
// give the rest).
constexpr NodalKind kOtherNodalKinds[] = {
    {21, 101, "Nodal Potential", false, 35, 0, 0}, {4, 301, "Nodal Force", true, 4, 6, 3},
    {32, 351, "Nodal Force", true, 32, 6, 3},      {75, 601, "Nodal Seepage", false, 75, 0, 0},
    {6, 701, "Nodal eigenvectors", true, 8, 6, 3},
};
// Result types whose steps are made but whose values are passed over.
constexpr int kPassedOver55[] = {30};
constexpr int kPassedOver57[] = {4, 9};
// Element results read that are no quantity of the result options.
constexpr int kOtherElementTypes[] = {111};

std::optional<NodalKind> FindNodalKind(int resultType) {
    if (const SResultQuantity* q = FindNodalImportQuantity(resultType)) {
        const SNodalImport& i = q->nodalImport;
        return NodalKind{resultType, i.id, i.name, q->usesComponent, q->typeCode, i.count, i.effective};
    }
    for (const NodalKind& k : kOtherNodalKinds)
        if (k.resultType == resultType)
            return k;
    return std::nullopt;
}

// Whether the import makes a result step of a dataset of this result type.
bool IsReadResultType(int dataset, int resultType) {
    const auto in = [resultType](const auto& list) {
        return std::find(std::begin(list), std::end(list), resultType) != std::end(list);
    };
    if (IsCatalogueResultType(dataset, resultType))
        return true;
    if (dataset == 55)
        return FindNodalKind(resultType).has_value() || in(kPassedOver55);
    return in(kPassedOver57) || in(kOtherElementTypes);
}

} // namespace

// Value maps are sized by the model the results belong to: the count the caller gave, else the
// model's own table (read from the same file, or the model at hand when only results are read).
unsigned CImporterUNV::NodeHashSize() const {
    unsigned count = m_bNodeCountGiven ? m_nNodeCount : 0;
    if (!m_bNodeCountGiven && m_pModel)
        count = static_cast<unsigned>(m_pModel->m_Nodes.GetSize());
    return HashSizeFor(count);
}

unsigned CImporterUNV::ElementHashSize() const {
    unsigned count = m_bElementCountGiven ? m_nElementCount : 0;
    if (!m_bElementCountGiven && m_pModel)
        count = static_cast<unsigned>(m_pModel->m_Elements.GetSize());
    return HashSizeFor(count);
}

int CImporterUNV::ReadDatasetNumber(unv::TextReader& in, bool& found) {
    found = false;
    bool seen = false;
    std::int64_t delimiterStart = 0;
    long delimiterLine = 0;
    std::string line;
    while (in.ReadLine(line)) {
        if (unv::IsDelimiter(line)) {
            seen = true;
            delimiterStart = in.LineStart();
            delimiterLine = in.LineNumber();
            continue;
        }
        if (seen) {
            found = true;
            m_nDatasetOffset = delimiterStart;
            m_nDatasetLine = delimiterLine;
            return static_cast<int>(LeadingInt(std::string_view(line).substr(0, 6)));
        }
    }
    return 0;
}

void CImporterUNV::Report(const std::string& message) {
    m_Messages.push_back(message);
}

int CImporterUNV::Refused(const std::string& message) {
    m_strRefusal = message;
    Report(message);
    return 2;
}

int CImporterUNV::Import(CStdioFile* file, CModelData* model) {
    m_pModel = model;
    if (!file || !file->m_pStream || !model)
        return 0;
    unv::TextReader in(file->m_pStream, file->GetFilePath().str());
    for (;;) {
        bool found = false;
        int dataset = 0;
        try {
            dataset = ReadDatasetNumber(in, found);
        } catch (const unv::LineRefused& e) {
            return Refused(e.what());
        }
        if (!found)
            break;
        in.SetDataset(dataset);
        try {
            switch (dataset) {
            case 15:
                if (m_bImportModel)
                    ReadNodes(in);
                break;
            case 71:
                if (m_bImportModel)
                    ImportUNV_Elements(in);
                break;
            case 757:
                ReadConstraintSets(in);
                break;
            case 55:
            case 57:
                if (m_bImportResults && ReadStep(in, dataset, nullptr) != 0)
                    return 1;
                break;
            default:
                break;
            }
        } catch (const DatasetError& e) {
            Report(e.message);
        } catch (const CInvalidArgException&) {
            // A vector lookup that failed has been reported; the dataset is passed over.
        } catch (const unv::LineRefused& e) {
            return Refused(e.what());
        }
    }
    if (m_bExtrapolateElementValues && m_bDeriveNodalVelocity && model)
        model->DeriveNodalVector(111, 11, 201, CEffectiveTranslation3D());
    return 0;
}

void CImporterUNV::ReadNodes(unv::TextReader& in) {
    std::string line;
    while (in.ReadLine(line)) {
        if (LeadingInt(line) == -1)
            return;
        long long label = 0, a = 0, b = 0, c = 0;
        double xyz[3] = {};
        std::string_view rest = line;
        long long* ints[4] = {&label, &a, &b, &c};
        std::size_t good = 0;
        for (long long* v : ints) {
            std::size_t used = unv::ParseInt(rest, *v);
            if (used == 0)
                break;
            rest.remove_prefix(used);
            ++good;
        }
        if (good == 4) {
            for (double& x : xyz) {
                std::size_t used = unv::ParseDouble(rest, x);
                if (used == 0)
                    break;
                rest.remove_prefix(used);
                ++good;
            }
        }
        if (good < 7)
            Fail(in, 15,
                 "field " + std::to_string(good + 1) + " of the node record is not a number (" +
                     FirstBadField(line, good) + ")");
        if (label <= 0 || label > 0x7fffffff)
            Fail(in, 15, "node label " + std::to_string(label) + " is not a positive id");
        HNodes node;
        node.m_nSourceTag = 15;
        node.m_nID = static_cast<int>(label);
        node.m_nDefinitionCS = static_cast<int>(a);
        node.m_nDisplacementCS = static_cast<int>(b);
        node.m_nColor = static_cast<int>(c);
        for (int k = 0; k < 6; ++k)
            node.m_nCodes[k] = 1;
        node.m_dX = xyz[0];
        node.m_dY = xyz[1];
        node.m_dZ = xyz[2];
        m_pModel->m_Nodes.Add(node);
    }
}

void CImporterUNV::ImportUNV_Elements(unv::TextReader& in) {
    std::string line;
    while (in.ReadLine(line)) {
        if (LeadingInt(line) == -1)
            return;
        std::vector<long long> h = RecordInts(in, 71, line, 7, 7, "the element record");
        const long long label = h[0], count = h[6];
        if (label <= 0 || label > 0x7fffffff)
            Fail(in, 71, "element label " + std::to_string(label) + " is not a positive id");
        if (count < 0 || count > 100000)
            Fail(in, 71,
                 "element " + std::to_string(label) + " announces " + std::to_string(count) + " nodes");
        const unsigned type = static_cast<unsigned>(h[1]), subtype = static_cast<unsigned>(h[2]);
        std::vector<unsigned> nodes;
        nodes.reserve(static_cast<std::size_t>(count));
        for (long long i = 0; i < count; ++i) {
            long long v = 0;
            switch (in.ReadInt(v, 10)) {
            case unv::NumberStatus::Ok:
                break;
            case unv::NumberStatus::EndOfFile:
                Fail(in, 71, "the file ends inside the node list of element " + std::to_string(label));
            case unv::NumberStatus::NotNumeric:
                Fail(in, 71,
                     "node " + std::to_string(i + 1) + " of element " + std::to_string(label) +
                         " is not a number (\"" + std::string(in.FailedField()) + "\")");
            }
            nodes.push_back(static_cast<unsigned>(v));
        }
        in.DropRestOfLine();

        HElement element;
        element.m_nSourceTag = 71;
        element.m_nID = static_cast<int>(label);
        element.m_nLayer = static_cast<int>(h[4]);
        element.m_nSixth = static_cast<int>(h[5]);
        if (type == 34) {
            element.m_nPropertyType = 29;
            element.m_nShape = 13;
            if (!nodes.empty())
                element.m_nNodes[0] = static_cast<int>(nodes[0]);
            for (std::size_t i = 1; i < nodes.size(); ++i)
                element.m_ExtraNodes.Add(nodes[i]);
        } else {
            const ElementKind* kind = FindKind(type, subtype, static_cast<unsigned>(count));
            if (!kind) {
                // An element kind the model has no shape for is left out, reported once a kind.
                if (m_reportedKinds.insert({type, subtype}).second) {
                    CString message;
                    message.Format("ImportUNV_Elements: Unrecognized element type (Type=%u, Subtype=%u).",
                                   type, subtype);
                    Report(message.str());
                }
                continue;
            }
            if (nodes.size() > (kind->slots.empty() ? 21u : kind->slots.size())) {
                Report(Where(in) + ": dataset 71: element " + std::to_string(label) +
                       " (Type=" + std::to_string(type) + ", Subtype=" + std::to_string(subtype) + ") has " +
                       std::to_string(count) + " nodes, more than its kind holds; the element is left out.");
                continue;
            }
            element.m_nPropertyType = kind->propertyType;
            element.m_nShape = kind->shape;
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                int slot = kind->slots.empty() ? static_cast<int>(i) : kind->slots[i];
                element.m_nNodes[slot] = static_cast<int>(nodes[i]);
            }
        }
        m_pModel->m_Elements.Add(element);
    }
}

void CImporterUNV::ReadConstraintSets(unv::TextReader& in) {
    std::string line;
    if (!in.ReadLine(line))
        return;
    if (LeadingInt(line) == -1)
        return; // an empty dataset
    HConstraints set;
    set.m_nSourceTag = 757;
    set.m_nID = static_cast<int>(LeadingInt(line));
    if (!in.ReadLine(line))
        Fail(in, 757, "the file ends before the name of constraint set " + std::to_string(set.m_nID));
    set.m_strName = CString(line);
    // The set is kept with the nodes read before a damaged line, and the damage reported.
    try {
        while (in.ReadLine(line)) {
            std::vector<long long> v = LineInts(line, 13);
            if (!v.empty() && v[0] == -1)
                break;
            if (v.size() < 2)
                Fail(in, 757,
                     "the constraint record is not a list of integers (" + FirstBadField(line, v.size()) +
                         ")");
            ConsNode node;
            node.m_nNode = static_cast<int>(v[0]);
            node.m_nSecond = static_cast<int>(v[1]);
            node.m_nThird = 0;
            for (int k = 0; k < 11; ++k)
                node.m_nFlags[k] =
                    2 + static_cast<std::size_t>(k) < v.size() ? static_cast<int>(v[2 + k]) : 0;
            set.m_Nodes.Add(node);
        }
    } catch (const DatasetError&) {
        m_pModel->m_Constraints.Add(set);
        throw;
    }
    m_pModel->m_Constraints.Add(set);
}

int CImporterUNV::ReadStep(unv::TextReader& in, int dataset, COutSet* set) {
    std::string line;
    for (int r = 1; r <= 5; ++r)
        RecordLine(in, dataset, line, "header record " + std::to_string(r));
    RecordLine(in, dataset, line, "header record 6");
    std::vector<long long> r6 = RecordInts(in, dataset, line, 6, 6, "header record 6");
    const int resultType = static_cast<int>(r6[3]);
    const int valuesPerNode = static_cast<int>(r6[5]);
    if (!IsReadResultType(dataset, resultType))
        return 0;
    RecordLine(in, dataset, line, "header record 7");
    std::vector<long long> r7 = RecordInts(in, dataset, line, 4, 3, "header record 7");
    const int step = static_cast<int>(r7[2]);
    if (m_nDatasetOffset < 0) {
        CString message;
        message.Format(
            "Error loading step %u. File is to long.\nTurn of 'Import on demand' and try to import the "
            "range of interest only.",
            static_cast<unsigned>(step));
        Report(message.str());
        if (m_pModel)
            RemoveResultSet(*m_pModel, step);
        return 1;
    }
    if (set && set->m_nStep != step)
        return 1;
    RecordLine(in, dataset, line, "header record 8");
    double time = 0.0;
    if (unv::ParseDouble(line, time) == 0)
        Fail(in, dataset, "the time in header record 8 is not a number (" + FirstBadField(line, 0) + ")");
    if (!set) {
        set = FindResultSet(*m_pModel, step);
        if (!set) {
            COutSet created;
            created.m_nStep = step;
            created.m_strName.Format("Step %ld: %10lf", static_cast<long>(step), time);
            created.m_nKind = 33;
            created.m_dTime = time;
            created.m_strFilePath = CString(in.Path());
            created.m_nFileOffset = m_nDatasetOffset;
            created.m_nFileLine = m_nDatasetLine;
            set = &m_pModel->m_OutSets[m_pModel->m_OutSets.Add(created)];
        }
        if (static_cast<unsigned>(step) > 1000u)
            return 0;
    }
    ImportUNVOutBlock(in, set, dataset, resultType, valuesPerNode);
    return 0;
}

int CImporterUNV::ImportUNVOutBlock(unv::TextReader& in, COutSet* set, int dataset, int resultType,
                                    int valuesPerNode) {
    static const CString xyz6[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    if (dataset == 55) {
        const std::optional<NodalKind> kind = FindNodalKind(resultType);
        if (!kind)
            return 0; // type 30 and the rest: passed over
        if (valuesPerNode < 1 || valuesPerNode > 20)
            Fail(in, dataset,
                 "header record 6 announces " + std::to_string(valuesPerNode) + " values per node");
        if (!kind->vector) {
            set->AddVector(kind->id, kind->name, kind->typeCode, 7, NodeHashSize());
            ReadScalarBlock(in, set, kind->id, valuesPerNode);
            return 0;
        }
        const int names = kind->count == 3 ? 3 : 6;
        int count = kind->count ? kind->count : std::min(valuesPerNode, names);
        if (kind->resultType == 11 && valuesPerNode > 6)
            Fail(in, dataset, "a velocity with " + std::to_string(valuesPerNode) + " values per node");
        set->AddComponentVector(kind->id, kind->name, xyz6, kind->typeCode, 7, NodeHashSize(),
                                static_cast<unsigned>(count));
        CEffectiveTranslation2D plane;
        CEffectiveTranslation3D space;
        const CEffectiveValueCalculator& calc = kind->calculator == 2 && valuesPerNode == 2
                                                    ? static_cast<const CEffectiveValueCalculator&>(plane)
                                                    : space;
        ReadVectorBlock(in, set, kind->id, count, valuesPerNode, calc);
        return 0;
    }

    // Dataset 57, element results: every element is taken to have the layout of the first one.
    std::string line;
    if (!in.ReadLine(line))
        return 0;
    in.UnreadLine();
    if (unv::IsDelimiter(line))
        return 0; // no element records (the flow solver's mixed spatial groups)
    std::vector<long long> first = RecordInts(in, dataset, line, 4, 4, "the element record");
    const int nodes = static_cast<int>(first[2]);
    int values = static_cast<int>(first[3]);
    int records = nodes;
    if (values > 6) {
        values = 6;
        records = 2 * nodes;
    }
    int base = 0;
    switch (nodes) {
    case 2:
        base = 3000;
        break;
    case 4:
        base = 6000;
        break;
    case 8:
        base = 60000;
        break;
    default:
        return 0; // element sizes without extrapolation rows: passed over
    }
    if (values < 1 || first[3] > 12 || records > 8)
        Fail(in, dataset,
             "element records of " + std::to_string(nodes) + " nodes with " + std::to_string(first[3]) +
                 " values per node cannot be read");
    static const CString tensor[6] = {"XX", "YY", "ZZ", "XY", "YZ", "ZX"};
    static const CString blank[6] = {"", "", "", "", "", ""};
    CEquivalentVonMisesStress vonMises;
    CEquivalentStrain strain;
    CEffectiveScalar scalar;
    CEffectiveTranslation3D translation;
    int id = 0;
    const CString* names = nullptr;
    const char* name = nullptr;
    const CEffectiveValueCalculator* calc = nullptr;
    bool tensorOrder = true;
    switch (resultType) {
    case 2:
        id = base + 1, name = "Element Stress", names = tensor, calc = &vonMises;
        break;
    case 3:
        id = base + 101, name = "Element Strain", names = tensor, calc = &strain;
        break;
    case 20:
        id = base + 501, name = "Element Fluid Pressure", names = blank, calc = &scalar;
        break;
    case 22:
        id = base + 551, name = "Element Swelling Pressure", names = blank, calc = &scalar;
        break;
    case 111:
        id = base + 401, name = "Element Velocity", names = xyz6, calc = &translation, tensorOrder = false;
        if (values > 3)
            Fail(in, dataset, "element velocities with " + std::to_string(values) + " values per node");
        break;
    default:
        return 0; // types 4 and 9: passed over
    }
    set->AddMultiVector(id, name, names, resultType, 7, ElementHashSize(), static_cast<unsigned>(records),
                        static_cast<unsigned>(values));
    ReadElementBlock(in, set, id, nodes, records, values, *calc, tensorOrder);
    return 0;
}

void CImporterUNV::ReadScalarBlock(unv::TextReader& in, COutSet* set, int id, int valuesPerNode) {
    COutVector* vector = set->GetVector(id);
    std::string line;
    while (in.ReadLine(line)) {
        if (unv::IsDelimiter(line))
            return;
        long long label = 0;
        if (unv::ParseInt(line, label) == 0)
            Fail(in, 55, "the node label is not a number (" + FirstBadField(line, 0) + ")");
        double value = 0.0;
        ReadNumber(in, 55, value, [&] { return "the value of node " + std::to_string(label); });
        for (int i = 1; i < valuesPerNode; ++i) {
            double ignored = 0.0;
            ReadNumber(in, 55, ignored, [&] {
                return "value " + std::to_string(i + 1) + " of node " + std::to_string(label);
            });
        }
        in.DropRestOfLine();
        StoreValue(*vector, static_cast<int>(label), value);
    }
}

void CImporterUNV::ReadVectorBlock(unv::TextReader& in, COutSet* set, int id, int count, int valuesPerNode,
                                   const CEffectiveValueCalculator& calculator) {
    COutVector* compound = set->GetVector(id);
    if (compound->GetComponentCount() < count)
        Fail(in, 55,
             "the set holds this quantity with " + std::to_string(compound->GetComponentCount()) +
                 " components already, this dataset has " + std::to_string(count));
    std::vector<COutVector*> components;
    for (int i = 0; i < count; ++i)
        components.push_back(set->GetVector(compound->m_nComponentIDs[i]));
    double values[20] = {};
    std::string line;
    while (in.ReadLine(line)) {
        if (unv::IsDelimiter(line))
            return;
        long long label = 0;
        if (unv::ParseInt(line, label) == 0)
            Fail(in, 55, "the node label is not a number (" + FirstBadField(line, 0) + ")");
        for (int i = 0; i < valuesPerNode; ++i)
            ReadNumber(in, 55, values[i], [&] {
                return "value " + std::to_string(i + 1) + " of node " + std::to_string(label);
            });
        in.DropRestOfLine();
        for (int i = 0; i < count && i < valuesPerNode; ++i)
            StoreValue(*components[static_cast<std::size_t>(i)], static_cast<int>(label), values[i]);
        StoreValue(*compound, static_cast<int>(label), calculator.Calculate(values));
    }
}

void CImporterUNV::ReadElementBlock(unv::TextReader& in, COutSet* set, int id, int nodesPerElement,
                                    int recordsPerElement, int valuesPerRecord,
                                    const CEffectiveValueCalculator& calculator, bool tensorOrder) {
    const int w = recordsPerElement;
    const int y = valuesPerRecord;
    double rows[8][8];
    ExtrapolationRows(w, rows);

    // Point slot of record i, and component slot of value j.
    static const int slots2[2] = {0, 1};
    static const int slots4[4] = {2, 3, 0, 1};
    static const int slots8[8] = {6, 7, 4, 5, 2, 3, 0, 1};
    static const int slots8of4[8] = {6, 2, 7, 3, 4, 0, 5, 1};
    const int* pointSlot = w == 2 ? slots2 : w == 4 ? slots4 : nodesPerElement == 8 ? slots8 : slots8of4;
    static const int tensorSlots[6] = {0, 3, 1, 5, 4, 2};
    const bool permute = tensorOrder && y == 6;

    COutVector* top = set->GetVector(id);
    COutVector* nodeVectors[8] = {};
    COutVector* components[8][6] = {};
    // A quantity the set holds already (an earlier dataset of the step) must have this layout.
    bool fits = top->GetComponentCount() == w;
    for (int k = 0; fits && k < w; ++k)
        fits = set->HasVector(top->m_nComponentIDs[k]) &&
               set->GetVector(top->m_nComponentIDs[k])->GetComponentCount() == y;
    if (!fits)
        Fail(in, 57, "the set holds this quantity with another layout already");
    for (int k = 0; k < w; ++k) {
        nodeVectors[k] = set->GetVector(top->m_nComponentIDs[k]);
        for (int j = 0; j < y; ++j)
            components[k][j] = set->GetVector(nodeVectors[k]->m_nComponentIDs[j]);
    }

    std::string line;
    while (in.ReadLine(line)) {
        if (unv::IsDelimiter(line))
            return;
        std::vector<long long> head = RecordInts(in, 57, line, 4, 4, "the element record");
        const int element = static_cast<int>(head[0]);
        const int announced =
            static_cast<int>(head[3]) > 6 ? 2 * static_cast<int>(head[2]) : static_cast<int>(head[2]);
        if (head[2] != nodesPerElement || announced != w || std::min<long long>(head[3], 6) != y)
            Fail(in, 57,
                 "element " + std::to_string(element) + " has a layout other than the first element's (" +
                     std::to_string(head[2]) + " nodes, " + std::to_string(head[3]) + " values)");
        double at[8][6] = {};
        for (int i = 0; i < w; ++i) {
            for (int j = 0; j < y; ++j) {
                double v = 0.0;
                ReadNumber(in, 57, v, [&] {
                    return "value " + std::to_string(j + 1) + " of record " + std::to_string(i + 1) +
                           " of element " + std::to_string(element);
                });
                at[pointSlot[i]][permute ? tensorSlots[j] : j] = v;
            }
            in.DropRestOfLine();
        }
        double sum = 0.0;
        for (int k = 0; k < w; ++k) {
            double corner[20] = {};
            for (int j = 0; j < y; ++j) {
                if (m_bExtrapolateElementValues) {
                    double c = 0.0;
                    for (int m = 0; m < w; ++m)
                        c += rows[k][m] * at[m][j];
                    corner[j] = c;
                } else {
                    corner[j] = at[k][j];
                }
                StoreValue(*components[k][j], element, corner[j]);
            }
            double effective = calculator.Calculate(corner);
            StoreValue(*nodeVectors[k], element, effective);
            sum += effective;
        }
        StoreValue(*top, element, sum / w);
    }
}

int CImporterUNV::LoadStep(COutSet* set) {
    if (!set)
        return 0;
    // Loading on demand fills the set alone: no model table is touched.
    CModelData* const model = m_pModel;
    m_pModel = nullptr;
    struct Restore {
        CImporterUNV* importer;
        CModelData* model;
        ~Restore() { importer->m_pModel = model; }
    } restore{this, model};
    std::FILE* stream = std::fopen(set->m_strFilePath.GetString(), "rb");
    if (!stream) {
        Report("Error in opening the file.");
        return 0;
    }
    unv::TextReader in(stream, set->m_strFilePath.str());
    if (in.Seek(set->m_nFileOffset)) {
        in.SetLineNumber(set->m_nFileLine > 0 ? set->m_nFileLine - 1 : 0);
        try {
            for (;;) {
                bool found = false;
                int dataset = ReadDatasetNumber(in, found);
                if (!found || (dataset != 55 && dataset != 57))
                    break;
                in.SetDataset(dataset);
                try {
                    if (ReadStep(in, dataset, set) != 0)
                        break;
                } catch (const DatasetError& e) {
                    Report(e.message);
                } catch (const CInvalidArgException&) {
                }
            }
        } catch (const unv::LineRefused& e) {
            Refused(e.what());
        }
    }
    std::fclose(stream);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The analysis model's side of the import

int CModelData::ImportUNV(CStdioFile* file, bool importModel, bool importResults, unsigned nodeCount,
                          unsigned elementCount, std::vector<std::string>* messages) {
    if (importModel)
        ClearModelTables();
    if (importResults)
        m_OutSets.RemoveAll();
    CImporterUNV importer;
    importer.m_bImportModel = importModel;
    importer.m_bImportResults = importResults;
    if (nodeCount) {
        importer.m_nNodeCount = nodeCount;
        importer.m_bNodeCountGiven = true;
    }
    if (elementCount) {
        importer.m_nElementCount = elementCount;
        importer.m_bElementCountGiven = true;
    }
    const int result = importer.Import(file, this);
    for (const std::string& message : importer.m_Messages)
        m_Notices.push_back({CString(message), MB_OK});
    if (messages)
        *messages = std::move(importer.m_Messages);
    return result;
}

int CModelData::DeriveNodalVector(int sourceType, int targetType, int targetId,
                                  const CEffectiveValueCalculator& calculator) {
    static const CString names[6] = {"X", "Y", "Z", "RX", "RY", "RZ"};
    for (INT_PTR s = 0; s < m_OutSets.GetSize(); ++s) {
        COutSet& set = m_OutSets[s];
        int sourceId = 0, existing = 0;
        if (!set.FindVectorByType(sourceType, &sourceId) || set.FindVectorByType(targetType, &existing))
            return -1;
        int nodeVectors = 0, components = 0;
        CString name;
        {
            COutVector* source = set.GetVector(sourceId);
            nodeVectors = source->GetComponentCount();
            if (nodeVectors == 0)
                return -1;
            components = std::min(set.GetVector(source->m_nComponentIDs[0])->GetComponentCount(), 6);
            name = source->m_strName;
        }
        const unsigned hash = static_cast<unsigned>(m_Nodes.GetSize()) * 6u / 5u;
        set.AddComponentVector(targetId, name, names, targetType, 7, hash, static_cast<unsigned>(components));
        // Pointers are taken after the vectors were added (adding may move the array).
        COutVector* source = set.GetVector(sourceId);
        std::vector<std::vector<COutVector*>> sourceComponents(static_cast<std::size_t>(nodeVectors));
        for (int m = 0; m < nodeVectors; ++m) {
            COutVector* node = set.GetVector(source->m_nComponentIDs[m]);
            for (int l = 0; l < components; ++l)
                sourceComponents[static_cast<std::size_t>(m)].push_back(
                    set.GetVector(node->m_nComponentIDs[l]));
        }
        COutVector* target = set.GetVector(targetId);
        std::vector<COutVector*> targetComponents;
        for (int l = 0; l < components; ++l)
            targetComponents.push_back(set.GetVector(targetId + 1 + l));

        // Sums and counts per node; a node no element touches keeps the value 0.
        std::vector<double> sums(
            static_cast<std::size_t>(m_Nodes.GetSize()) * static_cast<std::size_t>(components), 0.0);
        std::vector<int> counts(static_cast<std::size_t>(m_Nodes.GetSize()), 0);
        int n = nodeVectors;
        for (INT_PTR e = 0; e < m_Elements.GetSize(); ++e) {
            const HElement& element = m_Elements[e];
            if (element.m_nShape == 0)
                continue;
            if (element.m_nShape == 4)
                n = 4;
            else if (element.m_nShape == 8)
                n = 8;
            if (n == 0)
                continue;
            double value = 0.0;
            if (!source->m_Values.Lookup(static_cast<UINT>(element.m_nID), value))
                continue; // no value of this element in the source
            const int used = std::min(n, nodeVectors);
            for (int m = 0; m < used; ++m) {
                INT_PTR node = m_Nodes.IndexOf(static_cast<UINT>(element.m_nNodes[m]));
                if (node < 0)
                    continue;
                ++counts[static_cast<std::size_t>(node)];
                for (int l = 0; l < components; ++l) {
                    double v = 0.0;
                    if (sourceComponents[static_cast<std::size_t>(m)][static_cast<std::size_t>(l)]
                            ->m_Values.Lookup(static_cast<UINT>(element.m_nID), v))
                        sums[static_cast<std::size_t>(node) * static_cast<std::size_t>(components) +
                             static_cast<std::size_t>(l)] += v;
                }
            }
        }
        for (INT_PTR i = 0; i < m_Nodes.GetSize(); ++i) {
            const UINT id = static_cast<UINT>(m_Nodes[i].m_nID);
            double values[20] = {};
            const int count = counts[static_cast<std::size_t>(i)];
            for (int l = 0; l < components; ++l) {
                const double sum = sums[static_cast<std::size_t>(i) * static_cast<std::size_t>(components) +
                                        static_cast<std::size_t>(l)];
                values[l] = count > 0 ? sum / count : 0.0;
                targetComponents[static_cast<std::size_t>(l)]->m_Values.SetAt(id, values[l]);
            }
            target->SetValue(static_cast<int>(id), calculator.Calculate(values));
        }
        for (COutVector* c : targetComponents)
            c->UpdateRange();
    }
    return 0;
}
