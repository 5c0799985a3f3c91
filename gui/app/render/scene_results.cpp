#include "gui/app/render/scene_results.h"

#include "gui/analysis/model_data.h"
#include "gui/analysis/result_quantities.h"
#include "gui/analysis/string_advanced.h"
#include "gui/app/render/mesh_lookup.h"
#include "gui/document/tesk_doc.h"

#include <algorithm>
#include <cmath>

using Math3d::M3d;

const SMirror kMirrors[MirrorCount] = {
    {"x", {-1, 1, 1}, 0},   {"y", {1, -1, 1}, 1},   {"z", {1, 1, -1}, 3},     {"xy", {-1, -1, 1}, 2},
    {"xz", {-1, 1, -1}, 4}, {"yz", {1, -1, -1}, 5}, {"xyz", {-1, -1, -1}, 6},
};

namespace {

bool Lookup(const COutVector* vector, int id, double& value) {
    return vector && vector->m_Values.Lookup(static_cast<UINT>(id), value);
}

double ValueOr(const COutVector* vector, int id, double otherwise) {
    double v;
    return Lookup(vector, id, v) ? v : otherwise;
}

// The vector of the id when the set holds it; a missing id is a missing value, never a message.
COutVector* VectorById(COutSet& set, int id) {
    return id >= 1 && set.HasVector(id) ? set.GetVector(id) : nullptr;
}

double ModelDiagonal(const CTeskDoc& doc) {
    return doc.m_ModelBox.GetSize().Length();
}

// The type code of the displacement the deformed shape moves the nodes by.
int DisplacementType() {
    return GetResultQuantity(ResultQuantity::Displacement).typeCode;
}

} // namespace

int CSceneResults::ColourIndex(double c) {
    return static_cast<int>(std::floor(std::clamp(c, 0.0, 1.0) * 255 + 256.5));
}

COutVector* CSceneResults::GetResultVector(COutSet& set, int typeCode, int offset) {
    int id = 0;
    if (!set.FindVectorByType(typeCode, &id))
        return nullptr;
    return VectorById(set, id + offset);
}

double CSceneResults::GetLargestDisplacement(CModelData& model) {
    double largest = 0.0;
    for (INT_PTR i = 0; i < model.m_OutSets.GetSize(); ++i)
        if (const COutVector* d = GetResultVector(model.m_OutSets[i], DisplacementType(), 0))
            largest = std::max(largest, d->m_dMaxAbs);
    return largest;
}

void CSceneResults::Prepare(CTeskDoc& doc, bool resultsShown) {
    const CResultOptions& options = doc.m_ResultOptions;
    m_bResultsShown = resultsShown;
    m_bDeformedOn = options.m_Deformed.m_bEnabled != 0;
    m_pContour = nullptr;
    std::fill(std::begin(m_pPositions), std::end(m_pPositions), nullptr);
    m_nPositionCount = 0;
    std::fill(std::begin(m_pDisplacement), std::end(m_pDisplacement), nullptr);
    std::fill(std::begin(m_pVectorPlot), std::end(m_pVectorPlot), nullptr);
    m_dMin = m_dMax = 0.0;

    CModelData& model = doc.m_ModelData;
    const unsigned step = options.m_nCurrentStep;
    if (step >= 1 && step <= static_cast<unsigned>(model.m_OutSets.GetSize())) {
        COutSet& set = model.m_OutSets[static_cast<INT_PTR>(step - 1)];
        for (int i = 0; i < 4; ++i)
            m_pDisplacement[i] = GetResultVector(set, DisplacementType(), i);
        if (!options.m_Deformed.m_bAutoScale) {
            m_dDeformScale = options.m_Deformed.m_dScale;
        } else {
            // One scale for every step: the largest displacement of the analysis is a fifth of the
            // model's diagonal.
            const double largest = GetLargestDisplacement(model);
            m_dDeformScale = largest == 0 || !m_pDisplacement[0] ? 1.0 : 0.2 * ModelDiagonal(doc) / largest;
        }
        if (options.m_ContourPlot.m_bEnabled)
            PrepareContour(set, options);
        if (options.m_Vectors.m_bEnabled) {
            if (const int type = VectorQuantityType(options.m_Vectors.m_nQuantity)) {
                if ((m_pVectorPlot[0] = GetResultVector(set, type, 0)))
                    for (int i = 0; i < 3; ++i)
                        m_pVectorPlot[i + 1] = VectorById(set, m_pVectorPlot[0]->m_nComponentIDs[i]);
            }
        }
    }
    PrepareRange(options);
    for (int k = 0; k < MirrorCount; ++k)
        m_pMirror[k] = &options.m_Misc.m_nSymmetryPlane[kMirrors[k].flag];
}

