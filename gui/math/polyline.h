#pragma once
// Polylines over 3D or 2D points, parametrised by normalised arc length.

#include "gui/math/curve.h"
#include "gui/math/math3d.h"
#include "platform/core/archive.h"
#include "platform/core/collections.h"
#include "platform/core/exceptions.h"
#include "platform/core/serializable_array.h"

template <class T> class CPolyLine : public CCurve<T> {
    DECLARE_DYNAMIC(CPolyLine)
public:
    CPolyLine() = default;
    CPolyLine(const CPolyLine& other) : CCurve<T>() { *this = other; }
    ~CPolyLine() override = default;

    // Empties both lists, then copies the other's points, lengths and closed flag.
    CPolyLine& operator=(const CPolyLine& other) {
        if (this != &other) {
            m_points.RemoveAll();
            m_lengths.RemoveAll();
            m_points.Copy(other.m_points);
            m_lengths.Copy(other.m_lengths);
            m_closed = other.m_closed;
        }
        return *this;
    }

    // Closed flag, points, then the length table; loading restores them without recomputing.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_closed;
        else
            ar >> m_closed;
        m_points.Serialize(ar);
        m_lengths.Serialize(ar);
    }

    // Rebuilds the normalised cumulative length table from the points and the closed flag: n entries
    // for an open polyline of n points, n + 1 for a closed one (the extra entry ends the segment back
    // to the first point). A polyline of total length 0 gets a table of zeros.
    void UpdateLengths() {
        const INT_PTR n = m_points.GetSize();
        const INT_PTR size = m_closed ? n + 1 : n;
        m_lengths.SetSize(size);
        for (INT_PTR k = 0; k < size; ++k)
            m_lengths[k] = 0.0;
        if (n < 2)
            return;
        double running = 0.0;
        for (INT_PTR k = 1; k < size; ++k) {
            running += Math3d::Distance(m_points[k - 1], m_points[k % n]);
            m_lengths[k] = running;
        }
        if (running == 0.0) {
            for (INT_PTR k = 0; k < size; ++k)
                m_lengths[k] = 0.0;
            return;
        }
        for (INT_PTR k = 1; k < size - 1; ++k)
            m_lengths[k] /= running;
        m_lengths[size - 1] = 1.0;
    }

    void GetPointAt(double t, T& result) const override {
        INT_PTR segment;
        double fraction;
        GetSegmentPointAt(t, result, segment, fraction);
    }

    // The point at t with the index of the segment used and the local fraction within it. Returns
    // false, leaving the outputs untouched, when t lies beyond the table's last entry. A polyline of
    // total length 0 answers its first point (segment 0, fraction 0); one of fewer than two points
    // raises the invalid-argument exception.
    bool GetSegmentPointAt(double t, T& result, INT_PTR& segment, double& fraction) const {
        const INT_PTR n = m_points.GetSize();
        if (n < 2)
            AfxThrowInvalidArgException("polyline of fewer than two points");
        const INT_PTR size = m_lengths.GetSize();
        if (size >= 2 && m_lengths[size - 1] == 0.0) {
            result = m_points[0];
            segment = 0;
            fraction = 0.0;
            return true;
        }
        for (INT_PTR k = 1; k < size; ++k) {
            if (t <= m_lengths[k]) {
                const double span = m_lengths[k] - m_lengths[k - 1];
                // A repeated point makes a segment of length 0; it answers its start.
                const double s = span > 0.0 ? (t - m_lengths[k - 1]) / span : 0.0;
                const T& a = m_points[k - 1];
                const T& b = m_points[k % n];
                result = a + (b - a) * s;
                segment = k - 1;
                fraction = s;
                return true;
            }
        }
        return false;
    }

    CArraySerializable<T> m_points;
    CArray<double, double> m_lengths;
    int m_closed = 0;
};

template <class T>
const CRuntimeClass CPolyLine<T>::classCPolyLine = {"CPolyLine", static_cast<int>(sizeof(CPolyLine<T>)),
                                                    0xFFFFu, nullptr, &CCurve<T>::GetThisClass};

class C3DPolyLine : public CPolyLine<Math3d::M3d> {
    DECLARE_DYNAMIC(C3DPolyLine)
public:
    C3DPolyLine() = default;
    ~C3DPolyLine() override;
};

class C2DPolyLine : public CPolyLine<Math3d::M2d> {
    DECLARE_DYNAMIC(C2DPolyLine)
public:
    C2DPolyLine() = default;
    ~C2DPolyLine() override;
};
