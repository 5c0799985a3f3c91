#pragma once
// Circular arc: centre, the radius vector u to the start point, a vector v of the same length
// perpendicular to u in the arc's plane pointing in the direction of travel, and the start and end
// angles (radians).

#include "gui/math/curve.h"
#include "gui/math/math3d.h"

class CArchive;

class C3DArc : public C3DCurve {
    DECLARE_DYNAMIC(C3DArc)
public:
    C3DArc() = default;
    C3DArc(const C3DArc& other) = default;
    C3DArc& operator=(const C3DArc& other) = default;
    ~C3DArc() override;

    // Start angle, end angle, centre, u, v.
    void Serialize(CArchive& ar) override;

    // The arc from the start point through the third point to the end point. Returns false, leaving
    // the arc unchanged, when the three points are collinear or two of them coincide (no circle
    // passes through them); the caller reports it.
    bool SetFromThreePoints(const Math3d::M3d& start, const Math3d::M3d& end, const Math3d::M3d& through);
    // The arc around the centre from the start point, turning by sweep radians about the normal in
    // the right-hand sense.
    void SetFromCentre(const Math3d::M3d& centre, const Math3d::M3d& start, double sweep,
                       const Math3d::M3d& normal);
    // Maps the centre as a point and u and v as vectors through the matrix.
    void Transform(const Math3d::M4x4& matrix);

    // c + u turned by the angle a0 + (a1 - a0) t about u x v in the right-hand sense.
    void GetPointAt(double t, Math3d::M3d& result) const override;

    Math3d::M3d m_centre;
    Math3d::M3d m_u;
    Math3d::M3d m_v;
    double m_a0 = 0.0;
    double m_a1 = 0.0;
};
