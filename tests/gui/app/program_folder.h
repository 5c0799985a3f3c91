// A program folder of the test's own, laid out as the installation: the solver program beside the
// flow solver's folder "VYKF/" with the batch file that the build ships, or with a batch file the
// test writes. Its name holds blanks and shell characters, which no run may take as commands.
#pragma once

#include "platform/core/string.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <unistd.h>

namespace app_test {

class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name = "tesk program; $(touch injected)") {
        static int count = 0;
        root = std::filesystem::temp_directory_path() /
               (std::to_string(::getpid()) + "_" + std::to_string(++count)) / name;
        std::filesystem::create_directories(root / "VYKF");
    }
    ~ProgramFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root.parent_path(), ec);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    // The batch file the build ships, and the solver beside the folder.
    void UseShippedBatch() {
#ifdef TESK_PROGRAM_FOLDER
        const std::filesystem::path shipped =
            std::filesystem::path(TESK_PROGRAM_FOLDER) / "VYKF" / "VykF.bat";
        ASSERT_TRUE(std::filesystem::exists(shipped)) << shipped;
        std::filesystem::copy_file(shipped, Batch(), std::filesystem::copy_options::overwrite_existing);
#endif
#ifdef VYKF_EXE
        std::error_code ec;
        std::filesystem::remove(root / "vykf", ec);
        std::filesystem::create_symlink(VYKF_EXE, root / "vykf");
#endif
    }
    // A batch file of the test's: the shell script's text.
    void UseBatch(const std::string& script) {
        std::ofstream(Batch()) << "#!/bin/sh\n" << script << "\n";
        std::filesystem::permissions(Batch(), std::filesystem::perms::owner_all);
    }

    std::filesystem::path Folder() const {
        return root / "VYKF";
    }
    std::filesystem::path Batch() const {
        return Folder() / "VykF.bat";
    }
    // The program directory as the frame takes it, with its separator.
    CString Directory() const {
        return CString((root.string() + "/").c_str());
    }

    std::filesystem::path root;
};

} // namespace app_test
