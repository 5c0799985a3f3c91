// Starting programs with an argument vector: arguments reach the program as they are, whatever they
// hold, since no shell reads them; a program started without waiting is not left as a zombie.
#include "platform/core/process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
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

// A watched program: its output comes line by line as it is written, whatever ends the lines, in its
// own folder and with nothing on its standard input; its exit status is reported.
TEST(Process, RunAndWatchHandsOverTheOutputLinesAndTheExitStatus) {
    Scratch scratch;
    const fs::path folder = scratch.dir / "solver folder";
    fs::create_directories(folder);
    const fs::path before = fs::current_path();
    std::vector<std::string> lines;
    const platform::ProcessResult result = platform::RunAndWatch(
        "/bin/sh",
        {"sh", "-c",
         "echo one; echo two >&2; printf 'three\\r\\nfour\\rfive\\n'; pwd; cat; printf last; exit 3"},
        folder.string(), [&](const std::string& line) { lines.push_back(line); }, [] { return true; });
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.exited);
    EXPECT_EQ(result.exitStatus, 3);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"one", "two", "three", "four", "five", folder.string(), "last"}));
    EXPECT_EQ(fs::current_path(), before);

    const platform::ProcessResult missing =
        platform::RunAndWatch((scratch.dir / "missing").string(), {"missing"}, "", nullptr, nullptr);
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.exited);
}

// keepGoing is asked while the program runs; when it answers no, the program and what it started end.
TEST(Process, RunAndWatchStopsTheProgramAndItsChildrenWhenAsked) {
    Scratch scratch;
    const fs::path marker = scratch.dir / "still running";
    const auto start = std::chrono::steady_clock::now();
    int asked = 0;
    const platform::ProcessResult result = platform::RunAndWatch(
        "/bin/sh", {"sh", "-c", "(sleep 3; touch \"$1\") & echo started; wait", "sh", marker.string()}, "",
        nullptr, [&] { return ++asked < 5; });
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(result.started);
    EXPECT_TRUE(result.stopped);
    EXPECT_FALSE(result.exited);
    EXPECT_EQ(result.signal, SIGTERM);
    EXPECT_EQ(asked, 5);
    EXPECT_LT(elapsed, std::chrono::seconds(2));
    std::this_thread::sleep_for(std::chrono::milliseconds(3500) - elapsed);
    EXPECT_FALSE(fs::exists(marker));
}
