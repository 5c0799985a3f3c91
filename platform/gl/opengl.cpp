#include "platform/gl/opengl.h"

#include <GL/glu.h>

#include <vector>

namespace platform {

void OpenGL::StartColourIndex() {
    if (m_texture == 0)
        glGenTextures(1, &m_texture);
    glBindTexture(GL_TEXTURE_1D, m_texture);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    UploadPalette();
    BeginFrame();
}

void OpenGL::BeginFrame() {
    // Colours come from the palette texture alone: no dithering, no other texture target, replace.
    glDisable(GL_DITHER);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_1D);
    glBindTexture(GL_TEXTURE_1D, m_texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
}

void OpenGL::UploadPalette() {
    if (m_texture == 0)
        return;
    std::vector<unsigned char> texels(PaletteSize * 3);
    for (std::size_t i = 0; i < m_palette.size(); ++i) {
        texels[3 * i] = m_palette[i].red;
        texels[3 * i + 1] = m_palette[i].green;
        texels[3 * i + 2] = m_palette[i].blue;
    }
    // Pixel-store state is put back afterwards: a row alignment left at 1 disturbs other drawing into
    // the same context.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_1D, m_texture);
    glTexImage1D(GL_TEXTURE_1D, 0, GL_RGB8, PaletteSize, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();
}

void OpenGL::Index(double index) {
    glTexCoord1d(IndexToTexCoord(index));
    // The same colour as the vertex colour, for anything drawn while texturing is off.
    const int i = index < 0 ? 0 : index >= PaletteSize ? PaletteSize - 1 : static_cast<int>(index);
    const PaletteEntry& e = m_palette[static_cast<std::size_t>(i)];
    glColor3ub(e.red, e.green, e.blue);
}

void OpenGL::Perspective(double fovy, double aspect, double zNear, double zFar) {
    gluPerspective(fovy, aspect, zNear, zFar);
}

void OpenGL::LookAt(double eyeX, double eyeY, double eyeZ, double centreX, double centreY, double centreZ,
                    double upX, double upY, double upZ) {
    gluLookAt(eyeX, eyeY, eyeZ, centreX, centreY, centreZ, upX, upY, upZ);
}

void OpenGL::Bitmap(int width, int height, float xOrigin, float yOrigin, float xMove, float yMove,
                    const unsigned char* bits) {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(width, height, xOrigin, yOrigin, xMove, yMove, bits);
    glPopClientAttrib();
}

void OpenGL::ReadPixelsBGR(int x, int y, int width, int height, unsigned char* pixels) {
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(x, y, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels);
    glPopClientAttrib();
}

} // namespace platform
