// The 24-bit image buffer of the program (bottom-up rows of blue, green, red, padded to four bytes)
// to and from Qt's images.
#pragma once

#include "gui/document/texture_image.h"

#include <QImage>

// The buffer's picture, top row first; a null image for an empty or not 24-bit buffer.
QImage ImageOf(const CTextureImage& texture);
// The image into the buffer; false (the buffer left empty) when it cannot be had.
bool CopyToTexture(const QImage& image, CTextureImage& texture);
