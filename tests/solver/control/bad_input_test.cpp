// The real program on card files that a user who mistypes would give it, each derived from the test
// data by one or two edits: it never crashes, never ends as success with a value that is not a
// number, never loses the input file, and names the file, line, card and field of what it refuses.
#include "fixtures/solver/scratch_dir.h"
#include "tests/solver/card_edits.h"
#include "tests/solver/text_files.h"
#include "tests/solver/vykf_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef VYKF_EXE
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace vykf::testing_support;

// Every output file the run left in its folder: no value that is not a number, and no file of a
// unit that was never opened.
void expect_clean_outputs(const fs::path& dir, const std::string& row) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_NE(name.rfind("fort.", 0), 0u) << row << ": " << name;
        if (name == "case.dat" || name == "answers.txt")
            continue;
        const std::string text = read_file(entry.path());
        EXPECT_EQ(text.find("NaN"), std::string::npos) << row << ": " << name;
        EXPECT_EQ(text.find("Inf"), std::string::npos) << row << ": " << name;
    }
}

const char* const kCasson = "flow2d/channel9_mband0_casson.dat";
const char* const kBrick = "vyk_couette_3d_brick.dat";
const char* const kSlab = "hex3d/slab_poiseuille.dat";

// Further lines of the plane Poiseuille card file that the rows edit.
const std::string kProblem = "        45    1    1    1    1    0    1    0    0    0";
const std::string kRestart = "RESTART: IREST,INIVAL\n    1    0\n";
const std::string kGroup = "    2         8    0    0    0";
const std::string kDensity = " 1.000e+00    0";
const std::string kNode1 =
    "         1    1    1    1    0    1      0.000000000      0.000000000      0.000000000";
// An oscillating wall (IBMOT 1) whose volume amplitude -2 makes the cube root of its motion law -1.
const std::string kBadMotion = "    1\n     1.000-2.0000000\n    0\n";

struct Row {
    const char* name;
    const char* fixture;
    Edits edits;
    int status;                   // exit status
    const char* message;          // on the console error stream (status 1) or in the listing (status 0)
    int iterations = -1;          // the number of iteration lines on the console, when it matters
    const char* listed = nullptr; // the reason in the listing, when it is worded as described there
};

