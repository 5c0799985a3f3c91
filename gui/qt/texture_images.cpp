#include "gui/qt/texture_images.h"

#include <cstring>

QImage ImageOf(const CTextureImage& texture) {
    if (!texture.GetPixels() || texture.m_nBitsPerPixel != 24 || texture.m_nWidth == 0 ||
        texture.m_nHeight <= 0)
        return {};
    const QImage rows(texture.GetPixels(), static_cast<int>(texture.m_nWidth), texture.m_nHeight,
                      texture.m_nStride, QImage::Format_BGR888);
    return rows.mirrored(false, true);
}

bool CopyToTexture(const QImage& image, CTextureImage& texture) {
    if (image.isNull() || !texture.Alloc(static_cast<unsigned>(image.width()), image.height(), 24))
        return false;
    const QImage rows = image.convertToFormat(QImage::Format_BGR888);
    for (int y = 0; y < rows.height(); ++y)
        std::memcpy(texture.PixelAt(0, rows.height() - 1 - y), rows.constScanLine(y),
                    static_cast<std::size_t>(rows.width()) * 3);
    return true;
}
