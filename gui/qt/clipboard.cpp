#include "gui/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

std::uint32_t Read32(const BYTE* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

} // namespace

QImage CQtClipboard::ImageOfDib(const std::vector<BYTE>& block) {
    if (block.size() < BITMAPINFOHEADER::Size)
        return {};
    const auto width = static_cast<std::int32_t>(Read32(&block[4]));
    const auto height = static_cast<std::int32_t>(Read32(&block[8]));
    const unsigned bits = block[14] | block[15] << 8;
    if (width <= 0 || height <= 0 || bits != 24)
        return {};
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    if (block.size() < BITMAPINFOHEADER::Size + stride * static_cast<std::size_t>(height))
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        const BYTE* row =
            block.data() + BITMAPINFOHEADER::Size + stride * static_cast<std::size_t>(height - 1 - y);
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]));
    }
    return image;
}

bool CQtClipboard::SetDib(std::vector<BYTE> block) {
    const QImage image = ImageOfDib(block);
    if (image.isNull() || !QGuiApplication::clipboard())
        return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}
