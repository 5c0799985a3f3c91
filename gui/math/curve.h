#pragma once
// Parametric curves: every curve answers its point at a parameter t from 0 at the start to 1 at the
// end.

#include "gui/math/math3d.h"
#include "platform/core/object.h"

template <class T> class CCurve : public CObject {
    DECLARE_DYNAMIC(CCurve)
public:
    ~CCurve() override = default;
    // Writes the point at parameter t into result.
    virtual void GetPointAt(double t, T& result) const = 0;

protected:
    CCurve() = default;
    CCurve(const CCurve&) = default;
    CCurve& operator=(const CCurve&) = default;
};

template <class T>
const CRuntimeClass CCurve<T>::classCCurve = {"CCurve", static_cast<int>(sizeof(CCurve<T>)), 0xFFFFu, nullptr,
                                              &CObject::GetThisClass};

// Base of the 3D curves that are not polylines or splines (the arc).
class C3DCurve : public CObject {
    DECLARE_DYNAMIC(C3DCurve)
public:
    ~C3DCurve() override = default;
    virtual void GetPointAt(double t, Math3d::M3d& result) const = 0;

protected:
    C3DCurve() = default;
    C3DCurve(const C3DCurve&) = default;
    C3DCurve& operator=(const C3DCurve&) = default;
};
