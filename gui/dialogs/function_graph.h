// CNTGraph: the curve of the function editor. The editor draws the function's points as one curve
// within the table's bounds under the function's title; the window layer provides the chart, tests
// record what the editor asks of it.
#pragma once

class CTextureImage;

class CNTGraph {
public:
    virtual ~CNTGraph() = default;
    // Removes every point.
    virtual void Clear() = 0;
    virtual void SetTitle(const char* title) = 0;
    // Appends a point to the curve.
    virtual void AddPoint(double x, double y) = 0;
    // The bounds of the axes.
    virtual void SetRange(double xMin, double xMax, double yMin, double yMax) = 0;
    // Shows what was set since the last redraw.
    virtual void Redraw() = 0;
    // The graph as it is drawn, a 24-bit image; false when there is none.
    virtual bool Grab(CTextureImage& image) = 0;
};
