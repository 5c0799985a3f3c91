#include "gui/qt/font_rasterizer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>

QFont CQtFontRasterizer::FontOf(const LOGFONT& font) {
    QFont f(QString::fromLatin1(font.lfFaceName));
    f.setPixelSize(std::max(1, std::abs(static_cast<int>(font.lfHeight))));
    f.setBold(font.lfWeight >= FW_BOLD);
    f.setItalic(font.lfItalic != 0);
    f.setUnderline(font.lfUnderline != 0);
    f.setStrikeOut(font.lfStrikeOut != 0);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

bool CQtFontRasterizer::Rasterize(const LOGFONT& font, platform::GlyphFont& out) {
    const QFont f = FontOf(font);
    const QFontMetrics metrics(f);
    out.ascent = metrics.ascent();
    out.descent = metrics.descent();
    for (int code = 0; code < 256; ++code) {
        platform::Glyph& glyph = out.glyphs[static_cast<std::size_t>(code)];
        glyph = platform::Glyph{};
        if (code < 32 || code == 127)
            continue;
        const QChar c = QChar::fromLatin1(static_cast<char>(code));
        glyph.advance = static_cast<float>(metrics.horizontalAdvance(c));
        // The glyph's ink relative to the pen on the baseline (y downwards), with a pixel to spare.
        const QRect box = metrics.boundingRect(c).adjusted(-1, -1, 1, 1);
        if (box.isEmpty())
            continue;
        QImage image(box.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setFont(f);
        painter.setPen(Qt::white);
        painter.drawText(-box.left(), -box.top(), QString(c));
        painter.end();
        glyph.width = box.width();
        glyph.height = box.height();
        glyph.xOrigin = static_cast<float>(-box.left());
        glyph.yOrigin = static_cast<float>(box.bottom() + 1);
        glyph.bits.assign(static_cast<std::size_t>(glyph.RowBytes()) * glyph.height, 0);
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                if (qGray(image.pixel(x, y)) > 127)
                    glyph.Set(x, glyph.height - 1 - y);
    }
    return true;
}