// The rows, by the class of fault they once showed.
const Row kRows[] = {
    // A crash: the unsymmetric assembly without the lower skyline.
    {"ISYMM 2, plane",
     kPoiseuille,
     {{kData, kData.substr(0, 55) + "    2" + kData.substr(60)}},
     1,
     "basic data card, field ISYMM = 2: must be 0 or 1"},
    {"ISYMM 2, bricks",
     kSlab,
     {{"    0    0    0    0   0.00000", "    0    0    2    0   0.00000"}},
     1,
     "field ISYMM = 2: must be 0 or 1"},

    // Success with values that are not numbers.
    {"zero step of the explicit-implicit method",
     kExplicit,
     {{"  200 2.000e-02", "  200 0.000e+00"}},
     1,
     "time-step card, field DT = 0.0000: a transient step needs a positive step size"},
    {"negative density",
     kExplicit,
     {{" 1.000e+00    0", "-1.000e+00    0"}},
     1,
     "material card of the density, field DENS = -1.0000: a material constant cannot be negative"},
    {"negative viscosity",
     kPoiseuille,
     {{kViscosity, " 0.000e+00 0.000e+00 0.000e+00-5.000e-02"}},
     1,
     "field AMI = -5.00000E-02: a material constant cannot be negative"},
    {"motion law dividing by zero, explicit-implicit",
     kExplicit,
     {{"    2        16    0    0    0\n", "    2        16    0" + kBadMotion},
      {"  200 2.000e-02", "    3 2.000e-02"}},
     1,
     "THE RESULTS OF STEP 1 HOLD A VALUE THAT IS NOT FINITE"},
    // The whole message on one line: the value inside it ends no record.
    {"explicit-implicit results beyond any physical bound",
     kExplicit,
     {{"        11    1    1 1.000000", "        11    1    1 1.000e+16"},
      {"  200 2.000e-02", "    3 2.000e-02"}},
     1,
     "*** THE RESULTS OF STEP 1 DIVERGED: PRESSURE OF NODE 1 IS -"},
    // The implicit method stops at its first norm that is not a number, not after MAXIT iterations.
    {"motion law dividing by zero, implicit",
     kPoiseuille,
     {{kProblem, "        45    1    1    0    1    0    1    0    0    0"},
      {kGroup + "\n", "    2         8    0" + kBadMotion},
      {kSteps, "NKORP,DT\n    2 1.000e-01\n"}},
     1,
     "IS NOT FINITE (NOT A NUMBER OR INFINITE) AT ITERATION 0",
     1},

    // Success with a plainly wrong answer.
    {"IALFA 2 on a steady run",
     kPoiseuille,
     {{kData, "    2" + kData.substr(5)}},
     1,
     "field IALFA = 2: a time-integration weight needs a transient analysis"},
    {"IALFA 3 with the explicit-implicit method",
     kExplicit,
     {{"    1    0    0   30 0.000e+00 1.000e-08    2", "    3    0    0   30 0.000e+00 1.000e-08    2"}},
     1,
     "field IALFA = 3: the explicit-implicit method (METOD = 2) takes no time-integration weight"},
    {"brick of zero volume",
     kBrick,
     {{"        0.000000        0.000000        1.000000",
       "        0.000000        0.000000        0.000000"},
      {"        2.000000        0.000000        1.000000",
       "        2.000000        0.000000        0.000000"},
      {"        0.000000        1.000000        1.000000",
       "        0.000000        1.000000        0.000000"},
      {"        2.000000        1.000000        1.000000",
       "        2.000000        1.000000        0.000000"}},
     1,
     "ELEMENT 1: THE JACOBIAN DETERMINANT IS 0.0000E+00"},
    {"inverted brick",
     kBrick,
     {{"         1         8         7         5         6         4         3         1         2",
       "         1         4         3         1         2         8         7         5         6"}},
     1,
     "ELEMENT 1: THE JACOBIAN DETERMINANT IS -2.5000E-01"},
    {"inverted brick, explicit-implicit",
     kBrick,
     {{"         1         8         7         5         6         4         3         1         2",
       "         1         4         3         1         2         8         7         5         6"},
      {"         8    0    1    1    1", "         8    0    1    0    1"},
      {"5.00e-002    1    0", "5.00e-002    2    0"}},
     1,
     "ELEMENT 1: THE JACOBIAN DETERMINANT IS -2.5000E-01"},
    {"relaxation 1 of the segregated method",
     kSegregated,
     {{"    4    1    0    0    0 9.000e-01", "    4    1    0    0    0 1.000e+00"}},
     1,
     "field RELAX = 1.0000: the relaxation factor of the segregated method (METOD = 4) must lie in [0, 1)"},

    // Accepted where it should be refused.
    {"negative step count",
     kPoiseuille,
     {{kSteps, "NKORP,DT\n   -1 1.000e+00\n"}},
     1,
     "time-step card, field NKORP = -1: the number of steps cannot be negative"},
    {"negative step size",
     kPoiseuille,
     {{kSteps, "NKORP,DT\n    1-1.000e+00\n"}},
     1,
     "time-step card, field DT = -1.0000: the step size cannot be negative"},
    {"negative MAXIT",
     kPoiseuille,
     {{kData, "    1    0    0  -30" + kData.substr(20)}},
     1,
     "field MAXIT = -30: the number of iterations cannot be negative"},
    {"no nodal points",
     kPoiseuille,
     {{kProblem, "         0" + kProblem.substr(10)}},
     1,
     "field NP = 0: the model needs at least one nodal point"},
    {"two element groups",
     kPoiseuille,
     {{kProblem, kProblem.substr(0, 10) + "    2" + kProblem.substr(15)}},
     1,
     "field NGET = 2: must be 1: one element group is read"},
    {"three materials",
     kPoiseuille,
     {{kProblem, kProblem.substr(0, 15) + "    3" + kProblem.substr(20)}},
     1,
     "field NMATT = 3: must be 1: one material is read"},
    {"NSTAC 2",
     kPoiseuille,
     {{kProblem, kProblem.substr(0, 20) + "    2" + kProblem.substr(25)}},
     1,
     "field NSTAC = 2: must be 0 or 1"},
    {"negative NPRINT",
     kPoiseuille,
     {{kProblem, kProblem.substr(0, 30) + "   -1" + kProblem.substr(35)}},
     1,
     "field NPRINT = -1: the output interval cannot be negative"},
    {"INDFL 3",
     kPoiseuille,
     {{kProblem, kProblem.substr(0, 35) + "    3" + kProblem.substr(40)}},
     1,
     "field INDFL = 3: must be 0, 1, 2 or 20"},
    {"IPENAL 2",
     kPoiseuille,
     {{kProblem, kProblem.substr(0, 40) + "    2" + kProblem.substr(45)}},
     1,
     "field IPENAL = 2: must be 0 or 1"},
    {"IBOUND 2",
     kPoiseuille,
     {{kProblem, kProblem.substr(0, 50) + "    2"}},
     1,
     "field IBOUND = 2: must be 0 or 1"},
    {"INDSC 2",
     kPoiseuille,
     {{kData, "    1    2" + kData.substr(10)}},
     1,
     "field INDSC = 2: must be 0 or 1"},
    {"MBAND 2",
     kPoiseuille,
     {{kData, kData.substr(0, 45) + "    2" + kData.substr(50)}},
     1,
     "field MBAND = 2: must be 0 or 1"},
    {"ISKIPF 2",
     kPoiseuille,
     {{kData, kData.substr(0, 50) + "    2" + kData.substr(55)}},
     1,
     "field ISKIPF = 2: must be 0 or 1"},
    {"ISPARS 2",
     kPoiseuille,
     {{kData, kData.substr(0, 60) + "    2" + kData.substr(65)}},
     1,
     "field ISPARS = 2: must be 0 or 1"},
    {"IREST 2",
     kPoiseuille,
     {{kRestart, "RESTART: IREST,INIVAL\n    2    0\n"}},
     1,
     "restart card, field IREST = 2: must be 0 or 1"},
    {"INIVAL 2",
     kPoiseuille,
     {{kRestart, "RESTART: IREST,INIVAL\n    1    2\n"}},
     1,
     "restart card, field INIVAL = 2: must be 0 or 1"},
    {"INDAX 2",
     kPoiseuille,
     {{kGroup, "    2         8    2    0    0"}},
     1,
     "element group card, field INDAX = 2: must be 0 or 1"},
    {"IBMOT 7",
     kPoiseuille,
     {{kGroup, "    2         8    0    7    0"}},
     1,
     "element group card, field IBMOT = 7: must be 0, 1, 2, 3, 4, 5 or 11"},
    {"INDAMI 2",
     kPoiseuille,
     {{kDensity, " 1.000e+00    2"}},
     1,
     "material card of the density, field INDAMI = 2: must be 0 or 1"},
    {"nodal code 2",
     kPoiseuille,
     {{kNode1, "         1    2" + kNode1.substr(15)}},
     1,
     "nodal card, field vx code = 2: must be 0 or 1 (0 free, 1 prescribed)"},
    {"INDFOR 3",
     kPoiseuille,
     {{"\n    1\n", "\n    3\n"}},
     1,
     "format card, field INDFOR = 3: must be 0, 1 or 2"},
    {"a coordinate beyond column 130",
     kPoiseuille,
     {{kNode1, kNode1 + std::string(130 - kNode1.size(), ' ') + "5"}},
     1,
     "line 14, column 131 \"5\": a card holds 130 columns"},
    {"free-format basic card under INDFOR 1",
     kPoiseuille,
     {{kProblem, "45 1 1 1 1 0 1 0 0 0"}},
     1,
     "field 1 (NP) (columns 1-10) \"45 1 1 1 1\": the field holds two values (INDFOR = 1 announces free "
     "format, but this card is read in its fixed columns) (the basic problem card)"},
    // Where the description gives a default: the default, with a warning in the listing.
    {"IFORM 5",
     kPoiseuille,
     {{kData, "    1    0    5" + kData.substr(15)}},
     0,
     "THE PRINT FORMAT IFORM = 5 OF THE BASIC DATA CARD (file \"case.dat\", line 8) IS NOT 0 OR 1: THE "
     "DEFAULT 0 (D13.5) IS USED"},
    {"IALFA 7",
     kPoiseuille,
     {{kData, "    7" + kData.substr(5)}},
     0,
     "THE TIME-INTEGRATION METHOD IALFA = 7 OF THE BASIC DATA CARD (file \"case.dat\", line 8) IS NOT 0 TO "
     "3: THE DEFAULT 1 (EULER BACKWARD) IS USED"},

    // Reasons that once went only to the listing.
    {"no convergence",
     kCasson,
     {},
     1,
     "IT IS ACHIEVED MAXIMUM    30 ITERATIONS WITHOUT MAKING CONVERGENCE !!"},
    {"work array too small",
     kPoiseuille,
     {{kProblem, "   9000000" + kProblem.substr(10)}},
     1,
     "NO MEMORY FOR SOLVING THE PROBLEM: THE WORK ARRAY HOLDS NTOT = 25000000 WORDS",
     -1,
     " NOT ENOUGH FOR WORKING VECTOR    25000000 MEMORY"},
};

