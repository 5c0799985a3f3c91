#include "platform/gl/recording_gl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

using Matrix = RecordingGL::Matrix;

Matrix Identity() {
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1.0;
    return m;
}

// a b, both column after column.
Matrix Product(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k)
                s += a[static_cast<std::size_t>(4 * k + row)] * b[static_cast<std::size_t>(4 * c + k)];
            r[static_cast<std::size_t>(4 * c + row)] = s;
        }
    return r;
}

void Normalise(double v[3]) {
    const double n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (n > 0.0)
        for (int i = 0; i < 3; ++i)
            v[i] /= n;
}

void Cross(const double a[3], const double b[3], double r[3]) {
    r[0] = a[1] * b[2] - a[2] * b[1];
    r[1] = a[2] * b[0] - a[0] * b[2];
    r[2] = a[0] * b[1] - a[1] * b[0];
}

} // namespace

RecordingGL::RecordingGL() : m_modelView{Identity()}, m_projection{Identity()} {}

std::vector<GLCall> RecordingGL::CallsNamed(const char* name) const {
    std::vector<GLCall> out;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out),
                 [&](const GLCall& c) { return c.name == name; });
    return out;
}

int RecordingGL::CountOf(const char* name) const {
    return static_cast<int>(
        std::count_if(m_calls.begin(), m_calls.end(), [&](const GLCall& c) { return c.name == name; }));
}

std::vector<GLCall> RecordingGL::ListCalls(unsigned list) const {
    std::vector<GLCall> out;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(out), [&](const GLCall& c) {
        return c.list == list && c.name != "glNewList" && c.name != "glEndList";
    });
    return out;
}

void RecordingGL::Record(const char* name, std::vector<double> args) {
    m_calls.push_back(GLCall{name, std::move(args), m_compiling});
}

Matrix& RecordingGL::Current() {
    return m_mode == GL_PROJECTION ? m_projection.back() : m_modelView.back();
}

void RecordingGL::Multiply(const Matrix& m) {
    // Matrix operations inside a list take effect when the list is replayed, not when it is compiled.
    if (m_compiling == 0)
        Current() = Product(Current(), m);
}

bool RecordingGL::IsEnabled(GLenum cap) const {
    return std::find(m_enabled.begin(), m_enabled.end(), cap) != m_enabled.end();
}

void RecordingGL::StartColourIndex() {
    Record("StartColourIndex");
    UploadPalette();
}
void RecordingGL::BeginFrame() {
    Record("BeginFrame");
}
void RecordingGL::Index(double index) {
    Record("glIndex", {index});
}
void RecordingGL::UploadPalette() {
    ++m_uploads;
    Record("UploadPalette");
}

void RecordingGL::Enable(GLenum cap) {
    Record("glEnable", {static_cast<double>(cap)});
    if (m_compiling == 0 && !IsEnabled(cap))
        m_enabled.push_back(cap);
}
void RecordingGL::Disable(GLenum cap) {
    Record("glDisable", {static_cast<double>(cap)});
    if (m_compiling == 0)
        m_enabled.erase(std::remove(m_enabled.begin(), m_enabled.end(), cap), m_enabled.end());
}
void RecordingGL::Clear(GLbitfield mask) {
    Record("glClear", {static_cast<double>(mask)});
}
void RecordingGL::ClearColor(float red, float green, float blue, float alpha) {
    Record("glClearColor", {red, green, blue, alpha});
    m_clear = {red, green, blue, alpha};
}
void RecordingGL::Viewport(int x, int y, int width, int height) {
    Record("glViewport", {double(x), double(y), double(width), double(height)});
    if (m_compiling == 0) {
        m_viewport[0] = x;
        m_viewport[1] = y;
        m_viewport[2] = width;
        m_viewport[3] = height;
    }
}
void RecordingGL::LineWidth(float width) {
    Record("glLineWidth", {width});
}
void RecordingGL::PointSize(float size) {
    Record("glPointSize", {size});
}
void RecordingGL::ShadeModel(GLenum mode) {
    Record("glShadeModel", {double(mode)});
}
void RecordingGL::PolygonMode(GLenum face, GLenum mode) {
    Record("glPolygonMode", {double(face), double(mode)});
}
void RecordingGL::PolygonOffset(float factor, float units) {
    Record("glPolygonOffset", {factor, units});
}
void RecordingGL::DepthFunc(GLenum func) {
    Record("glDepthFunc", {double(func)});
}
void RecordingGL::ClipPlane(GLenum plane, const double e[4]) {
    Record("glClipPlane", {double(plane), e[0], e[1], e[2], e[3]});
}
void RecordingGL::Lightfv(GLenum light, GLenum name, const float* v) {
    Record("glLightfv", {double(light), double(name), v[0]});
}
void RecordingGL::LightModelfv(GLenum name, const float* v) {
    Record("glLightModelfv", {double(name), v[0]});
}
void RecordingGL::Materialfv(GLenum face, GLenum name, const float* v) {
    Record("glMaterialfv", {double(face), double(name), v[0]});
}
void RecordingGL::ColorMaterial(GLenum face, GLenum mode) {
    Record("glColorMaterial", {double(face), double(mode)});
}

