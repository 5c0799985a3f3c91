#include "platform/core/font.h"

#include <cmath>
#include <cstring>

LOGFONT MakePointFont(int pointSize, const char* faceName, int pixelsPerInch) {
    LOGFONT font;
    // Tenths of a point to pixels, rounded to the nearest pixel: 720 tenths make an inch.
    font.lfHeight = -static_cast<LONG>(std::lround(static_cast<double>(pointSize) * pixelsPerInch / 720.0));
    font.lfCharSet = DEFAULT_CHARSET;
    if (faceName)
        std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    return font;
}
