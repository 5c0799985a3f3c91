#include "gui/document/texture_image.h"

#include "platform/core/messages.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

namespace {

// Bytes of one row, padded to 4; 0 when it does not fit the header's fields.
std::size_t RowBytes(unsigned width, unsigned bitsPerPixel) {
    const unsigned long long bytes = (static_cast<unsigned long long>(width) * bitsPerPixel / 8 + 3) & ~3ull;
    return bytes > 0x7FFFFFFFull ? 0 : static_cast<std::size_t>(bytes);
}

} // namespace

int CTextureImage::Alloc(unsigned width, int height, unsigned bitsPerPixel) {
    m_pPixels.reset();
    m_nWidth = 0;
    m_nHeight = 0;
    m_nBitsPerPixel = 0;
    FillHeader();
    const std::size_t stride = RowBytes(width, bitsPerPixel);
    // A negative height or a size past the header's 32-bit image size cannot be had.
    const bool fits =
        height >= 0 && (width == 0 || stride != 0) &&
        static_cast<unsigned long long>(stride) * static_cast<unsigned>(height) <= 0xFFFFFFFFull &&
        width <= 0x7FFFFFFFu;
    BYTE* pixels = fits ? new (std::nothrow) BYTE[stride * static_cast<std::size_t>(height)] : nullptr;
    if (!pixels) {
        AfxMessageBox("CTextureImage::Alloc : Insufisant memory");
        return 0;
    }
    m_pPixels.reset(pixels);
    m_nWidth = width;
    m_nHeight = height;
    m_nBitsPerPixel = bitsPerPixel;
    FillHeader();
    return 1;
}

void CTextureImage::FillHeader() {
    m_nStride = static_cast<int>(RowBytes(m_nWidth, m_nBitsPerPixel));
    m_Header = BITMAPINFOHEADER();
    m_Header.biWidth = static_cast<LONG>(m_nWidth);
    m_Header.biHeight = m_nHeight;
    m_Header.biBitCount = static_cast<WORD>(m_nBitsPerPixel);
    m_Header.biSizeImage =
        static_cast<DWORD>(static_cast<unsigned long long>(m_nStride) * static_cast<unsigned>(m_nHeight));
}

int CTextureImage::WriteBitmap(const char* path) const {
    if (m_nBitsPerPixel != 24 || m_nWidth == 0 || m_nHeight <= 0 || !m_pPixels)
        return 0;
    // The picture goes to a scratch file beside the target, which replaces the target only when
    // complete: a failed write never costs an older picture of that name.
    const std::string target(path ? path : "");
    const std::string scratch = target + ".part";
    std::FILE* file = std::fopen(scratch.c_str(), "wb");
    if (!file) {
        AfxMessageBox("Unable to open file for writing");
        return 0;
    }
    const DWORD imageSize = m_Header.biSizeImage;
    BYTE fileHeader[FileHeaderSize];
    BYTE* p = fileHeader;
    p = PutLittleEndian(p, static_cast<WORD>(0x4D42));
    p = PutLittleEndian(p, static_cast<DWORD>(imageSize + FileHeaderSize + BITMAPINFOHEADER::Size));
    p = PutLittleEndian(p, static_cast<WORD>(0));
    p = PutLittleEndian(p, static_cast<WORD>(0));
    PutLittleEndian(p, static_cast<DWORD>(FileHeaderSize + BITMAPINFOHEADER::Size));
    BYTE infoHeader[BITMAPINFOHEADER::Size];
    m_Header.ToBytes(infoHeader);

    const char* error = nullptr;
    if (std::fwrite(fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader)
        error = "Error during writing file header";
    else if (std::fwrite(infoHeader, 1, sizeof infoHeader, file) != sizeof infoHeader)
        error = "Error during writing image header";
    else if (std::fwrite(m_pPixels.get(), 1, imageSize, file) != imageSize || std::fflush(file) != 0)
        error = "Error during writing image";
    if (std::fclose(file) != 0 && !error)
        error = "Error during writing image";
    std::error_code ec;
    if (!error) {
        std::filesystem::rename(scratch, target, ec);
        if (ec)
            error = "Unable to open file for writing";
    }
    if (error) {
        std::filesystem::remove(scratch, ec);
        AfxMessageBox(error);
        return 0;
    }
    return 1;
}

std::optional<std::vector<BYTE>> CTextureImage::MakeClipboardDib() const {
    const std::size_t imageSize =
        static_cast<std::size_t>(m_nStride) * static_cast<std::size_t>(m_nHeight > 0 ? m_nHeight : 0);
    std::vector<BYTE> block;
    try {
        block.assign(BITMAPINFOHEADER::Size + imageSize, 0);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    m_Header.ToBytes(block.data());
    if (m_pPixels && imageSize)
        std::memcpy(block.data() + BITMAPINFOHEADER::Size, m_pPixels.get(), imageSize);
    return block;
}