void RecordingGL::GetDoublev(GLenum name, double* values) {
    switch (name) {
    case GL_MODELVIEW_MATRIX:
        std::copy(ModelView().begin(), ModelView().end(), values);
        break;
    case GL_PROJECTION_MATRIX:
        std::copy(Projection().begin(), Projection().end(), values);
        break;
    case GL_VIEWPORT:
        for (int i = 0; i < 4; ++i)
            values[i] = m_viewport[i];
        break;
    default:
        values[0] = 0.0;
    }
}

void RecordingGL::GetIntegerv(GLenum name, int* values) {
    if (name == GL_VIEWPORT)
        std::copy(m_viewport, m_viewport + 4, values);
    else if (name == GL_MATRIX_MODE)
        values[0] = static_cast<int>(m_mode);
    else
        values[0] = 0;
}

void RecordingGL::MatrixMode(GLenum mode) {
    Record("glMatrixMode", {double(mode)});
    if (m_compiling == 0)
        m_mode = mode;
}
void RecordingGL::LoadIdentity() {
    Record("glLoadIdentity");
    if (m_compiling == 0)
        Current() = Identity();
}
void RecordingGL::LoadMatrixd(const double m[16]) {
    Record("glLoadMatrixd", std::vector<double>(m, m + 16));
    if (m_compiling == 0)
        std::copy(m, m + 16, Current().begin());
}
void RecordingGL::MultMatrixd(const double m[16]) {
    Record("glMultMatrixd", std::vector<double>(m, m + 16));
    Matrix t;
    std::copy(m, m + 16, t.begin());
    Multiply(t);
}
void RecordingGL::PushMatrix() {
    Record("glPushMatrix");
    if (m_compiling == 0) {
        auto& stack = m_mode == GL_PROJECTION ? m_projection : m_modelView;
        stack.push_back(stack.back());
    }
}
void RecordingGL::PopMatrix() {
    Record("glPopMatrix");
    if (m_compiling == 0) {
        auto& stack = m_mode == GL_PROJECTION ? m_projection : m_modelView;
        if (stack.size() > 1)
            stack.pop_back();
    }
}
void RecordingGL::Translated(double x, double y, double z) {
    Record("glTranslated", {x, y, z});
    Matrix t = Identity();
    t[12] = x;
    t[13] = y;
    t[14] = z;
    Multiply(t);
}
void RecordingGL::Scaled(double x, double y, double z) {
    Record("glScaled", {x, y, z});
    Matrix s = Identity();
    s[0] = x;
    s[5] = y;
    s[10] = z;
    Multiply(s);
}
void RecordingGL::Rotated(double angle, double x, double y, double z) {
    Record("glRotated", {angle, x, y, z});
    double a[3] = {x, y, z};
    Normalise(a);
    const double r = angle * std::numbers::pi / 180.0, c = std::cos(r), s = std::sin(r), t = 1.0 - c;
    Matrix m = Identity();
    m[0] = t * a[0] * a[0] + c;
    m[1] = t * a[0] * a[1] + s * a[2];
    m[2] = t * a[0] * a[2] - s * a[1];
    m[4] = t * a[0] * a[1] - s * a[2];
    m[5] = t * a[1] * a[1] + c;
    m[6] = t * a[1] * a[2] + s * a[0];
    m[8] = t * a[0] * a[2] + s * a[1];
    m[9] = t * a[1] * a[2] - s * a[0];
    m[10] = t * a[2] * a[2] + c;
    Multiply(m);
}
void RecordingGL::Ortho(double l, double r, double b, double t, double n, double f) {
    Record("glOrtho", {l, r, b, t, n, f});
    Matrix m = Identity();
    m[0] = 2.0 / (r - l);
    m[5] = 2.0 / (t - b);
    m[10] = -2.0 / (f - n);
    m[12] = -(r + l) / (r - l);
    m[13] = -(t + b) / (t - b);
    m[14] = -(f + n) / (f - n);
    Multiply(m);
}
void RecordingGL::Perspective(double fovy, double aspect, double n, double f) {
    Record("gluPerspective", {fovy, aspect, n, f});
    const double c = 1.0 / std::tan(fovy * std::numbers::pi / 360.0);
    Matrix m{};
    m[0] = c / aspect;
    m[5] = c;
    m[10] = (f + n) / (n - f);
    m[11] = -1.0;
    m[14] = 2.0 * f * n / (n - f);
    Multiply(m);
}
void RecordingGL::LookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux,
                         double uy, double uz) {
    Record("gluLookAt", {ex, ey, ez, cx, cy, cz, ux, uy, uz});
    double fwd[3] = {cx - ex, cy - ey, cz - ez}, up[3] = {ux, uy, uz}, side[3], u[3];
    Normalise(fwd);
    Cross(fwd, up, side);
    Normalise(side);
    Cross(side, fwd, u);
    Matrix m = Identity();
    for (int i = 0; i < 3; ++i) {
        m[static_cast<std::size_t>(4 * i)] = side[i];
        m[static_cast<std::size_t>(4 * i + 1)] = u[i];
        m[static_cast<std::size_t>(4 * i + 2)] = -fwd[i];
    }
    Multiply(m);
    Matrix t = Identity();
    t[12] = -ex;
    t[13] = -ey;
    t[14] = -ez;
    Multiply(t);
}

