#include "solver/base/run_stop.h"
#include "solver/control/file_prompts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vykf {
namespace {

namespace fs = std::filesystem;

TEST(DefaultNames, StemRules) {
    struct Case {
        const char* name;
        const char* lst;
        const char* unv;
        int length;
    };
    const Case cases[] = {
        {"vykf.dat", "vykf.lst", "vykf.unv", 8},
        {"model.inp", "model.lst", "model.unv", 9},
        {"a.b.c", "a.lst", "a.unv", 5},
        {"deck", "deck.lst", "deck.unv", 8},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst.lst", "abcdefghijklmnopqrst.unv", 24},
        {".dat", ".lst", ".unv", 4},
        {"my deck", "my.lst", "my.unv", 6},
        {"a_name_longer_than_twenty.dat", "a_name_longer_than_twenty.lst", "a_name_longer_than_twenty.unv",
         29},
        // A directory part is kept whole: its points do not cut the name.
        {"../runs/v1.2/canal.dat", "../runs/v1.2/canal.lst", "../runs/v1.2/canal.unv", 22},
    };
    for (const Case& c : cases) {
        std::string lst, unv;
        int length = 0;
        default_names(c.name, lst, unv, length);
        EXPECT_EQ(lst, c.lst) << c.name;
        EXPECT_EQ(unv, c.unv) << c.name;
        EXPECT_EQ(length, c.length) << c.name;
    }
}

// A run whose console reads `answers`, working in a fresh folder.
struct Dialogue : ::testing::Test {
    std::istringstream in;
    std::ostringstream console, err;
    std::unique_ptr<vykf::Run> run;
    fs::path dir;
    void SetUp() override {
        dir =
            fs::temp_directory_path() /
            ("vykf_prompts_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        run.reset();
        fs::remove_all(dir);
    }
    void answers(const std::string& text, std::int32_t ilang = 1) {
        in.str(text);
        run = std::make_unique<vykf::Run>(10, in, console, err);
        run->ILANG = ilang;
    }
    std::string path(const std::string& name) { return (dir / name).string(); }
    void make(const std::string& name, const std::string& text) { std::ofstream(path(name)) << text; }
    std::string read(const std::string& name) {
        std::ifstream f(path(name));
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

TEST_F(Dialogue, InputPromptDefaultsAndOpen) {
    make("model.inp", "HEADING\n");
    answers("  " + path("model.inp") + "  \n");
    std::string name, lst, unv;
    int length = 0;
    OTVORI(*run, 1, kInputUnit, name, lst, unv, length);
    EXPECT_EQ(console.str(), "   ENTER NAME OF INPUT FILE / \"vykf.dat\" :\n");
    EXPECT_EQ(name, path("model.inp"));
    EXPECT_EQ(lst, path("model.lst"));
    EXPECT_EQ(unv, path("model.unv"));
    std::string line;
    ASSERT_TRUE(run->units.read_line(kInputUnit, line));
    EXPECT_EQ(line, "HEADING");
}

TEST_F(Dialogue, MissingInputFileStopsNamingIt) {
    answers(path("nothing.dat") + "\n");
    std::string name, lst, unv;
    int length = 0;
    try {
        OTVORI(*run, 1, kInputUnit, name, lst, unv, length);
        FAIL() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_EQ(s.kind(), StopKind::Fatal);
        EXPECT_NE(s.message().find(path("nothing.dat")), std::string::npos) << s.message();
    }
}

TEST_F(Dialogue, EndOfStandardInputStops) {
    answers("");
    std::string name, lst, unv;
    int length = 0;
    EXPECT_THROW(OTVORI(*run, 1, kInputUnit, name, lst, unv, length), RunStop);
    answers("\n");
    EXPECT_THROW(OTVIZL(*run, 1, kListingUnit, name, path("x.lst"), 5), RunStop);
}

TEST_F(Dialogue, NewListingWithTheDefaultName) {
    answers("\n");
    std::string name;
    OTVIZL(*run, 1, kListingUnit, name, path("vykf.lst"), static_cast<int>(path("vykf").size()) + 4);
    EXPECT_EQ(console.str(), "    ENTER NAME OF OUTPUT FILE /\"" + path("vykf.lst") + "\"\n");
    EXPECT_EQ(name, path("vykf.lst"));
    run->units.out(kListingUnit) << "banner\n";
    run->units.close_all();
    EXPECT_EQ(read("vykf.lst"), "banner\n");
}

TEST_F(Dialogue, ExistingFileAnswersThatDelete) {
    for (const char* answer : {"", " ", "D", "d", "delete"}) {
        make("vykf.unv", "old results\n");
        answers(std::string("\n") + answer + "\n");
        std::string name;
        OTVGRA(*run, name, path("vykf.unv"), 99, kUniversalUnit);
        run->units.close_all();
        EXPECT_EQ(read("vykf.unv"), "") << "answer \"" << answer << "\"";
        EXPECT_NE(console.str().find("   FILE    " + path("vykf.unv") +
                                     " ALREADY EXISTS\n\n"
                                     "                 PRESS \"ENTER\" TO DELETE OR\n"
                                     "                 KEY   \"N\"     TO BYPASS\n"),
                  std::string::npos)
            << console.str();
        console.str("");
    }
}

TEST_F(Dialogue, ExistingFileKeptAndAnotherNameAsked) {
    make("vykf.lst", "keep me\n");
    answers("\nN\n" + path("other.lst") + "\n");
    std::string name;
    OTVIZL(*run, 1, kListingUnit, name, path("vykf.lst"), 99);
    EXPECT_EQ(name, path("other.lst"));
    run->units.close_all();
    EXPECT_EQ(read("vykf.lst"), "keep me\n");
    EXPECT_TRUE(fs::exists(path("other.lst")));
    // The prompt came twice.
    std::string c = console.str();
    EXPECT_NE(c.find("ENTER NAME OF OUTPUT FILE"), c.rfind("ENTER NAME OF OUTPUT FILE"));
}

TEST_F(Dialogue, ShortNameIsPaddedToTwentyColumnsInTheQuestion) {
    answers("\n\n");
    fs::current_path(dir);
    make("a.lst", "x");
    std::string name;
    OTVIZL(*run, 1, kListingUnit, name, "a.lst", 5);
    EXPECT_NE(console.str().find("   FILE    a.lst                ALREADY EXISTS"), std::string::npos);
    fs::current_path(fs::temp_directory_path());
}

TEST_F(Dialogue, OtherLanguageValuesShowNoTextButReadTheAnswers) {
    make("vykf.lst", "old");
    answers("\nN\n" + path("second.lst") + "\n", 2);
    std::string name;
    OTVIZL(*run, 2, kListingUnit, name, path("vykf.lst"), 99);
    EXPECT_EQ(console.str(), "");
    EXPECT_EQ(name, path("second.lst"));
}

TEST_F(Dialogue, SerbianTexts) {
    make("vykf.lst", "old");
    answers("\nd\n", 0);
    std::string name;
    OTVIZL(*run, 0, kListingUnit, name, path("vykf.lst"), 99);
    EXPECT_NE(console.str().find("   UNETI IME IZLAZNE DATOTEKE /\""), std::string::npos);
    EXPECT_NE(console.str().find(" VEC POSTOJI\n\n                 <ENTER>     PREBRISATI\n"),
              std::string::npos);
}

TEST_F(Dialogue, OutputThatCannotBeCreatedStops) {
    answers(path("no/such/folder/x.lst") + "\n");
    std::string name;
    try {
        OTVIZL(*run, 1, kListingUnit, name, path("x.lst"), 5);
        FAIL() << "no stop";
    } catch (const RunStop& s) {
        EXPECT_NE(s.message().find("no/such/folder/x.lst"), std::string::npos);
    }
}

TEST_F(Dialogue, BrisDeletesOrKeeps) {
    make("f.lst", "x");
    answers("N\nD\n");
    std::int32_t deleted = -1;
    BRIS(*run, path("f.lst"), kListingUnit, deleted);
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(fs::exists(path("f.lst")));
    BRIS(*run, path("f.lst"), kListingUnit, deleted);
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(fs::exists(path("f.lst")));
}

} // namespace
} // namespace vykf
