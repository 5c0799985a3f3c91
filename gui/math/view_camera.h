#pragma once
// The camera of a view: the trackball orientation, the model scale and centre, and the
// orthographic 2D camera.

#include "gui/math/camera2d.h"
#include "gui/math/math3d.h"
#include "gui/math/trackball.h"

class HViewCamera {
public:
    explicit HViewCamera(HTickSource clock = HSystemTickCount) : m_camera(std::move(clock)) {}

    void Rotate(HPixel current, HPixel previous, int width, int height) {
        m_trackball.Drag(current, previous, width, height);
    }
    void ViewXY() { m_trackball.SetViewXY(); }
    void ViewYZ() { m_trackball.SetViewYZ(); }
    void ViewXZ() { m_trackball.SetViewXZ(); }
    void ZoomIn() { m_camera.ZoomIn(); }
    void ZoomOut() { m_camera.ZoomOut(); }

    // The orthographic model-view matrix, in the order the OpenGL matrix load takes it: the
    // trackball rotation, then the shift by minus the model centre, then the model scale.
    Math3d::M4x4& GetModelViewMatrix(Math3d::M4x4& m) const;

    HTrackball m_trackball;
    double m_modelScale[3] = {1.0, 1.0, 1.0};
    Math3d::M3d m_modelCentre;
    HCamera2D m_camera;
};
