// The OpenGL facade: every drawing routine of the program calls OpenGL and GLU through this class,
// never directly, so the same routine draws into a real context (OpenGL) or into a recording that a
// test reads (RecordingGL).
//
// Colour-index mode is emulated exactly. The 512 colours of the logical palette are the texels of a
// one-dimensional texture (nearest filtering, clamped, replacing the fragment colour) that stays
// bound while drawing; an index becomes the texture coordinate of its texel centre, so an index
// interpolated across a face selects palette entries as colour-index hardware did and shows the same
// bands. A palette change is one texture upload; the clear index clears to that entry's colour.
//
// Text is drawn through display lists of bitmap glyphs compiled from a GlyphFont.
#pragma once

#include "platform/gl/glyph_font.h"

#include <GL/gl.h>

#include <array>
#include <cstddef>

namespace platform {

// The logical palette: 512 entries of red, green and blue bytes.
constexpr int PaletteSize = 512;
struct PaletteEntry {
    unsigned char red = 0, green = 0, blue = 0;
    bool operator==(const PaletteEntry&) const = default;
};
using Palette = std::array<PaletteEntry, PaletteSize>;

// The texture coordinate that selects palette entry index.
constexpr double IndexToTexCoord(double index) {
    return (index + 0.5) / PaletteSize;
}

class GL {
public:
    virtual ~GL() = default;

    // Colour-index emulation. StartColourIndex creates the palette texture in the current context
    // (once) and puts the texturing state in place; BeginFrame restores that state at the start of
    // every frame, whatever drew into the context in between.
    virtual void StartColourIndex() = 0;
    virtual void BeginFrame() = 0;
    void SetPalette(const Palette& palette);
    const Palette& GetPalette() const { return m_palette; }
    // The current colour: palette entry index (fractions select by texel as the hardware did).
    virtual void Index(double index) = 0;
    // The colour that Clear gives the colour buffer: palette entry index.
    void ClearIndex(double index);

    // State.
    virtual void Enable(GLenum cap) = 0;
    virtual void Disable(GLenum cap) = 0;
    virtual void Clear(GLbitfield mask) = 0;
    virtual void ClearColor(float red, float green, float blue, float alpha) = 0;
    virtual void Viewport(int x, int y, int width, int height) = 0;
    virtual void LineWidth(float width) = 0;
    virtual void PointSize(float size) = 0;
    virtual void ShadeModel(GLenum mode) = 0;
    virtual void PolygonMode(GLenum face, GLenum mode) = 0;
    virtual void PolygonOffset(float factor, float units) = 0;
    virtual void DepthFunc(GLenum func) = 0;
    virtual void ClipPlane(GLenum plane, const double equation[4]) = 0;
    virtual void Lightfv(GLenum light, GLenum name, const float* values) = 0;
    virtual void LightModelfv(GLenum name, const float* values) = 0;
    virtual void Materialfv(GLenum face, GLenum name, const float* values) = 0;
    virtual void ColorMaterial(GLenum face, GLenum mode) = 0;
    virtual void GetDoublev(GLenum name, double* values) = 0;
    virtual void GetIntegerv(GLenum name, int* values) = 0;
    virtual GLenum GetError() = 0;

    // Matrices.
    virtual void MatrixMode(GLenum mode) = 0;
    virtual void LoadIdentity() = 0;
    virtual void LoadMatrixd(const double m[16]) = 0;
    virtual void MultMatrixd(const double m[16]) = 0;
    virtual void PushMatrix() = 0;
    virtual void PopMatrix() = 0;
    virtual void Translated(double x, double y, double z) = 0;
    virtual void Scaled(double x, double y, double z) = 0;
    virtual void Rotated(double angle, double x, double y, double z) = 0;
    virtual void Ortho(double left, double right, double bottom, double top, double zNear, double zFar) = 0;
    // GLU.
    virtual void Perspective(double fovy, double aspect, double zNear, double zFar) = 0;
    virtual void LookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                        double upX, double upY, double upZ) = 0;
    // Object to window coordinates with the current matrices and viewport (window y upwards); false
    // when the point cannot be projected.
    bool Project(double x, double y, double z, double& winX, double& winY, double& winZ);
    bool UnProject(double winX, double winY, double winZ, double& x, double& y, double& z);
    // The current model-view and projection matrices and viewport, read once for projecting many
    // points with them.
    struct Transform {
        double modelView[16], projection[16];
        int viewport[4];
    };
    Transform CurrentTransform();
    static bool Project(const Transform& t, double x, double y, double z, double& winX, double& winY,
                        double& winZ);
    static bool UnProject(const Transform& t, double winX, double winY, double winZ, double& x, double& y,
                          double& z);

    // Primitives.
    virtual void Begin(GLenum mode) = 0;
    virtual void End() = 0;
    virtual void Vertex2d(double x, double y) = 0;
    virtual void Vertex3d(double x, double y, double z) = 0;
    virtual void Normal3d(double x, double y, double z) = 0;
    virtual void Color3ub(unsigned char red, unsigned char green, unsigned char blue) = 0;
    virtual void RasterPos2d(double x, double y) = 0;
    virtual void RasterPos3d(double x, double y, double z) = 0;

    // Display lists.
    virtual unsigned GenLists(int range) = 0;
    virtual void DeleteLists(unsigned list, int range) = 0;
    virtual void NewList(unsigned list, GLenum mode) = 0;
    virtual void EndList() = 0;
    virtual void CallList(unsigned list) = 0;
    virtual void ListBase(unsigned base) = 0;
    // The lists base + code for each byte of the text.
    virtual void CallLists(const unsigned char* codes, int count) = 0;
    // Around text: glyphs are drawn in the colour that Index set, with the palette texture off.
    // Mesa textures a bitmap's fragments with coordinates that run across the glyph, not with the
    // raster position's, so the palette would colour the glyph's pixels with unrelated entries.
    void BeginText() { Disable(GL_TEXTURE_1D); }
    void EndText() { Enable(GL_TEXTURE_1D); }
    // One list per glyph, lists base + code for the codes first .. first + count - 1; each draws the
    // glyph at the raster position and advances it. False when the codes leave 0 .. 255.
    bool UseFontBitmaps(const GlyphFont& font, int first, int count, unsigned base);

    // Reads rows bottom-up, blue-green-red, each row padded to 4 bytes, into pixels.
    virtual void ReadPixelsBGR(int x, int y, int width, int height, unsigned char* pixels) = 0;

protected:
    // Uploads the palette texture (in a context that has one).
    virtual void UploadPalette() = 0;
    // A bitmap of rows packed to whole bytes (no row padding).
    virtual void Bitmap(int width, int height, float xOrigin, float yOrigin, float xMove, float yMove,
                        const unsigned char* bits) = 0;

    Palette m_palette{};
};

} // namespace platform
