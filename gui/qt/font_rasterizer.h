// Fonts of the views rasterised once from Qt's fonts: each character code 0 to 255 (Latin-1) is drawn
// without antialiasing into a one-bit glyph, so the text in the views is the same in every frame.
#pragma once

#include "platform/gl/glyph_font.h"

#include <QFont>

class CQtFontRasterizer : public platform::FontRasterizer {
public:
    bool Rasterize(const LOGFONT& font, platform::GlyphFont& out) override;
    // The Qt font that the record describes.
    static QFont FontOf(const LOGFONT& font);
};
