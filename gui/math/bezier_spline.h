#pragma once
// Interpolating cubic Bezier spline through a list of points, parametrised by normalised arc
// length segment by segment.

#include "gui/math/curve.h"
#include "gui/math/math3d.h"
#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/exceptions.h"
#include "platform/core/serializable_array.h"

#include <cmath>

template <class T> class CBezierSpline : public CCurve<T> {
    DECLARE_DYNAMIC(CBezierSpline)
public:
    // One cubic piece from point i to point (i + 1) mod n; its end points are the spline's points.
    class CSegment : public CObject {
        DECLARE_DYNAMIC(CSegment)
    public:
        CSegment() = default;
        CSegment(const CSegment& other) = default;
        CSegment& operator=(const CSegment& other) = default;
        ~CSegment() override = default;

        // End parameter, length, then the two inner control points.
        void Serialize(CArchive& ar) override {
            if (ar.IsStoring())
                ar << m_end << m_length;
            else
                ar >> m_end >> m_length;
            m_c1.Serialize(ar);
            m_c2.Serialize(ar);
        }

        // The cubic at local parameter u between the start and end points.
        void Evaluate(const T& p0, const T& p1, double u, T& result) const {
            const double w = 1.0 - u;
            result =
                p0 * (w * w * w) + m_c1 * (3.0 * u * w * w) + m_c2 * (3.0 * u * u * w) + p1 * (u * u * u);
        }

        T m_c1;
        T m_c2;
        double m_end = 0.0;    // normalised cumulative length at the segment's end
        double m_length = 0.0; // arc length of the segment
    };

    CBezierSpline() = default;
    CBezierSpline(const CBezierSpline& other) : CCurve<T>() { *this = other; }
    ~CBezierSpline() override = default;

    // Copies the closed flag, the points and of each segment its control points and end parameter;
    // the copy's segment lengths are 0 until the next Rebuild.
    CBezierSpline& operator=(const CBezierSpline& other) {
        if (this != &other) {
            m_closed = other.m_closed;
            m_segments.SetSize(other.m_segments.GetSize());
            for (INT_PTR i = 0; i < other.m_segments.GetSize(); ++i) {
                CSegment& s = m_segments[i];
                const CSegment& o = other.m_segments[i];
                s.m_c1 = o.m_c1;
                s.m_c2 = o.m_c2;
                s.m_end = o.m_end;
                s.m_length = 0.0;
            }
            m_points.Copy(other.m_points);
        }
        return *this;
    }

    // Closed flag, segments, points; loading restores them without refitting.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_closed;
        else
            ar >> m_closed;
        m_segments.Serialize(ar);
        m_points.Serialize(ar);
    }

    // Appends a point and refits the whole spline.
    void AddPoint(const T& p) {
        T point = p;
        m_points.Add(point);
        const INT_PTR n = m_points.GetSize();
        if (n >= 2) {
            AddSegment();
            if (m_closed && n == 2)
                AddSegment();
        }
        Rebuild();
    }

    // Resizes the points and segments (new ones zero) without refitting.
    void SetPointCount(INT_PTR n) {
        if (n < 0)
            AfxThrowInvalidArgException("negative point count");
        m_points.SetSize(n);
        INT_PTR segments = m_closed ? n : n - 1;
        m_segments.SetSize(segments < 0 ? 0 : segments);
    }

    // Opens or closes the spline (adding or removing the closing segment) and refits it.
    void SetClosed(int flag) {
        const int closed = flag ? 1 : 0;
        if (m_points.GetSize() >= 2) {
            if (!m_closed && closed)
                AddSegment();
            else if (m_closed && !closed && m_segments.GetSize() > 0)
                m_segments.RemoveAt(m_segments.GetSize() - 1);
        }
        m_closed = closed;
        Rebuild();
    }

    // Refits control points, segment lengths and end parameters; nothing with fewer than two points.
    int Rebuild() {
        if (m_points.GetSize() >= 2) {
            ComputeControlPoints();
            UpdateLengths(1e-5);
        }
        return 0;
    }

    // Inner control points from the chord-length tangents at the through points.
    void ComputeControlPoints() {
        const INT_PTR n = m_points.GetSize();
        if (n < 2)
            return;
        if (n == 2) {
            const T d = m_points[1] - m_points[0];
            CSegment& s0 = m_segments[0];
            s0.m_c1 = m_points[0] + d * (1.0 / 3.0);
            s0.m_c2 = m_points[1] - d * (1.0 / 3.0);
            if (m_closed) {
                CSegment& s1 = m_segments[1];
                s1.m_c1 = m_points[0];
                s1.m_c2 = m_points[1];
            }
            return;
        }
        const INT_PTR m = m_closed ? n : n - 2;
        for (INT_PTR b = 0; b < m; ++b) {
            const INT_PTR i0 = b;
            const INT_PTR i1 = (b + 1) % n;
            const INT_PTR i2 = (b + 2) % n;
            const T& p0 = m_points[i0];
            const T& p1 = m_points[i1];
            const T& p2 = m_points[i2];
            const T tangent = Normalised(p2 - p0);
            const double l1 = Math3d::Distance(p0, p1);
            const double l2 = Math3d::Distance(p1, p2);
            m_segments[b].m_c2 = p1 - tangent * (l1 / 3.0);
            m_segments[i1].m_c1 = p1 + tangent * (l2 / 3.0);
        }
        if (!m_closed) {
            CSegment& first = m_segments[0];
            first.m_c1 = (m_points[0] + first.m_c2) * 0.5;
            CSegment& last = m_segments[n - 2];
            last.m_c2 = (m_points[n - 1] + last.m_c1) * 0.5;
        }
    }

    // Arc length of every segment by adaptive chord subdivision to the absolute tolerance.
    void ComputeSegmentLengths(double tolerance) {
        const INT_PTR n = m_points.GetSize();
        if (n < 2)
            return;
        for (INT_PTR i = 0; i < m_segments.GetSize(); ++i) {
            CSegment& s = m_segments[i];
            const T& a = m_points[i];
            const T& b = m_points[(i + 1) % n];
            s.m_length = AdaptiveLength(s, a, b, 0.0, 1.0, a, b, tolerance, 0);
        }
    }

    // Segment lengths, then the end parameters: the running length over the total, 1 for the last
    // segment. A spline of total length 0 gets end parameters of 0.
    void UpdateLengths(double tolerance) {
        ComputeSegmentLengths(tolerance);
        const INT_PTR count = m_segments.GetSize();
        if (count == 0)
            return;
        const double total = GetTotalLength();
        if (!(total > 0.0)) {
            for (INT_PTR i = 0; i < count; ++i)
                m_segments[i].m_end = 0.0;
            return;
        }
        double running = 0.0;
        for (INT_PTR i = 0; i + 1 < count; ++i) {
            running += m_segments[i].m_length;
            m_segments[i].m_end = running / total;
        }
        m_segments[count - 1].m_end = 1.0;
    }

    double GetTotalLength() const {
        double total = 0.0;
        for (INT_PTR i = 0; i < m_segments.GetSize(); ++i)
            total += m_segments[i].m_length;
        return total;
    }

    // The point at t: the segment is found by the end parameters, then its cubic is evaluated at the
    // linearly mapped local parameter. Raises the invalid-argument exception when the spline has
    // fewer than two points; a spline of total length 0 answers its first point.
    void GetPointAt(double t, T& result) const override {
        const INT_PTR n = m_points.GetSize();
        const INT_PTR count = m_segments.GetSize();
        if (n < 2 || count == 0)
            AfxThrowInvalidArgException("spline of fewer than two points");
        if (m_segments[count - 1].m_end == 0.0) {
            result = m_points[0];
            return;
        }
        INT_PTR i = 0;
        double a = 0.0;
        while (i < count - 1 && t > m_segments[i].m_end) {
            a = m_segments[i].m_end;
            ++i;
        }
        const CSegment& s = m_segments[i];
        const double span = s.m_end - a;
        // A segment of length 0 (a repeated point) answers its start.
        const double u = span > 0.0 ? (t - a) / span : 0.0;
        s.Evaluate(m_points[i], m_points[(i + 1) % n], u, result);
    }

    CArraySerializable<CSegment> m_segments;
    CArraySerializable<T> m_points;
    int m_closed = 0;

