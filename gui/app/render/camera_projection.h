// The two projections a frame of the model view draws under, loaded through the GL facade: the
// camera's model projection and the pixel projection of the titles and the legend.
#pragma once

class HViewCamera;

namespace platform {
class GL;
}

// The viewport of width x height pixels; on the model-view matrix the camera's orientation, then the
// shift by minus the model centre and the model scale; on the projection matrix the camera's
// orthographic box when it has one; depth test on.
void LoadModelProjection(platform::GL& gl, const HViewCamera& camera, int width, int height);
// Pixel coordinates of a width x height area, origin top left, y down; identity model-view matrix;
// depth test off.
void LoadPixelProjection(platform::GL& gl, int width, int height);
