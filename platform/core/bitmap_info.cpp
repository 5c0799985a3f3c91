#include "platform/core/bitmap_info.h"

void BITMAPINFOHEADER::ToBytes(BYTE out[Size]) const {
    BYTE* p = out;
    p = PutLittleEndian(p, biSize);
    p = PutLittleEndian(p, biWidth);
    p = PutLittleEndian(p, biHeight);
    p = PutLittleEndian(p, biPlanes);
    p = PutLittleEndian(p, biBitCount);
    p = PutLittleEndian(p, biCompression);
    p = PutLittleEndian(p, biSizeImage);
    p = PutLittleEndian(p, biXPelsPerMeter);
    p = PutLittleEndian(p, biYPelsPerMeter);
    p = PutLittleEndian(p, biClrUsed);
    PutLittleEndian(p, biClrImportant);
}
