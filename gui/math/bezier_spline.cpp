#include "gui/math/bezier_spline.h"

IMPLEMENT_DYNAMIC(C3DBezierSpline, CBezierSpline<Math3d::M3d>)

C3DBezierSpline::~C3DBezierSpline() = default;
