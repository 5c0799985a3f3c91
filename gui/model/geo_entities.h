// Geometry entities of the model: points, curves (straight lines, circular arcs, Bezier splines) and
// four-sided surfaces bounded by four curves. Entities refer to each other by id only; whatever needs
// positions (a line's end points, a surface's corners) is looked up in the geometry container by the
// caller and handed in. The curves give the graded division points and the surfaces the structured
// grid points (a bilinearly blended Coons patch of the four bounding curves) that the mesh generators
// use.
#pragma once

#include "gui/math/arc.h"
#include "gui/math/bezier_spline.h"
#include "gui/math/math3d.h"
#include "platform/core/collections.h"
#include "platform/core/string.h"

// Parameter in 0..1 of division k of n intervals graded by ratio (consecutive intervals grow by the
// ratio from the start): k / n when the ratio is 1 within 1e-6 (or not positive), else
// (ratio^k - 1) / (ratio^n - 1). k = 0 always gives 0; a count below 1 counts as 1.
double GradedParameter(int k, int n, double ratio);

class CGeoEntity : public CObject {
    DECLARE_DYNAMIC(CGeoEntity)
public:
    CGeoEntity() = default;
    CGeoEntity(int id, int layer, int colour) : m_nID(id), m_nLayer(layer), m_nColor(colour) {}
    CGeoEntity(const CGeoEntity& other) : CObject() { *this = other; }
    // Copies the five base members.
    CGeoEntity& operator=(const CGeoEntity& other);
    ~CGeoEntity() override = default;

    // Id, layer id, colour index.
    void Serialize(CArchive& ar) override;
    // Display name "WORD_id" (GPOINT_12); empty for the base and for the abstract curve.
    virtual CString GetName() const { return CString(); }
    // A new entity of the same class with the same contents (the container's copy on adding).
    virtual CGeoEntity* Clone() const = 0;

    void SetSelected(int flag) { m_nSelected = flag; }
    int GetSelected() const { return m_nSelected; }

    int m_nID = 0;       // unique within its kind (points, curves and surfaces are numbered apart)
    int m_nLayer = 0;    // layer that decides visibility
    int m_nColor = 0;    // colour index it is drawn with
    int m_nMark = 0;     // not stored; copied
    int m_nSelected = 0; // mark of the container's recursive marking; not stored

protected:
    CString FormatName(const char* word) const;
};

class CGeoPoint : public CGeoEntity {
    DECLARE_SERIAL(CGeoPoint)
public:
    CGeoPoint() = default;
    CGeoPoint(int id, int layer, int colour, const Math3d::M3d& position)
        : CGeoEntity(id, layer, colour), m_Position(position) {}
    CGeoPoint(const CGeoPoint& other) : CGeoEntity() { *this = other; }
    CGeoPoint& operator=(const CGeoPoint& other);
    ~CGeoPoint() override = default;

    // Header, x, y, z, the flag byte, the curve id list.
    void Serialize(CArchive& ar) override;
    CString GetName() const override { return FormatName("GPOINT"); }
    CGeoEntity* Clone() const override { return new CGeoPoint(*this); }

    Math3d::M3d m_Position;
    BYTE m_cFlag = 0;    // stored and copied; no operation gives it a meaning
    CUIntArray m_Curves; // ids of the curves that use the point, kept by the container
};

class CGeoCurve : public CGeoEntity {
    DECLARE_DYNAMIC(CGeoCurve)
public:
    CGeoCurve() = default;
    CGeoCurve(int id, int layer, int colour, const int endPointIds[2], int divisions, double ratio);
    CGeoCurve(const CGeoCurve& other) : CGeoEntity() { *this = other; }
    CGeoCurve& operator=(const CGeoCurve& other);
    ~CGeoCurve() override = default;

    // Header, start and end point ids, division count, grading ratio, the surface id list.
    void Serialize(CArchive& ar) override;

    // Empties ids and appends the start point id, then the end point id.
    virtual void GetEndPoints(CUIntArray& ids) const;
    // Point at curve parameter t in 0..1; ends are the positions of the start and end points.
    virtual void PointAt(Math3d::M3d& out, double t, const Math3d::M3d ends[2]) const = 0;

    void SetDivisions(int divisions, double ratio) {
        m_nDivisions = divisions;
        m_dRatio = ratio;
    }
    // Division point i of n intervals (n = 0: the curve's own count; a ratio not above 0: the curve's
    // own ratio).
    void GetDivisionPoint(Math3d::M3d& out, int i, const Math3d::M3d ends[2], int n = 0,
                          double ratio = 0) const;

    int m_nStart = 0;      // start point id
    int m_nEnd = 0;        // end point id
    int m_nDivisions = 0;  // mesh intervals along the curve
    double m_dRatio = 1.0; // ratio of consecutive interval lengths; 1 = uniform
    CUIntArray m_Surfaces; // ids of the surfaces that use the curve, kept by the container
};

class CGeoLine : public CGeoCurve {
    DECLARE_SERIAL(CGeoLine)
public:
    CGeoLine() = default;
    CGeoLine(int id, int layer, int colour, const int endPointIds[2], int divisions, double ratio)
        : CGeoCurve(id, layer, colour, endPointIds, divisions, ratio) {}
    CGeoLine(const CGeoLine& other) = default;
    CGeoLine& operator=(const CGeoLine& other) = default;
    ~CGeoLine() override = default;

