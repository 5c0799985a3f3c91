// The choice of a new video's compression, asked in a small Qt dialog.
#pragma once

#include "platform/video/avi_writer.h"

class CQtVideoCodecChooser : public platform::VideoCodecChooser {
public:
    // The dialog's object name, for tests that drive it.
    static constexpr const char* ObjectName = "VideoCompression";
    bool Choose(platform::VideoCodec& codec) override;
};
