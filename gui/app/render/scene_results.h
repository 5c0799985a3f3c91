// CSceneResults: what the scene shows of the current result step, taken from the step's result set
// by the document's result options: the contour quantity with its range and title, the element
// results averaged to the nodes, the deformed shape with its scale, the vector plot's arrows, the
// titles and the legend's labels. A value becomes a colour index of the palette's result half
// (256 low to 511 high), which the drawing interpolates across lines and faces.
#pragma once

#include "gui/analysis/out_set.h"
#include "gui/math/math3d.h"
#include "platform/core/string.h"

#include <unordered_map>
#include <vector>

class CModelData;
class CResultOptions;
class CTeskDoc;

// A mirror of the planar symmetry: the coordinate signs it applies and the place of its switch
// among the result options' seven symmetry-plane flags (stored by bit combination: x, y, xy, z,
// xz, yz, xyz).
struct SMirror {
    const char* name;
    int signs[3];
    int flag;
};
constexpr int MirrorCount = 7;
// The mirrors in the scene's order x, y, z, xy, xz, yz, xyz.
extern const SMirror kMirrors[MirrorCount];

class CSceneResults {
public:
    static constexpr int MaxPositions = COutVector::MaxComponents;
    // The colour index of the fraction c (clamped to 0..1) of the range: 256 .. 511.
    static int ColourIndex(double c);

    // Fills the state for the document's current step; resultsShown is the scene's switch.
    void Prepare(CTeskDoc& doc, bool resultsShown);
    // The vector of id + offset after the set's first vector of the type; null when the type is
    // absent or the id is not in the set.
    static COutVector* GetResultVector(COutSet& set, int typeCode, int offset);
    // The largest absolute displacement over every result set; 0 when none has displacements.
    static double GetLargestDisplacement(CModelData& model);

    // Results shown, the deformed shape on and its three components present.
    bool IsDeformationActive() const;
    // Moves the point by the node's displacement times the scale while the deformation is active.
    void DeformPoint(int nodeId, Math3d::M3d& point) const;

    // Averages an element-node contour to the nodes of the document's mesh.
    void AverageElementResults(const CTeskDoc& doc);
    bool HasContour() const { return m_pContour != nullptr; }
    // The node's contour value: nodal (the minimum when the node has none) or averaged.
    double NodeValue(int nodeId) const;
    // The node's colour index.
    int NodeColour(int nodeId) const { return ColourIndex(Fraction(NodeValue(nodeId))); }
    // Where v lies in the range: (v - min) / range, 1 for an empty range (not clamped).
    double Fraction(double v) const { return m_dRange != 0 ? (v - m_dMin) * m_dInvRange : 1.0; }
    // The node's value carried by the section mesh: its fraction, 0 when the node has no value.
    double SectionValue(int nodeId) const;

    struct SVectorArrow {
        Math3d::M3d start;
        Math3d::M3d tip;
        double index; // fractional colour index 256 .. 511
    };
    bool HasVectorPlot() const { return m_pVectorPlot[0] != nullptr; }
    // One arrow a mesh node, in node order, from its deformed position along the plotted vector,
    // scaled so that the largest value is as long as the base length of the mesh.
    void GetVectorArrows(const CTeskDoc& doc, std::vector<SVectorArrow>& arrows) const;

    struct STextLine {
        double x;
        double y;
        CString text;
    };
    // The title lines of the overlay, in pixels from the top left.
    void GetTitles(const CResultOptions& options, std::vector<STextLine>& lines) const;
    // Every how many colour positions the legend writes a label.
    static int LegendLabelStep(int colours);
    struct SLegendLabel {
        int position; // 0 .. colours
        double value;
        double y; // pixel row of the tick
        CString text;
    };
    // The legend's labels for a viewport of that height, from the minimum at the bottom of the bar
    // to the maximum at its top.
    void GetLegendLabels(int colours, int height, std::vector<SLegendLabel>& labels) const;

    // Whether mirror k (scene order) is switched on in the document's options.
    bool IsMirrorOn(int k) const { return m_pMirror[k] && *m_pMirror[k]; }

    COutVector* m_pContour = nullptr;
    int m_bContourNodal = 1;
    COutVector* m_pPositions[MaxPositions] = {}; // element-node vectors by node position; null missing
    int m_nPositionCount = 0;
    COutVector* m_pDisplacement[4] = {}; // the displacement and its x, y, z components
    COutVector* m_pVectorPlot[4] = {};   // the plotted vector and its x, y, z components
    struct SAverage {
        double value = 0.0;
        int count = 0;
    };
    std::unordered_map<int, SAverage> m_Averages; // by node id
    CString m_strContourTitle;
    double m_dMin = 0.0;
    double m_dMax = 0.0;
    double m_dRange = 0.0;
    double m_dInvRange = 0.0; // 1 / range; 0 for an empty range
    double m_dDeformScale = 0.0;
    const int* m_pMirror[MirrorCount] = {};

private:
    void PrepareContour(COutSet& set, const CResultOptions& options);
    void PrepareRange(const CResultOptions& options);

    bool m_bResultsShown = false;
    bool m_bDeformedOn = false;
};
