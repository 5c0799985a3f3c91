#pragma once
// Orthographic 2D camera of the views: centre and scale kept as a target and a current value.
// Zoom and pan change the target; each frame moves the current value a time-dependent fraction of
// the way, so that zooms glide.

#include "gui/math/math3d.h"
#include "gui/math/trackball.h"

#include <cstdint>
#include <functional>

// Milliseconds of a free-running 32-bit clock; differences are taken modulo 2^32, so the clock may
// wrap.
using HTickSource = std::function<std::uint32_t()>;

// Milliseconds since an arbitrary start, from the system's steady clock.
std::uint32_t HSystemTickCount();

class HCamera2D {
public:
    explicit HCamera2D(HTickSource clock = HSystemTickCount);

    // Moves the current centre and scale towards their targets; rate is per millisecond (0 puts
    // everything on its target at once).
    void Animate(double rate);
    bool IsAnimating() const;

    void ZoomIn();
    void ZoomOut();
    // Zooms the target onto the window rectangle (pixels, y downwards); a rectangle without width
    // or height only ends the running animation.
    void ZoomToRect(int x1, int y1, int x2, int y2) {
        ZoomToRect(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2),
                   static_cast<double>(y2));
    }
    void ZoomToRect(HPixel a, HPixel b) { ZoomToRect(a.x, a.y, b.x, b.y); }
    // The same with a rectangle in fractions of pixels, which fitting a model needs: from a scale far
    // from the fit, whole pixels would place the model off by up to a pixel of that scale.
    void ZoomToRect(double x1, double y1, double x2, double y2);
    // Moves the target centre by the drag and puts the camera on its target.
    void Pan(HPixel from, HPixel to);

    // The projection matrix of the orthographic view, in the order the OpenGL matrix load takes it
    // (the ortho box of the current scale and depth, then the shift by the current centre). False,
    // leaving the matrix unchanged, while the client area has no size.
    bool GetProjectionMatrix(Math3d::M4x4& m) const;
    // The perspective projection used while a camera path plays: 35 degrees vertical field of
    // view, the client's aspect ratio, near 0.1, far 500. False, leaving the matrix unchanged,
    // while the client area has no size.
    bool GetPerspectiveMatrix(Math3d::M4x4& m) const;

    void SetClientSize(int width, int height) {
        m_width = width;
        m_height = height;
    }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // Members in the order of the record.
    std::uint32_t m_tick;
    double m_targetCentreX = 0.0;
    double m_targetCentreY = 0.0;
    double m_currentCentreX = 0.0;
    double m_currentCentreY = 0.0;
    double m_targetScale = 1.0;
    double m_currentScale = 1.0;
    int m_width = 0;
    int m_height = 0;
    double m_depth = 1000.0;

private:
    HTickSource m_clock;
};

// Maps a point through model-view and projection matrices to window coordinates of a client area
// (x to the right, y upwards from the bottom, z from 0 at the near to 1 at the far plane), as the
// OpenGL pipeline does. False when the point's clip w is 0.
bool HProjectPoint(const Math3d::M4x4& modelView, const Math3d::M4x4& projection, int width, int height,
                   const Math3d::M3d& point, Math3d::M3d& window);
