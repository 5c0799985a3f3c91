#include "gui/math/polyline.h"

IMPLEMENT_DYNAMIC(C3DPolyLine, CPolyLine<Math3d::M3d>)
IMPLEMENT_DYNAMIC(C2DPolyLine, CPolyLine<Math3d::M2d>)

C3DPolyLine::~C3DPolyLine() = default;
C2DPolyLine::~C2DPolyLine() = default;
