#include "platform/core/messages.h"

#include <atomic>
#include <cstdio>

namespace platform {
namespace {

std::atomic<MessageSink*> g_sink{nullptr};
std::atomic<FileChooser*> g_chooser{nullptr};

int default_answer(UINT type) {
    switch (type & 0x0F) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return IDYES;
    default:
        return IDOK;
    }
}

} // namespace

MessageSink* SetMessageSink(MessageSink* sink) {
    return g_sink.exchange(sink);
}
FileChooser* SetFileChooser(FileChooser* chooser) {
    return g_chooser.exchange(chooser);
}

bool ChooseFile(const FileRequest& request, std::vector<CString>& paths) {
    paths.clear();
    FileChooser* chooser = g_chooser.load();
    return chooser && chooser->Choose(request, paths);
}

bool ChooseFile(const FileRequest& request, std::vector<CString>& paths, int& filterIndex) {
    paths.clear();
    filterIndex = request.filterIndex;
    FileChooser* chooser = g_chooser.load();
    return chooser && chooser->ChooseWithFilter(request, paths, filterIndex);
}

} // namespace platform

void platform::ShowTextWindow(const CString& text, const CString& caption) {
    if (platform::MessageSink* sink = platform::g_sink.load())
        sink->ShowText(text, caption);
    else
        std::fprintf(stderr, "%s\n%s\n", caption.GetString(), text.GetString());
}

int AfxMessageBox(const char* text, UINT type, UINT) {
    CString message(text);
    if (platform::MessageSink* sink = platform::g_sink.load())
        return sink->Show(message, CString("Tesk"), type);
    std::fprintf(stderr, "%s\n", message.GetString());
    return platform::default_answer(type);
}
