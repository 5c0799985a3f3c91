#include "gui/math/view_camera.h"

using Math3d::M4x4;

M4x4& HViewCamera::GetModelViewMatrix(M4x4& m) const {
    M4x4 shift;
    shift.SetTranslation(-m_modelCentre.x, -m_modelCentre.y, -m_modelCentre.z);
    M4x4 scale;
    scale.SetIdentity();
    scale[0] = m_modelScale[0];
    scale[5] = m_modelScale[1];
    scale[10] = m_modelScale[2];
    // Each later OpenGL call acts on the vertices first.
    M4x4 shifted;
    m_trackball.GetMatrix4x4().Multiply(shifted, shift);
    return shifted.Multiply(m, scale);
}
