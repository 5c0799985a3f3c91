#include "gui/math/curve.h"

IMPLEMENT_DYNAMIC(C3DCurve, CObject)
