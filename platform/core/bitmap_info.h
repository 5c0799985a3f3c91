// The 40-byte bitmap info header of a device-independent bitmap: the format of the image buffer, of
// BMP files and of the frames of a video.
#pragma once

#include "platform/core/types.h"

#include <type_traits>

// Stores v at p in little-endian byte order; returns the position after it.
template <class T> BYTE* PutLittleEndian(BYTE* p, T v) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        p[i] = static_cast<BYTE>(static_cast<std::make_unsigned_t<T>>(v) >> (8 * i));
    return p + sizeof(T);
}

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0; // positive: bottom-up
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = 0; // uncompressed
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;

    static constexpr UINT Size = 40;
    // The header's 40 bytes as a file or the clipboard holds them (little-endian).
    void ToBytes(BYTE out[Size]) const;
};
