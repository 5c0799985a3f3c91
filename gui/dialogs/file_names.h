// Parts of file paths as the dialogs form them: folders end at the last slash or backslash, and only
// the name after it has an extension.
#pragma once

#include "platform/core/string.h"

// Index of the first character of the file name (0 when the path has no folder).
int FileNameStart(const CString& path);
// Index of the point that starts the name's extension, or -1 when the name has none.
int ExtensionStart(const CString& path);
// The path with ext (".csv") appended when its name has no extension.
CString WithDefaultExtension(const CString& path, const char* ext);
