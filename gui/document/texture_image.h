// CTextureImage: the image buffer of the views' exports, screen shots and video frames: a 24-bit
// bottom-up device-independent bitmap in memory (rows padded to 4 bytes, pixels blue, green, red)
// with its bitmap info header kept ready, and the BMP file and clipboard block made from it.
#pragma once

#include "platform/core/bitmap_info.h"
#include "platform/core/object.h"

#include <memory>
#include <optional>
#include <vector>

class CTextureImage : public CObject {
public:
    static constexpr UINT FileHeaderSize = 14;

    CTextureImage() = default;
    ~CTextureImage() override = default;
    CTextureImage(const CTextureImage&) = delete;
    CTextureImage& operator=(const CTextureImage&) = delete;

    // A buffer of height rows for the dimensions (contents undefined) and its header; 1, or 0 after
    // the message "CTextureImage::Alloc : Insufisant memory" with the image left empty.
    int Alloc(unsigned width, int height, unsigned bitsPerPixel);
    // Stride and header from width, height and bits per pixel.
    void FillHeader();
    // The 24-bit image as a BMP file (file header, info header, pixels): 1, or 0 (after a message
    // for an open or write error; an image that is not 24-bit or is empty gives 0 silently).
    int WriteBitmap(const char* path) const;
    // The clipboard's device-independent bitmap: the header and then the pixels; none when the
    // block cannot be had.
    std::optional<std::vector<BYTE>> MakeClipboardDib() const;

    BYTE* GetPixels() { return m_pPixels.get(); }
    const BYTE* GetPixels() const { return m_pPixels.get(); }
    // Pixel (x, y), y counted from the bottom row: 3 bytes blue, green, red.
    BYTE* PixelAt(unsigned x, int y) {
        return m_pPixels.get() + static_cast<std::size_t>(y) * m_nStride + 3u * x;
    }

    std::unique_ptr<BYTE[]> m_pPixels;
    unsigned m_nWidth = 0;
    int m_nHeight = 0;
    unsigned m_nBitsPerPixel = 0;
    BITMAPINFOHEADER m_Header;
    int m_nStride = 0;
};

// The windowing system's clipboard: takes ownership of a device-independent bitmap block.
class CDibClipboard {
public:
    virtual ~CDibClipboard() = default;
    // false when the clipboard cannot be opened or refuses the block.
    virtual bool SetDib(std::vector<BYTE> block) = 0;
};
