#pragma once
// What the fuzz targets of Tesk's readers share: message boxes answered silently with their
// default button, and a file chooser that picks the memory file of the input.
#include "platform/core/messages.h"

#include <string>
#include <vector>

namespace vykf_fuzz {

class SilentMessages : public platform::MessageSink {
public:
    int Show(const CString&, const CString&, UINT type) override {
        const UINT buttons = type & 0x000F;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    }
};

class ChooseThis : public platform::FileChooser {
public:
    std::string path;
    bool Choose(const platform::FileRequest&, std::vector<CString>& paths) override {
        paths.assign(1, CString(path.c_str()));
        return true;
    }
};

// Installs the silent message boxes for the life of the process.
inline void silence_messages() {
    static SilentMessages sink;
    platform::SetMessageSink(&sink);
}

} // namespace vykf_fuzz
