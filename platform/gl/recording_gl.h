// An OpenGL facade without a context: it records every call in order, with its arguments, and keeps
// the state that drawing code reads back (matrix stacks, viewport, display list names), so a test
// checks what a routine draws without a window. Glyph bitmaps are recorded with their size only;
// ReadPixelsBGR fills a pattern (blue x, green y, red 0, each modulo 256).
#pragma once

#include "platform/gl/gl.h"

#include <array>
#include <string>
#include <vector>

namespace platform {

struct GLCall {
    std::string name; // the OpenGL name: "glBegin", "glVertex3d", "glIndex", "gluLookAt" ...
    std::vector<double> args;
    unsigned list = 0; // the display list being compiled when the call was made (0: none)
};

class RecordingGL : public GL {
public:
    RecordingGL();

    const std::vector<GLCall>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }
    // The calls with that name, in order.
    std::vector<GLCall> CallsNamed(const char* name) const;
    int CountOf(const char* name) const;
    // The calls compiled into a list.
    std::vector<GLCall> ListCalls(unsigned list) const;
    // Palette uploads so far.
    int PaletteUploads() const { return m_uploads; }
    // The clear colour last set.
    const std::array<float, 4>& ClearColour() const { return m_clear; }

    void StartColourIndex() override;
    void BeginFrame() override;
    void Index(double index) override;

    void Enable(GLenum cap) override;
    void Disable(GLenum cap) override;
    void Clear(GLbitfield mask) override;
    void ClearColor(float red, float green, float blue, float alpha) override;
    void Viewport(int x, int y, int width, int height) override;
    void LineWidth(float width) override;
    void PointSize(float size) override;
    void ShadeModel(GLenum mode) override;
    void PolygonMode(GLenum face, GLenum mode) override;
    void PolygonOffset(float factor, float units) override;
    void DepthFunc(GLenum func) override;
    void ClipPlane(GLenum plane, const double equation[4]) override;
    void Lightfv(GLenum light, GLenum name, const float* values) override;
    void LightModelfv(GLenum name, const float* values) override;
    void Materialfv(GLenum face, GLenum name, const float* values) override;
    void ColorMaterial(GLenum face, GLenum mode) override;
    // The model-view and projection matrices, the viewport and the enabled flags; others 0.
    void GetDoublev(GLenum name, double* values) override;
    void GetIntegerv(GLenum name, int* values) override;
    GLenum GetError() override { return GL_NO_ERROR; }

    void MatrixMode(GLenum mode) override;
    void LoadIdentity() override;
    void LoadMatrixd(const double m[16]) override;
    void MultMatrixd(const double m[16]) override;
    void PushMatrix() override;
    void PopMatrix() override;
    void Translated(double x, double y, double z) override;
    void Scaled(double x, double y, double z) override;
    void Rotated(double angle, double x, double y, double z) override;
    void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) override;
    void Perspective(double fovy, double aspect, double zNear, double zFar) override;
    void LookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                double upX, double upY, double upZ) override;

    void Begin(GLenum mode) override;
    void End() override;
    void Vertex2d(double x, double y) override;
    void Vertex3d(double x, double y, double z) override;
    void Normal3d(double x, double y, double z) override;
    void Color3ub(unsigned char red, unsigned char green, unsigned char blue) override;
    void RasterPos2d(double x, double y) override;
    void RasterPos3d(double x, double y, double z) override;

    unsigned GenLists(int range) override;
    void DeleteLists(unsigned list, int range) override;
    void NewList(unsigned list, GLenum mode) override;
    void EndList() override;
    void CallList(unsigned list) override;
    void ListBase(unsigned base) override;
    void CallLists(const unsigned char* codes, int count) override;

    void ReadPixelsBGR(int x, int y, int width, int height, unsigned char* pixels) override;

    using Matrix = std::array<double, 16>; // column after column, as OpenGL loads it
    const Matrix& ModelView() const { return m_modelView.back(); }
    const Matrix& Projection() const { return m_projection.back(); }
    bool IsEnabled(GLenum cap) const;

protected:
    void UploadPalette() override;
    void Bitmap(int width, int height, float xOrigin, float yOrigin, float xMove, float yMove,
                const unsigned char* bits) override;

private:
    void Record(const char* name, std::vector<double> args = {});
    Matrix& Current();
    void Multiply(const Matrix& m);

    std::vector<GLCall> m_calls;
    std::vector<Matrix> m_modelView;
    std::vector<Matrix> m_projection;
    GLenum m_mode = GL_MODELVIEW;
    int m_viewport[4] = {0, 0, 0, 0};
    std::vector<GLenum> m_enabled;
    std::array<float, 4> m_clear{0, 0, 0, 0};
    unsigned m_nextList = 1;
    unsigned m_compiling = 0;
    int m_uploads = 0;
};

} // namespace platform