TEST(BadInput, EachRowStopsWithItsMessageOrWarnsAndLosesNothing) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        vykf::testing_support::ScratchDir scratch("vykf_bad_input");
        const fs::path dir = scratch.dir;
        const std::string cards = edited_cards(row.fixture, row.edits);
        std::ofstream(dir / "case.dat") << cards;
        const auto r = run_program_in(dir, VYKF_EXE, "case.dat\n\n\n");
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, row.status) << r.errors;
        const std::string listing = read_file(dir / "case.lst");
        const std::string tail = listing.substr(listing.size() - std::min<std::size_t>(listing.size(), 600));
        // The listing keeps the reason or the warning too.
        EXPECT_NE(listing.find(row.listed ? row.listed : row.message), std::string::npos) << "listing ends:\n"
                                                                                          << tail;
        if (row.status != 0) {
            EXPECT_THAT(r.errors, HasSubstr(row.message));
            // A stop's message is one line, from its "***" to its "STOPPING CALCULATION".
            std::istringstream lines(r.errors);
            for (std::string line; std::getline(lines, line);) {
                if (line.find("STOPPING CALCULATION") != std::string::npos) {
                    EXPECT_NE(line.find("***"), std::string::npos) << line;
                }
            }
            EXPECT_EQ(r.console.find("END OF CALCULATION"), std::string::npos);
        } else {
            EXPECT_EQ(r.errors, "");
            EXPECT_THAT(r.console, HasSubstr("END OF CALCULATION"));
        }
        if (row.iterations >= 0) {
            EXPECT_EQ(count(r.console, "ITER="), row.iterations) << r.console;
        }
        EXPECT_TRUE(read_file(dir / "case.dat") == cards) << "the card file changed";
        expect_clean_outputs(dir, row.name);
    }
}

