#include "gui/analysis/run_settings.h"

#include <filesystem>
#include <system_error>

CString GetProgramDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = std::filesystem::current_path(ec) / "program";
    std::string dir = exe.parent_path().string();
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    return CString(dir);
}

int SkipLines(CStdioFile* file, int n) {
    CString line;
    for (int i = 0; i < n; ++i)
        if (!file->ReadString(line))
            break;
    return 0;
}
