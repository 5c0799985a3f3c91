// The views' clipboard copies on Qt's clipboard, as images.
#pragma once

#include "gui/document/texture_image.h"

#include <QImage>

class CQtClipboard : public CDibClipboard {
public:
    bool SetDib(std::vector<BYTE> block) override;
    // The image of a 24-bit bottom-up device-independent bitmap block (header and pixels); a null
    // image when the block is not one.
    static QImage ImageOfDib(const std::vector<BYTE>& block);
};
