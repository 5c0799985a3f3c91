#include "platform/gl/gl.h"

#include <GL/glu.h>

namespace platform {

void GL::SetPalette(const Palette& palette) {
    m_palette = palette;
    UploadPalette();
}

void GL::ClearIndex(double index) {
    const int i = index < 0 ? 0 : index >= PaletteSize ? PaletteSize - 1 : static_cast<int>(index);
    const PaletteEntry& e = m_palette[static_cast<std::size_t>(i)];
    ClearColor(e.red / 255.0f, e.green / 255.0f, e.blue / 255.0f, 1.0f);
}

GL::Transform GL::CurrentTransform() {
    Transform t;
    GetDoublev(GL_MODELVIEW_MATRIX, t.modelView);
    GetDoublev(GL_PROJECTION_MATRIX, t.projection);
    GetIntegerv(GL_VIEWPORT, t.viewport);
    return t;
}

bool GL::Project(const Transform& t, double x, double y, double z, double& winX, double& winY, double& winZ) {
    return gluProject(x, y, z, t.modelView, t.projection, t.viewport, &winX, &winY, &winZ) == GL_TRUE;
}

bool GL::UnProject(const Transform& t, double winX, double winY, double winZ, double& x, double& y,
                   double& z) {
    return gluUnProject(winX, winY, winZ, t.modelView, t.projection, t.viewport, &x, &y, &z) == GL_TRUE;
}

bool GL::Project(double x, double y, double z, double& winX, double& winY, double& winZ) {
    return Project(CurrentTransform(), x, y, z, winX, winY, winZ);
}

bool GL::UnProject(double winX, double winY, double winZ, double& x, double& y, double& z) {
    return UnProject(CurrentTransform(), winX, winY, winZ, x, y, z);
}

bool GL::UseFontBitmaps(const GlyphFont& font, int first, int count, unsigned base) {
    if (first < 0 || count < 0 || first + count > 256)
        return false;
    for (int code = first; code < first + count; ++code) {
        const Glyph& g = font.glyphs[static_cast<std::size_t>(code)];
        const bool drawn =
            g.width > 0 && g.height > 0 && g.bits.size() >= static_cast<std::size_t>(g.RowBytes()) * g.height;
        NewList(base + static_cast<unsigned>(code), GL_COMPILE);
        Bitmap(drawn ? g.width : 0, drawn ? g.height : 0, g.xOrigin, g.yOrigin, g.advance, 0.0f,
               drawn ? g.bits.data() : nullptr);
        EndList();
    }
    return true;
}

} // namespace platform