void CSceneResults::PrepareContour(COutSet& set, const CResultOptions& options) {
    const CResultOptions::CContourPlot& contour = options.m_ContourPlot;
    m_strContourTitle = "No results";
    const SResultQuantity* quantity = FindResultQuantity(contour.m_nQuantity);
    if (!quantity)
        return;
    const int type = quantity->typeCode == CustomType ? contour.m_nCustomVariable : quantity->typeCode;
    const int component = quantity->usesComponent ? contour.m_nComponent : 0;
    if (quantity->nodal) {
        m_pContour = GetResultVector(set, type, component);
        m_bContourNodal = 1;
        if (m_pContour)
            m_strContourTitle = m_pContour->m_strName;
        return;
    }
    // Element-node values: one vector per node position under the quantity's main vector.
    m_pContour = GetResultVector(set, type, 0);
    m_bContourNodal = 0;
    if (!m_pContour)
        return;
    for (int i = 0; i < MaxPositions && m_pContour->m_nComponentIDs[i] >= 1; ++i) {
        COutVector* position = VectorById(set, m_pContour->m_nComponentIDs[i]);
        if (position && component > 0)
            position = component <= COutVector::MaxComponents
                           ? VectorById(set, position->m_nComponentIDs[component - 1])
                           : nullptr;
        if (position && !quantity->keepsTitle) {
            m_strContourTitle = position->m_strName;
            if (component == 0)
                m_strContourTitle += quantity->equivalentSuffix;
        }
        m_pPositions[m_nPositionCount++] = position;
    }
}

void CSceneResults::PrepareRange(const CResultOptions& options) {
    const CResultOptions::CContourPlot& contour = options.m_ContourPlot;
    if (!contour.m_bAutoRange) {
        m_dMin = contour.m_dMin;
        m_dMax = contour.m_dMax;
    } else if (m_pContour) {
        if (m_bContourNodal) {
            m_dMin = m_pContour->m_dMin;
            m_dMax = m_pContour->m_dMax;
        } else {
            bool first = true;
            for (int i = 0; i < m_nPositionCount; ++i) {
                const COutVector* p = m_pPositions[i];
                if (!p)
                    continue;
                m_dMin = first ? p->m_dMin : std::min(m_dMin, p->m_dMin);
                m_dMax = first ? p->m_dMax : std::max(m_dMax, p->m_dMax);
                first = false;
            }
        }
        if (std::fabs(m_dMin) < 1e-20)
            m_dMin = 0.0;
        if (std::fabs(m_dMax) < 1e-20)
            m_dMax = 0.0;
        // A range below a millionth of the values' size is no range.
        if ((std::fabs(m_dMin) + std::fabs(m_dMax)) / 2 * 1e-6 > std::fabs(m_dMax - m_dMin))
            m_dMax = m_dMin;
    }
    m_dRange = m_dMax - m_dMin;
    m_dInvRange = m_dRange != 0 ? 1.0 / m_dRange : 0.0;
}

bool CSceneResults::IsDeformationActive() const {
    return m_bResultsShown && m_bDeformedOn && m_pDisplacement[1] && m_pDisplacement[2] && m_pDisplacement[3];
}

void CSceneResults::DeformPoint(int nodeId, M3d& point) const {
    if (!IsDeformationActive())
        return;
    point += M3d(ValueOr(m_pDisplacement[1], nodeId, 0.0), ValueOr(m_pDisplacement[2], nodeId, 0.0),
                 ValueOr(m_pDisplacement[3], nodeId, 0.0)) *
             m_dDeformScale;
}

void CSceneResults::AverageElementResults(const CTeskDoc& doc) {
    m_Averages.clear();
    if (m_bContourNodal || !m_pContour)
        return;
    const CMeshData& mesh = doc.m_MeshData;
    m_Averages.reserve(static_cast<std::size_t>(mesh.GetNodeCount()));
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i)
        m_Averages[mesh.GetNode(i)->m_nID] = SAverage();
    const bool bottom = doc.m_ResultOptions.m_ContourPlot.m_nShellSide == 1;
    for (INT_PTR e = 0; e < mesh.GetElementCount(); ++e) {
        const CMeshElem& element = *mesh.GetElement(e);
        int nodes[CMeshData::MaxElementNodes];
        int count = 0;
        if (!ElementNodeIds(mesh, element, nodes, count))
            continue;
        if (count == 5 || count == 9)
            --count; // the centre node takes no element-node value
        // Shells take the second set of four values for their bottom side.
        int offset = 0;
        if (bottom && element.m_nType == SEL_ELEM2D && doc.m_PropData.HasId(element.m_nProperty)) {
            const int type = doc.m_PropData.GetPropertyById(element.m_nProperty).m_nType;
            offset = type == 15 || type == 16 ? 4 : 0;
        }
        for (int j = 0; j < count; ++j) {
            const int position = j + offset;
            if (position >= m_nPositionCount || !m_pPositions[position])
                continue; // a position the quantity does not have is a missing value
            const auto it = m_Averages.find(nodes[j]);
            if (it == m_Averages.end())
                continue;
            it->second.value += ValueOr(m_pPositions[position], element.m_nID, 0.0);
            ++it->second.count;
        }
    }
    for (auto& [id, average] : m_Averages)
        if (average.count > 1)
            average.value /= average.count;
}

