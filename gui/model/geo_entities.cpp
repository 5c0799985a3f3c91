#include "gui/model/geo_entities.h"

#include "platform/core/archive.h"

#include <cmath>

using Math3d::M3d;

IMPLEMENT_DYNAMIC(CGeoEntity, CObject)
IMPLEMENT_SERIAL(CGeoPoint, CGeoEntity, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_DYNAMIC(CGeoCurve, CGeoEntity)
IMPLEMENT_SERIAL(CGeoLine, CGeoCurve, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CGeoArc, CGeoCurve, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CGeoSplineBezier, CGeoCurve, VERSIONABLE_SCHEMA | 0)
IMPLEMENT_SERIAL(CGeoSurf, CGeoEntity, VERSIONABLE_SCHEMA | 0)

namespace {

// r^n by repeated squaring.
double IntegerPower(double r, long long n) {
    if (n < 0)
        return 1.0 / IntegerPower(r, -n);
    double result = 1.0;
    double base = r;
    for (unsigned long long e = static_cast<unsigned long long>(n); e != 0; e >>= 1) {
        if (e & 1u)
            result *= base;
        base *= base;
    }
    return result;
}

} // namespace

double GradedParameter(int k, int n, double ratio) {
    if (k == 0)
        return 0.0;
    // No count of intervals below one: a count of 0 would divide by zero.
    if (n < 1)
        n = 1;
    if (std::fabs(ratio - 1.0) < 1e-6 || !(ratio > 0.0))
        return static_cast<double>(k) / n;
    const double s = (IntegerPower(ratio, k) - 1.0) / (IntegerPower(ratio, n) - 1.0);
    // A ratio so far from 1 that the powers overflow still gives a finite parameter.
    return std::isfinite(s) ? s : static_cast<double>(k) / n;
}

// ---- CGeoEntity

CGeoEntity& CGeoEntity::operator=(const CGeoEntity& other) {
    m_nID = other.m_nID;
    m_nLayer = other.m_nLayer;
    m_nColor = other.m_nColor;
    m_nMark = other.m_nMark;
    m_nSelected = other.m_nSelected;
    return *this;
}

void CGeoEntity::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_nID << m_nLayer << m_nColor;
    else
        ar >> m_nID >> m_nLayer >> m_nColor;
}

CString CGeoEntity::FormatName(const char* word) const {
    CString name;
    name.Format("%s_%d", word, m_nID);
    return name;
}

// ---- CGeoPoint

CGeoPoint& CGeoPoint::operator=(const CGeoPoint& other) {
    if (this != &other) {
        CGeoEntity::operator=(other);
        m_Position = other.m_Position;
        m_cFlag = other.m_cFlag;
        m_Curves.RemoveAll();
        m_Curves.Copy(other.m_Curves);
    }
    return *this;
}

void CGeoPoint::Serialize(CArchive& ar) {
    CGeoEntity::Serialize(ar);
    m_Position.Serialize(ar);
    if (ar.IsStoring())
        ar << m_cFlag;
    else
        ar >> m_cFlag;
    m_Curves.Serialize(ar);
}

// ---- CGeoCurve

CGeoCurve::CGeoCurve(int id, int layer, int colour, const int endPointIds[2], int divisions, double ratio)
    : CGeoEntity(id, layer, colour), m_nStart(endPointIds[0]), m_nEnd(endPointIds[1]),
      m_nDivisions(divisions), m_dRatio(ratio) {}

CGeoCurve& CGeoCurve::operator=(const CGeoCurve& other) {
    if (this != &other) {
        CGeoEntity::operator=(other);
        m_nStart = other.m_nStart;
        m_nEnd = other.m_nEnd;
        m_nDivisions = other.m_nDivisions;
        m_dRatio = other.m_dRatio;
        m_Surfaces.RemoveAll();
        m_Surfaces.Copy(other.m_Surfaces);
    }
    return *this;
}

void CGeoCurve::Serialize(CArchive& ar) {
    CGeoEntity::Serialize(ar);
    if (ar.IsStoring())
        ar << m_nStart << m_nEnd << m_nDivisions << m_dRatio;
    else
        ar >> m_nStart >> m_nEnd >> m_nDivisions >> m_dRatio;
    m_Surfaces.Serialize(ar);
}

void CGeoCurve::GetEndPoints(CUIntArray& ids) const {
    ids.RemoveAll();
    ids.Add(static_cast<UINT>(m_nStart));
    ids.Add(static_cast<UINT>(m_nEnd));
}

void CGeoCurve::GetDivisionPoint(M3d& out, int i, const M3d ends[2], int n, double ratio) const {
    if (n == 0)
        n = m_nDivisions;
    if (!(ratio > 0.0))
        ratio = m_dRatio;
    PointAt(out, GradedParameter(i, n, ratio), ends);
}

// ---- CGeoLine

void CGeoLine::PointAt(M3d& out, double t, const M3d ends[2]) const {
    out = ends[0] + (ends[1] - ends[0]) * t;
}

// ---- CGeoArc

CGeoArc& CGeoArc::operator=(const CGeoArc& other) {
    if (this != &other) {
        CGeoCurve::operator=(other);
        m_Arc = other.m_Arc;
    }
    return *this;
}

void CGeoArc::Serialize(CArchive& ar) {
    CGeoCurve::Serialize(ar);
    m_Arc.Serialize(ar);
}

void CGeoArc::PointAt(M3d& out, double t, const M3d[2]) const {
    m_Arc.GetPointAt(t, out);
}

int CGeoArc::SetThreePoints(const M3d& start, int startId, const M3d& end, int endId, const M3d& third) {
    m_nStart = startId;
    m_nEnd = endId;
    return m_Arc.SetFromThreePoints(start, end, third) ? 1 : 0;
}