// Output names that would overwrite the input or the listing are asked again, like a kept
// "ALREADY EXISTS" answer; the input file is never lost.
TEST(BadInput, AnOutputNameThatIsTheInputOrTheListingIsAskedAgain) {
    struct Case {
        const char* name;
        const char* input;   // the card file's name
        const char* link;    // a second name (hard link) of the card file, or null
        const char* answers; // the answers on standard input
        int status;
        const char* refused; // the console's words about the name refused
        const char* listing; // where the listing ends up, or null
        const char* results; // where the universal file ends up, or null
    };
    const Case cases[] = {
        {"the input named like the default listing, blank answers", "case.lst", nullptr, "case.lst\n\n\n", 1,
         "FILE    case.lst IS THE INPUT FILE OF THIS RUN: ENTER ANOTHER NAME", nullptr, nullptr},
        {"the input named like the default universal file", "case.unv", nullptr,
         "case.unv\nout.lst\n\nout.unv\n", 0, "FILE    case.unv IS THE INPUT FILE OF THIS RUN", "out.lst",
         "out.unv"},
        {"the listing named like the input", "case.dat", nullptr, "case.dat\ncase.dat\nout.lst\n\n", 0,
         "FILE    case.dat IS THE INPUT FILE OF THIS RUN", "out.lst", "case.unv"},
        {"the universal file named like the listing", "case.dat", nullptr, "case.dat\n\ncase.lst\nout.unv\n",
         0, "FILE    case.lst IS THE LISTING FILE OF THIS RUN", "case.lst", "out.unv"},
        {"the universal file named by another path to the input", "case.dat", nullptr,
         "case.dat\n\n./case.dat\n\n", 0, "FILE    ./case.dat IS THE INPUT FILE OF THIS RUN", "case.lst",
         "case.unv"},
        {"the listing named by a hard link to the input", "case.dat", "copy.lst", "case.dat\ncopy.lst\n\n\n",
         0, "FILE    copy.lst IS THE INPUT FILE OF THIS RUN", "case.lst", "case.unv"},
    };
    const std::string cards = read_file(fs::path(TEST_DATA_DIR) / kPoiseuille);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vykf::testing_support::ScratchDir scratch("vykf_file_names");
        const fs::path dir = scratch.dir;
        std::ofstream(dir / c.input) << cards;
        if (c.link)
            fs::create_hard_link(dir / c.input, dir / c.link);
        const auto r = run_program_in(dir, VYKF_EXE, c.answers);
        EXPECT_EQ(r.status, c.status) << r.errors;
        EXPECT_THAT(r.console, HasSubstr(c.refused));
        EXPECT_TRUE(read_file(dir / c.input) == cards) << "the card file changed";
        if (c.link) {
            EXPECT_TRUE(read_file(dir / c.link) == cards) << "the card file changed";
        }
        if (c.listing) {
            EXPECT_NE(read_file(dir / c.listing).find("END OF ANALYSIS"), std::string::npos) << c.listing;
        }
        if (c.results) {
            EXPECT_NE(read_file(dir / c.results).find("\n    55\n"), std::string::npos) << c.results;
        }
    }
}