private:
    void AddSegment() {
        CSegment segment;
        m_segments.Add(segment);
    }

    static T Normalised(const T& v) {
        const double len = v.Length();
        return len * len <= 1e-45 ? v * 0.0 : v * (1.0 / len);
    }

    // Length of the cubic between parameters ua and ub with known end points: the chord when the
    // two half chords exceed it by at most the tolerance, else the sum of the two halves. Non-finite
    // points, and a subdivision deeper than any finite curve needs, end the recursion with the chord.
    static double AdaptiveLength(const CSegment& s, const T& p0, const T& p1, double ua, double ub,
                                 const T& qa, const T& qb, double tolerance, int depth) {
        const double chord = Math3d::Distance(qa, qb);
        const double um = 0.5 * (ua + ub);
        T qm;
        s.Evaluate(p0, p1, um, qm);
        const double l1 = Math3d::Distance(qa, qm);
        const double l2 = Math3d::Distance(qm, qb);
        const double excess = l1 + l2 - chord;
        if (excess <= tolerance || !std::isfinite(excess) || depth >= kMaxDepth)
            return chord;
        return AdaptiveLength(s, p0, p1, ua, um, qa, qm, tolerance, depth + 1) +
               AdaptiveLength(s, p0, p1, um, ub, qm, qb, tolerance, depth + 1);
    }

    static constexpr int kMaxDepth = 40;
};

template <class T>
const CRuntimeClass CBezierSpline<T>::classCBezierSpline = {
    "CBezierSpline", static_cast<int>(sizeof(CBezierSpline<T>)), 0xFFFFu, nullptr, &CCurve<T>::GetThisClass};

template <class T>
const CRuntimeClass CBezierSpline<T>::CSegment::classCSegment = {
    "CSegment", static_cast<int>(sizeof(typename CBezierSpline<T>::CSegment)), 0xFFFFu, nullptr,
    &CObject::GetThisClass};

class C3DBezierSpline : public CBezierSpline<Math3d::M3d> {
    DECLARE_DYNAMIC(C3DBezierSpline)
public:
    C3DBezierSpline() = default;
    ~C3DBezierSpline() override;
};
