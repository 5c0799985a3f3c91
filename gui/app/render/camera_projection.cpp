#include "gui/app/render/camera_projection.h"

#include "gui/math/view_camera.h"
#include "platform/gl/gl.h"

void LoadModelProjection(platform::GL& gl, const HViewCamera& camera, int width, int height) {
    gl.Viewport(0, 0, width, height);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadMatrixd(camera.m_trackball.GetMatrix());
    const Math3d::M3d& centre = camera.m_modelCentre;
    gl.Translated(-centre.x, -centre.y, -centre.z);
    gl.Scaled(camera.m_modelScale[0], camera.m_modelScale[1], camera.m_modelScale[2]);
    Math3d::M4x4 projection;
    if (camera.m_camera.GetProjectionMatrix(projection)) {
        gl.MatrixMode(GL_PROJECTION);
        gl.LoadMatrixd(projection.m.data());
    }
    gl.Enable(GL_DEPTH_TEST);
}

void LoadPixelProjection(platform::GL& gl, int width, int height) {
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Ortho(0, width, height, 0, -10, 10);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Disable(GL_DEPTH_TEST);
}