    CString GetName() const override { return FormatName("GLINE"); }
    CGeoEntity* Clone() const override { return new CGeoLine(*this); }
    // ends[0] + t (ends[1] - ends[0]).
    void PointAt(Math3d::M3d& out, double t, const Math3d::M3d ends[2]) const override;
};

class CGeoArc : public CGeoCurve {
    DECLARE_SERIAL(CGeoArc)
public:
    CGeoArc() = default;
    // The arc itself is set afterwards by SetThreePoints or SetCentreAngle.
    CGeoArc(int id, int layer, int colour, const int endPointIds[2], int divisions, double ratio)
        : CGeoCurve(id, layer, colour, endPointIds, divisions, ratio) {}
    CGeoArc(const CGeoArc& other) : CGeoCurve() { *this = other; }
    CGeoArc& operator=(const CGeoArc& other);
    ~CGeoArc() override = default;

    // The curve part, then the arc (start and end angle, centre, u, v).
    void Serialize(CArchive& ar) override;
    CString GetName() const override { return FormatName("GARC"); }
    CGeoEntity* Clone() const override { return new CGeoArc(*this); }
    // The arc's point at t; the ends are not used.
    void PointAt(Math3d::M3d& out, double t, const Math3d::M3d ends[2]) const override;

    // Stores both ids and sets the arc from start through the third point to end. Returns 1, or 0
    // when no circle passes through the three points (ids stored, arc unchanged).
    int SetThreePoints(const Math3d::M3d& start, int startId, const Math3d::M3d& end, int endId,
                       const Math3d::M3d& third);
    // Stores the start id, sets the arc around the centre from the start by the sweep (radians, right
    // hand about the axis) and returns the end position in endOut; the caller sets the end id once the
    // end point exists.
    void SetCentreAngle(const Math3d::M3d& centre, const Math3d::M3d& start, int startId, double sweep,
                        const Math3d::M3d& axis, Math3d::M3d& endOut);
    void Transform(const Math3d::M4x4& matrix) { m_Arc.Transform(matrix); }

    C3DArc m_Arc;
};

class CGeoSplineBezier : public CGeoCurve {
    DECLARE_SERIAL(CGeoSplineBezier)
public:
    CGeoSplineBezier() = default;
    // Sets the closed flag, sizes the spline to the points, copies them and fits the segments.
    CGeoSplineBezier(int id, int layer, int colour, const int endPointIds[2],
                     const CArray<Math3d::M3d>& points, int closed, int divisions, double ratio);
    CGeoSplineBezier(const CGeoSplineBezier& other) : CGeoCurve() { *this = other; }
    // Copies the curve part and the whole spline: closed flag, points and segments with their lengths.
    CGeoSplineBezier& operator=(const CGeoSplineBezier& other);
    ~CGeoSplineBezier() override = default;

    // The curve part, then the spline (closed flag, segments, points).
    void Serialize(CArchive& ar) override;
    CString GetName() const override { return FormatName("GSPLINE"); }
    CGeoEntity* Clone() const override { return new CGeoSplineBezier(*this); }
    // The spline's point at t; the ends are not used, except by a spline without points.
    void PointAt(Math3d::M3d& out, double t, const Math3d::M3d ends[2]) const override;

    C3DBezierSpline m_Spline;
};

class CGeoSurf : public CGeoEntity {
    DECLARE_SERIAL(CGeoSurf)
public:
    CGeoSurf() = default;
    // Divisions 3 in u and 4 in v, both ratios 1.
    CGeoSurf(int id, int layer, int colour, const int curveIds[4], const int flags[4]);
    CGeoSurf(const CGeoSurf& other) : CGeoEntity() { *this = other; }
    CGeoSurf& operator=(const CGeoSurf& other);
    ~CGeoSurf() override = default;

    // Header, four (curve id, flag) pairs, divisions u and v, ratios u and v.
    void Serialize(CArchive& ar) override;
    CString GetName() const override { return FormatName("GSURF"); }
    CGeoEntity* Clone() const override { return new CGeoSurf(*this); }

    void SetDivisions(int nU, double ratioU, int nV, double ratioV) {
        m_nDivU = nU;
        m_dRatioU = ratioU;
        m_nDivV = nV;
        m_dRatioV = ratioV;
    }
    // Empties ids and appends the four curve ids in order.
    void GetCurveIds(CUIntArray& ids) const;
    // Grid point (i, j) of the transfinite patch over the four bounding curves (in the surface's
    // order) and its four corner positions. A non-zero nU or nV and a ratio above 0 replace the
    // surface's own values.
    void GetGridPoint(Math3d::M3d& out, int i, int j, CGeoCurve* curves[4], const Math3d::M3d corners[4],
                      int nU = 0, int nV = 0, double ratioU = 0, double ratioV = 0) const;

    int m_nCurves[4] = {}; // the bounding curves in circulation order: curve k from corner k to k+1
    int m_nFlags[4] = {};  // 1 when curve k runs from start to end in the circulation direction
    int m_nDivU = 3;       // intervals along curves 0 and 2
    int m_nDivV = 4;       // intervals along curves 1 and 3
    double m_dRatioU = 1.0;
    double m_dRatioV = 1.0;
};
