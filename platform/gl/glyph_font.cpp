#include "platform/gl/glyph_font.h"

namespace platform {
namespace {

FontRasterizer* g_rasterizer = nullptr;

} // namespace

bool Glyph::IsSet(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    const std::size_t i = static_cast<std::size_t>(y) * RowBytes() + static_cast<std::size_t>(x / 8);
    return i < bits.size() && (bits[i] & (0x80 >> (x % 8))) != 0;
}

void Glyph::Set(int x, int y) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    bits.resize(static_cast<std::size_t>(RowBytes()) * static_cast<std::size_t>(height));
    bits[static_cast<std::size_t>(y) * RowBytes() + static_cast<std::size_t>(x / 8)] |=
        static_cast<unsigned char>(0x80 >> (x % 8));
}

FontRasterizer* SetFontRasterizer(FontRasterizer* rasterizer) {
    FontRasterizer* previous = g_rasterizer;
    g_rasterizer = rasterizer;
    return previous;
}

bool RasterizeFont(const LOGFONT& font, GlyphFont& out) {
    return g_rasterizer && g_rasterizer->Rasterize(font, out);
}

} // namespace platform
