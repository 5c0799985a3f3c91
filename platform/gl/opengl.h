// The OpenGL facade on the current context of the calling thread.
#pragma once

#include "platform/gl/gl.h"

namespace platform {

class OpenGL : public GL {
public:
    OpenGL() = default;
    OpenGL(const OpenGL&) = delete;
    OpenGL& operator=(const OpenGL&) = delete;

    void StartColourIndex() override;
    void BeginFrame() override;
    void Index(double index) override;

    void Enable(GLenum cap) override { glEnable(cap); }
    void Disable(GLenum cap) override { glDisable(cap); }
    void Clear(GLbitfield mask) override { glClear(mask); }
    void ClearColor(float red, float green, float blue, float alpha) override {
        glClearColor(red, green, blue, alpha);
    }
    void Viewport(int x, int y, int width, int height) override { glViewport(x, y, width, height); }
    void LineWidth(float width) override { glLineWidth(width); }
    void PointSize(float size) override { glPointSize(size); }
    void ShadeModel(GLenum mode) override { glShadeModel(mode); }
    void PolygonMode(GLenum face, GLenum mode) override { glPolygonMode(face, mode); }
    void PolygonOffset(float factor, float units) override { glPolygonOffset(factor, units); }
    void DepthFunc(GLenum func) override { glDepthFunc(func); }
    void ClipPlane(GLenum plane, const double equation[4]) override { glClipPlane(plane, equation); }
    void Lightfv(GLenum light, GLenum name, const float* values) override { glLightfv(light, name, values); }
    void LightModelfv(GLenum name, const float* values) override { glLightModelfv(name, values); }
    void Materialfv(GLenum face, GLenum name, const float* values) override {
        glMaterialfv(face, name, values);
    }
    void ColorMaterial(GLenum face, GLenum mode) override { glColorMaterial(face, mode); }
    void GetDoublev(GLenum name, double* values) override { glGetDoublev(name, values); }
    void GetIntegerv(GLenum name, int* values) override { glGetIntegerv(name, values); }
    GLenum GetError() override { return glGetError(); }

    void MatrixMode(GLenum mode) override { glMatrixMode(mode); }
    void LoadIdentity() override { glLoadIdentity(); }
    void LoadMatrixd(const double m[16]) override { glLoadMatrixd(m); }
    void MultMatrixd(const double m[16]) override { glMultMatrixd(m); }
    void PushMatrix() override { glPushMatrix(); }
    void PopMatrix() override { glPopMatrix(); }
    void Translated(double x, double y, double z) override { glTranslated(x, y, z); }
    void Scaled(double x, double y, double z) override { glScaled(x, y, z); }
    void Rotated(double angle, double x, double y, double z) override { glRotated(angle, x, y, z); }
    void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) override {
        glOrtho(left, right, bottom, top, zNear, zFar);
    }
    void Perspective(double fovy, double aspect, double zNear, double zFar) override;
    void LookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                double upX, double upY, double upZ) override;

    void Begin(GLenum mode) override { glBegin(mode); }
    void End() override { glEnd(); }
    void Vertex2d(double x, double y) override { glVertex2d(x, y); }
    void Vertex3d(double x, double y, double z) override { glVertex3d(x, y, z); }
    void Normal3d(double x, double y, double z) override { glNormal3d(x, y, z); }
    void Color3ub(unsigned char red, unsigned char green, unsigned char blue) override {
        glColor3ub(red, green, blue);
    }
    void RasterPos2d(double x, double y) override { glRasterPos2d(x, y); }
    void RasterPos3d(double x, double y, double z) override { glRasterPos3d(x, y, z); }

    unsigned GenLists(int range) override { return glGenLists(range); }
    void DeleteLists(unsigned list, int range) override { glDeleteLists(list, range); }
    void NewList(unsigned list, GLenum mode) override { glNewList(list, mode); }
    void EndList() override { glEndList(); }
    void CallList(unsigned list) override { glCallList(list); }
    void ListBase(unsigned base) override { glListBase(base); }
    void CallLists(const unsigned char* codes, int count) override {
        glCallLists(count, GL_UNSIGNED_BYTE, codes);
    }

    void ReadPixelsBGR(int x, int y, int width, int height, unsigned char* pixels) override;

protected:
    void UploadPalette() override;
    void Bitmap(int width, int height, float xOrigin, float yOrigin, float xMove, float yMove,
                const unsigned char* bits) override;

private:
    GLuint m_texture = 0;
};

} // namespace platform
