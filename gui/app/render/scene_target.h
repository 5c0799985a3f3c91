// CSceneTarget: what the scene draws on. A rendering context reached through the GL facade, its size
// in pixels, the glyph lists and metrics of its font, the colour that stands out against its
// background and the projection of its camera. The model view implements it; a test implements it on
// the recording back-end.
#pragma once

#include "gui/math/math3d.h"

namespace platform {
class GL;
}

class CSceneTarget {
public:
    virtual ~CSceneTarget() = default;

    // Makes the target's rendering context current; false when it has none.
    virtual bool MakeContextCurrent() = 0;
    // The GL facade of the rendering context.
    virtual platform::GL& SceneGL() = 0;
    // The drawing area in pixels.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // The first of the 256 glyph lists of the target's font.
    virtual unsigned GlyphListBase() const = 0;
    // The width in pixels of the text in the target's font.
    virtual int TextPixelWidth(const char* text) const = 0;
    // The font's height above and below the baseline in pixels.
    virtual int TextPixelAscent() const = 0;
    virtual int TextPixelDescent() const = 0;
    // The text with its raster position at the world point, in the target's font.
    virtual void DrawWorldText(const Math3d::M3d& at, const char* text) = 0;
    // The palette index of the model colour farthest from the background.
    virtual int ContrastColour() const = 0;
    // Saves and restores the projection and model-view matrices around a drawing in other units.
    virtual void SaveMatrices() = 0;
    virtual void RestoreMatrices() = 0;
    // The world point under the centre of the pixel (x, y from the top left, y down) at the depth
    // (0 near, 1 far); false without a context.
    virtual bool PixelToWorld(double x, double y, double depth, Math3d::M3d& world) = 0;
    // The camera's current zoom scale.
    virtual double CameraScale() const = 0;
};
