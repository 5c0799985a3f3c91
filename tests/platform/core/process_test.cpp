// Starting programs with an argument vector: arguments reach the program as they are, whatever they
// hold, since no shell reads them; a program started without waiting is not left as a zombie.
#include "platform/core/process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Scratch {
    Scratch() : dir(fs::temp_directory_path() / ("process_test_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

} // namespace

TEST(Process, RunAndWaitHandsOverTheArgumentsAsTheyAre) {
    Scratch scratch;
    const fs::path out = scratch.dir / "args.txt";
    // The shell is the program here, its script the first argument; the tricky one is data.
    const std::string tricky = "a b; touch " + (scratch.dir / "injected").string() + " $(id)";
    ASSERT_TRUE(
        platform::RunAndWait("/bin/sh", {"sh", "-c", "printf '%s\\n' \"$1\" > \"$2\"", "sh", tricky, out}));
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, tricky);
    EXPECT_FALSE(fs::exists(scratch.dir / "injected"));
    EXPECT_FALSE(platform::RunAndWait((scratch.dir / "missing").string(), {"missing"}));
}

TEST(Process, StartDetachedFindsTheProgramOnThePathAndLeavesNoZombie) {
    Scratch scratch;
    const fs::path file = scratch.dir / "made; by touch";
    ASSERT_TRUE(platform::StartDetached("touch", {"touch", file.string()}));
    for (int i = 0; i < 200 && !fs::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(file));
    // The intermediate process has been waited for; the started one belongs to the system.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_FALSE(platform::StartDetached("no-such-program-of-this-test", {"x"}));
}