double CSceneResults::NodeValue(int nodeId) const {
    if (!m_pContour)
        return m_dMin;
    if (m_bContourNodal)
        return ValueOr(m_pContour, nodeId, m_dMin);
    const auto it = m_Averages.find(nodeId);
    return it != m_Averages.end() ? it->second.value : m_dMin;
}

double CSceneResults::SectionValue(int nodeId) const {
    if (!m_pContour)
        return 0.0;
    double v;
    if (m_bContourNodal) {
        if (!Lookup(m_pContour, nodeId, v))
            return 0.0;
    } else {
        const auto it = m_Averages.find(nodeId);
        if (it == m_Averages.end())
            return 0.0;
        v = it->second.value;
    }
    return Fraction(v);
}

void CSceneResults::GetVectorArrows(const CTeskDoc& doc, std::vector<SVectorArrow>& arrows) const {
    arrows.clear();
    if (!HasVectorPlot())
        return;
    const COutVector* plotted = m_pVectorPlot[0];
    const double m0 = plotted->m_dMin;
    const double m1 = plotted->m_dMax;
    // A field of one value: every arrow at the top colour, as long as the value says.
    const bool flat = m1 == m0;
    const double k = !flat ? 1.0 / (m1 - m0) : m1 != 0 ? 1.0 / std::fabs(m1) : 1.0;
    double diagonal = ModelDiagonal(doc);
    if (diagonal == 0)
        diagonal = 1.0;
    const CMeshData& mesh = doc.m_MeshData;
    const INT_PTR elements = mesh.GetElementCount();
    const double base =
        elements > 0 ? diagonal / (2 * std::sqrt(static_cast<double>(elements))) : diagonal / 0.05;
    arrows.reserve(static_cast<std::size_t>(mesh.GetNodeCount()));
    for (INT_PTR i = 0; i < mesh.GetNodeCount(); ++i) {
        const CMeshNode& node = *mesh.GetNode(i);
        const double f = ValueOr(plotted, node.m_nID, 0.0);
        const M3d v(ValueOr(m_pVectorPlot[1], node.m_nID, 0.0), ValueOr(m_pVectorPlot[2], node.m_nID, 0.0),
                    ValueOr(m_pVectorPlot[3], node.m_nID, 0.0));
        const double c = flat ? 1.0 : std::clamp((f - m0) * k, 0.0, 1.0);
        SVectorArrow arrow;
        arrow.start = node.m_Position;
        DeformPoint(node.m_nID, arrow.start);
        arrow.tip = arrow.start + v * (base * k);
        arrow.index = c * 255 + 256;
        arrows.push_back(arrow);
    }
}

void CSceneResults::GetTitles(const CResultOptions& options, std::vector<STextLine>& lines) const {
    lines.clear();
    if (!m_bResultsShown) {
        lines.push_back({10, 20, "Finite element model"});
        return;
    }
    double y = 20;
    CString text;
    if (options.m_ContourPlot.m_bEnabled) {
        text.Format("Contour plot:  %s", m_strContourTitle.GetString());
        lines.push_back({10, y, text});
        y += 20;
    }
    if (options.m_Deformed.m_bEnabled) {
        text.Format("Deformed ( Scale factor = %.3g )", m_dDeformScale);
        lines.push_back({10, y, text});
    }
}

int CSceneResults::LegendLabelStep(int colours) {
    const double r = std::floor(std::log2(colours / 12.0) + 0.5);
    return r > 0 ? 1 << static_cast<int>(r) : 1;
}

void CSceneResults::GetLegendLabels(int colours, int height, std::vector<SLegendLabel>& labels) const {
    labels.clear();
    const int n = std::max(colours, 1);
    const int step = LegendLabelStep(n);
    const double bottom = height - 200;
    for (int i = 0; i <= n; ++i) {
        if (i % step != 0 && i != n)
            continue;
        SLegendLabel label;
        label.position = i;
        label.value = m_dMin + i * (m_dMax - m_dMin) / n;
        label.y = bottom + i * (10 - bottom) / n;
        CStringAdvanced text;
        text.Format("%9.2.2e", label.value);
        label.text = text;
        labels.push_back(label);
    }
}
