// Bitmap fonts for text in the OpenGL views: one bitmap glyph for each character code 0 to 255, as
// glyph display lists draw them. The window layer rasterises a font of the window system once into
// this form (a FontRasterizer); drawing never goes back to the window system's text engine.
#pragma once

#include "platform/core/font.h"

#include <array>
#include <vector>

namespace platform {

struct Glyph {
    int width = 0;  // pixels
    int height = 0; // pixels
    // The bitmap's origin relative to the raster position (pixels, x right, y up) and the raster
    // position's advance after the glyph.
    float xOrigin = 0.0f;
    float yOrigin = 0.0f;
    float advance = 0.0f;
    // Rows from the bottom up, each (width + 7) / 8 bytes, the leftmost pixel in the high bit.
    std::vector<unsigned char> bits;

    int RowBytes() const { return (width + 7) / 8; }
    bool IsSet(int x, int y) const; // y counted from the bottom row
    void Set(int x, int y);
};

struct GlyphFont {
    std::array<Glyph, 256> glyphs;
    int ascent = 0;  // pixels above the baseline
    int descent = 0; // pixels below it
};

class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;
    // The glyphs of codes 0 to 255 of the font the record describes; false when no font can be made.
    virtual bool Rasterize(const LOGFONT& font, GlyphFont& out) = 0;
};

// Installs the rasterizer used from now on (null: none, fonts cannot be made); returns the previous.
FontRasterizer* SetFontRasterizer(FontRasterizer* rasterizer);
// Rasterises through the installed rasterizer; false without one or when it fails.
bool RasterizeFont(const LOGFONT& font, GlyphFont& out);

} // namespace platform
