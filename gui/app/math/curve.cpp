#include "gui/app/math/curve.h"

IMPLEMENT_DYNAMIC(C3DCurve, CObject)