void RecordingGL::Begin(GLenum mode) {
    Record("glBegin", {double(mode)});
}
void RecordingGL::End() {
    Record("glEnd");
}
void RecordingGL::Vertex2d(double x, double y) {
    Record("glVertex2d", {x, y});
}
void RecordingGL::Vertex3d(double x, double y, double z) {
    Record("glVertex3d", {x, y, z});
}
void RecordingGL::Normal3d(double x, double y, double z) {
    Record("glNormal3d", {x, y, z});
}
void RecordingGL::Color3ub(unsigned char r, unsigned char g, unsigned char b) {
    Record("glColor3ub", {double(r), double(g), double(b)});
}
void RecordingGL::RasterPos2d(double x, double y) {
    Record("glRasterPos2d", {x, y});
}
void RecordingGL::RasterPos3d(double x, double y, double z) {
    Record("glRasterPos3d", {x, y, z});
}

unsigned RecordingGL::GenLists(int range) {
    Record("glGenLists", {double(range)});
    if (range <= 0)
        return 0;
    const unsigned first = m_nextList;
    m_nextList += static_cast<unsigned>(range);
    return first;
}
void RecordingGL::DeleteLists(unsigned list, int range) {
    Record("glDeleteLists", {double(list), double(range)});
}
void RecordingGL::NewList(unsigned list, GLenum mode) {
    // Compiling a list again replaces what it held.
    std::erase_if(m_calls, [&](const GLCall& c) { return c.list == list; });
    m_compiling = list;
    Record("glNewList", {double(list), double(mode)});
}
void RecordingGL::EndList() {
    Record("glEndList");
    m_compiling = 0;
}
void RecordingGL::CallList(unsigned list) {
    Record("glCallList", {double(list)});
}
void RecordingGL::ListBase(unsigned base) {
    Record("glListBase", {double(base)});
}
void RecordingGL::CallLists(const unsigned char* codes, int count) {
    std::vector<double> args;
    for (int i = 0; i < count; ++i)
        args.push_back(codes[i]);
    Record("glCallLists", std::move(args));
}
void RecordingGL::Bitmap(int width, int height, float xOrigin, float yOrigin, float xMove, float yMove,
                         const unsigned char*) {
    Record("glBitmap", {double(width), double(height), xOrigin, yOrigin, xMove, yMove});
}

void RecordingGL::ReadPixelsBGR(int x, int y, int width, int height, unsigned char* pixels) {
    Record("glReadPixels", {double(x), double(y), double(width), double(height)});
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    for (int row = 0; row < height; ++row) {
        unsigned char* p = pixels + static_cast<std::size_t>(row) * stride;
        for (int col = 0; col < width; ++col) {
            p[3 * col] = static_cast<unsigned char>((x + col) % 256);
            p[3 * col + 1] = static_cast<unsigned char>((y + row) % 256);
            p[3 * col + 2] = 0;
        }
    }
}

} // namespace platform