// A write that fails (here under a file-size limit, as on a full disk) ends the run with a
// message naming the file and a non-zero status, and the card file stays as it was.
TEST(BadInput, AWriteFailureEndsTheRunWithAMessageAndANonZeroStatus) {
    struct Case {
        const char* fixture;
        long limit;       // bytes a file may hold
        const char* file; // the file named as cut
    };
    // The plane Poiseuille listing takes about 19.5 kB, its universal file about 28 kB; the strip's
    // universal file takes 30 kB over five steps.
    const Case cases[] = {{kPoiseuille, 12000, "case.lst"},
                          {kPoiseuille, 24000, "case.unv"},
                          {"runctl/strip_transient.dat", 25000, "case.unv"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.file);
        vykf::testing_support::ScratchDir scratch("vykf_write_failure");
        const fs::path dir = scratch.dir;
        const std::string cards = read_file(fs::path(TEST_DATA_DIR) / c.fixture);
        std::ofstream(dir / "case.dat") << cards;
        const auto r = run_program_in(dir, VYKF_EXE, "case.dat\n\n\n", c.limit);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, 1);
        EXPECT_THAT(r.errors, HasSubstr(std::string("*** WRITE ERROR: THE FILE \"") + c.file +
                                        "\" COULD NOT BE WRITTEN WHOLE (THE DISK IS FULL OR THE FILE IS TOO "
                                        "LARGE)"));
        EXPECT_TRUE(read_file(dir / "case.dat") == cards) << "the card file changed";
        EXPECT_LE(static_cast<long>(fs::file_size(dir / c.file)), c.limit);
    }
}

} // namespace
#endif
