#include "gui/dialogs/file_names.h"

int FileNameStart(const CString& path) {
    const int slash = path.ReverseFind('/'), backslash = path.ReverseFind('\\');
    return (slash > backslash ? slash : backslash) + 1;
}

int ExtensionStart(const CString& path) {
    const int point = path.ReverseFind('.');
    return point >= FileNameStart(path) ? point : -1;
}

CString WithDefaultExtension(const CString& path, const char* ext) {
    return ExtensionStart(path) < 0 ? path + ext : path;
}
