// The built program, run in a fresh folder with answers on its standard input.
#include "tests/solver/vykf_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Program : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("vykf_program_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs vykf in the folder with the given standard input; returns its exit status.
    int run(const std::string& answers) {
        std::ofstream(dir / "answers.txt") << answers;
        std::string cmd =
            "cd '" + dir.string() + "' && '" VYKF_EXE "' < answers.txt > console.txt 2> errors.txt";
        int rc = std::system(cmd.c_str());
        return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    }
    std::string read(const std::string& name) {
        std::ifstream f(dir / name);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    void copy_check_deck(const std::string& name) {
        fs::copy_file(TEST_DATA_DIR "/solver/channel2d_check.dat", dir / name);
    }
};

TEST_F(Program, ThreeBlankAnswersOpenTheDefaultFiles) {
    copy_check_deck("vykf.dat");
    EXPECT_EQ(run("\n\n\n"), 0) << read("errors.txt");
    std::string console = read("console.txt");
    EXPECT_NE(console.find("   ENTER NAME OF INPUT FILE / \"vykf.dat\" :\n"), std::string::npos) << console;
    EXPECT_NE(console.find("    ENTER NAME OF OUTPUT FILE /\"vykf.lst\"\n"), std::string::npos) << console;
    EXPECT_NE(console.find("  ENTER NAME OF OUTPUT FILE FOR GRAPHICS /\"vykf.unv\"\n"), std::string::npos)
        << console;
    std::string listing = read("vykf.lst");
    EXPECT_EQ(listing.rfind("1\n\n", 0), 0u);
    EXPECT_NE(listing.find("P R O G R A M"), std::string::npos);
    EXPECT_NE(listing.find("VERSION  5.00"), std::string::npos);
    EXPECT_TRUE(fs::exists(dir / "vykf.unv"));
}

TEST_F(Program, MissingInputFileStopsWithAnErrorNamingIt) {
    EXPECT_NE(run("absent.dat\n\n\n"), 0);
    EXPECT_NE(read("errors.txt").find("absent.dat"), std::string::npos) << read("errors.txt");
    EXPECT_FALSE(fs::exists(dir / "absent.lst"));
}

TEST_F(Program, NoStandardInputStops) {
    EXPECT_NE(run(""), 0);
    EXPECT_NE(read("errors.txt").find("END OF STANDARD INPUT"), std::string::npos);
}

TEST_F(Program, ExistingListingKeptWithNAndAnotherNameTaken) {
    copy_check_deck("model.dat");
    std::ofstream(dir / "model.lst") << "previous listing\n";
    run("model.dat\n\nN\nsecond.lst\n\n");
    EXPECT_NE(read("console.txt").find("   FILE    model.lst            ALREADY EXISTS"), std::string::npos);
    EXPECT_EQ(read("model.lst"), "previous listing\n");
    EXPECT_NE(read("second.lst").find("P R O G R A M"), std::string::npos);
}

TEST_F(Program, ExistingListingDeletedWithBlankAnswer) {
    copy_check_deck("model.dat");
    std::ofstream(dir / "model.lst") << "previous listing\n";
    run("model.dat\n\n\n\n");
    std::string listing = read("model.lst");
    EXPECT_EQ(listing.find("previous listing"), std::string::npos);
    EXPECT_NE(listing.find("P R O G R A M"), std::string::npos);
}

} // namespace

// The BLAS library starts no worker threads of its own unless the user sets a thread count: a run
// waiting for its first answer has one thread, or the count the user gave, and keeps its name.
TEST_F(Program, TheBlasStartsWithoutWorkersUnlessTheUserSetsTheirCount) {
    struct Row {
        const char* variable; // set to `value` for the run, or nullptr: neither variable set
        const char* value;
        int threads;
    };
    for (const Row& row :
         {Row{nullptr, nullptr, 1}, Row{"OPENBLAS_NUM_THREADS", "3", 3}, Row{"OMP_NUM_THREADS", "2", 2}}) {
        SCOPED_TRACE(row.variable ? row.variable : "neither");
        int in[2];
        ASSERT_EQ(::pipe2(in, O_CLOEXEC), 0);
        const int out = vykf::testing_support::open_stream_file(dir / "console.txt", false);
        const pid_t pid = vykf::testing_support::spawn_program(dir, VYKF_EXE, in[0], out, out, [&row] {
            ::unsetenv("OPENBLAS_NUM_THREADS");
            ::unsetenv("OMP_NUM_THREADS");
            if (row.variable)
                ::setenv(row.variable, row.value, 1);
        });
        for (int fd : {in[0], out})
            ::close(fd);
        bool asked = false;
        for (int k = 0; k < 600 && !asked; ++k) {
            asked = read("console.txt").find("ENTER NAME OF INPUT FILE") != std::string::npos;
            if (!asked)
                ::usleep(10'000);
        }
        EXPECT_TRUE(asked);
        const fs::path proc = fs::path("/proc") / std::to_string(pid);
        const auto tasks = std::distance(fs::directory_iterator(proc / "task"), fs::directory_iterator());
        std::ifstream comm(proc / "comm");
        std::string name;
        std::getline(comm, name);
        ::close(in[1]); // end of input: the program stops
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(tasks, row.threads);
        EXPECT_EQ(name, "vykf");
    }
}

// Started through the dynamic loader, the program does not restart itself (it would start the
// loader without the program) and runs as usual.
TEST_F(Program, StartedThroughTheDynamicLoaderItRunsAsUsual) {
    const char* loader = "/lib64/ld-linux-x86-64.so.2";
    if (!fs::exists(loader))
        GTEST_SKIP() << "no " << loader;
    copy_check_deck("vykf.dat");
    std::ofstream(dir / "answers.txt") << "\n\n\n";
    const std::string cmd = "cd '" + dir.string() + "' && env -u OPENBLAS_NUM_THREADS -u OMP_NUM_THREADS " +
                            loader + " '" VYKF_EXE "' < answers.txt > console.txt 2> errors.txt";
    const int rc = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << read("errors.txt");
    EXPECT_NE(read("vykf.lst").find("P R O G R A M"), std::string::npos) << read("console.txt");
}
