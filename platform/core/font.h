// LOGFONT: the logical-font record of the windowing system, and the record a point-size font request
// makes for the screen.
#pragma once

#include "platform/core/types.h"

enum : BYTE {
    ANSI_CHARSET = 0,
    DEFAULT_CHARSET = 1,
    OUT_DEFAULT_PRECIS = 0,
    CLIP_DEFAULT_PRECIS = 0,
    DEFAULT_QUALITY = 0,
    DEFAULT_PITCH = 0,
};
enum : LONG { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };

constexpr int LF_FACESIZE = 32;

struct LOGFONT {
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0;
    LONG lfOrientation = 0;
    LONG lfWeight = FW_DONTCARE;
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = ANSI_CHARSET;
    BYTE lfOutPrecision = OUT_DEFAULT_PRECIS;
    BYTE lfClipPrecision = CLIP_DEFAULT_PRECIS;
    BYTE lfQuality = DEFAULT_QUALITY;
    BYTE lfPitchAndFamily = DEFAULT_PITCH;
    char lfFaceName[LF_FACESIZE] = {};
};

// The screen's logical resolution in pixels per inch.
constexpr int SCREEN_PIXELS_PER_INCH = 96;

// The record of a font of pointSize tenths of a point in the face (truncated to 31 characters), default
// character set, as created for the screen: the height is the negative character height in pixels.
LOGFONT MakePointFont(int pointSize, const char* faceName, int pixelsPerInch = SCREEN_PIXELS_PER_INCH);