void CGeoArc::SetCentreAngle(const M3d& centre, const M3d& start, int startId, double sweep, const M3d& axis,
                             M3d& endOut) {
    m_nStart = startId;
    m_Arc.SetFromCentre(centre, start, sweep, axis);
    Math3d::M4x4 rotation;
    rotation.SetAxisRotation(Math3d::Cross(m_Arc.m_u, m_Arc.m_v), -sweep);
    endOut = centre + rotation.TransformPoint(m_Arc.m_u);
}

// ---- CGeoSplineBezier

CGeoSplineBezier::CGeoSplineBezier(int id, int layer, int colour, const int endPointIds[2],
                                   const CArray<M3d>& points, int closed, int divisions, double ratio)
    : CGeoCurve(id, layer, colour, endPointIds, divisions, ratio) {
    m_Spline.m_closed = closed ? 1 : 0;
    m_Spline.SetPointCount(points.GetSize());
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
        m_Spline.m_points[i] = points[i];
    m_Spline.Rebuild();
}

CGeoSplineBezier& CGeoSplineBezier::operator=(const CGeoSplineBezier& other) {
    if (this != &other) {
        CGeoCurve::operator=(other);
        m_Spline = other.m_Spline;
        // The spline's own assignment leaves the segment lengths to a refit; a copy of an entity keeps
        // them, so that it archives exactly as its source.
        m_Spline.m_segments.Copy(other.m_Spline.m_segments);
    }
    return *this;
}

void CGeoSplineBezier::Serialize(CArchive& ar) {
    CGeoCurve::Serialize(ar);
    m_Spline.Serialize(ar);
}

void CGeoSplineBezier::PointAt(M3d& out, double t, const M3d ends[2]) const {
    const INT_PTR n = m_Spline.m_points.GetSize();
    // A spline of one point is that point; one without points is the chord between the ends.
    if (n == 1) {
        out = m_Spline.m_points[0];
        return;
    }
    if (n == 0 || m_Spline.m_segments.GetSize() == 0) {
        out = ends[0] + (ends[1] - ends[0]) * t;
        return;
    }
    m_Spline.GetPointAt(t, out);
}

// ---- CGeoSurf

CGeoSurf::CGeoSurf(int id, int layer, int colour, const int curveIds[4], const int flags[4])
    : CGeoEntity(id, layer, colour) {
    for (int k = 0; k < 4; ++k) {
        m_nCurves[k] = curveIds[k];
        m_nFlags[k] = flags[k];
    }
}

CGeoSurf& CGeoSurf::operator=(const CGeoSurf& other) {
    if (this != &other) {
        CGeoEntity::operator=(other);
        for (int k = 0; k < 4; ++k) {
            m_nCurves[k] = other.m_nCurves[k];
            m_nFlags[k] = other.m_nFlags[k];
        }
        m_nDivU = other.m_nDivU;
        m_nDivV = other.m_nDivV;
        m_dRatioU = other.m_dRatioU;
        m_dRatioV = other.m_dRatioV;
    }
    return *this;
}

void CGeoSurf::Serialize(CArchive& ar) {
    CGeoEntity::Serialize(ar);
    if (ar.IsStoring()) {
        for (int k = 0; k < 4; ++k)
            ar << m_nCurves[k] << m_nFlags[k];
        ar << m_nDivU << m_nDivV << m_dRatioU << m_dRatioV;
    } else {
        for (int k = 0; k < 4; ++k)
            ar >> m_nCurves[k] >> m_nFlags[k];
        ar >> m_nDivU >> m_nDivV >> m_dRatioU >> m_dRatioV;
    }
}

void CGeoSurf::GetCurveIds(CUIntArray& ids) const {
    ids.RemoveAll();
    for (int k = 0; k < 4; ++k)
        ids.Add(static_cast<UINT>(m_nCurves[k]));
}

void CGeoSurf::GetGridPoint(M3d& out, int i, int j, CGeoCurve* curves[4], const M3d corners[4], int nU,
                            int nV, double ratioU, double ratioV) const {
    if (nU == 0)
        nU = m_nDivU;
    if (nV == 0)
        nV = m_nDivV;
    if (!(ratioU > 0.0))
        ratioU = m_dRatioU;
    if (!(ratioV > 0.0))
        ratioV = m_dRatioV;
    const double u = GradedParameter(i, nU, ratioU);
    const double v = GradedParameter(j, nV, ratioV);

    // Curve k evaluated at fraction f of the way from corner k to corner k+1, whichever way it runs.
    auto along = [&](int k, double f) {
        const int next = (k + 1) % 4;
        const bool forward = m_nFlags[k] == 1;
        const M3d ends[2] = {forward ? corners[k] : corners[next], forward ? corners[next] : corners[k]};
        M3d p;
        curves[k]->PointAt(p, forward ? f : 1.0 - f, ends);
        return p;
    };
    const M3d B = along(0, u);       // corner 0 towards corner 1
    const M3d R = along(1, v);       // corner 1 towards corner 2
    const M3d T = along(2, 1.0 - u); // corner 3 towards corner 2 is fraction 1 - u from corner 2
    const M3d L = along(3, 1.0 - v); // corner 0 towards corner 3 is fraction 1 - v from corner 3

    out = B * (1.0 - v) + T * v + L * (1.0 - u) + R * u -
          (corners[0] * ((1.0 - u) * (1.0 - v)) + corners[1] * (u * (1.0 - v)) + corners[2] * (u * v) +
           corners[3] * ((1.0 - u) * v));
}
