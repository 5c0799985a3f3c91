// The real program as a careless or hostile user runs it: card files derived from the test data by
// an edit or two, console answers, links, FIFOs and devices in its folder, two runs in one folder
// and a signal mid-run. Every row checks the exit status, the console's words, that no output
// holds a value that is not a number, and that no file but the outputs the user named was
// created, changed or deleted.
#include "fixtures/solver/scratch_dir.h"
#include "tests/solver/card_edits.h"
#include "tests/solver/text_files.h"
#include "tests/solver/vykf_process.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <utility>
#include <vector>

#ifdef VYKF_EXE
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::HasSubstr;
using namespace vykf::testing_support;

// What a name of the folder is: its kind and, for a regular file its text, for a link its target.
// Nothing but lstat and regular files is read, so a FIFO never blocks the test.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = fs::relative(entry.path(), dir).string();
        if (name.rfind("answers", 0) == 0 || name.rfind("console", 0) == 0 || name.rfind("errors", 0) == 0)
            continue;
        const fs::file_status st = fs::symlink_status(entry.path());
        if (fs::is_symlink(st))
            names[name] = "link to " + fs::read_symlink(entry.path()).string();
        else if (fs::is_regular_file(st))
            names[name] = "file " + read_file(entry.path());
        else
            names[name] = "kind " + std::to_string(static_cast<int>(st.type()));
    }
    return names;
}

// Every name outside `outputs` is as it was; the outputs hold no value that is not a number.
void expect_only_outputs(const std::map<std::string, std::string>& before,
                         const std::map<std::string, std::string>& after,
                         const std::set<std::string>& outputs, const fs::path& dir) {
    for (const auto& [name, what] : before) {
        if (outputs.count(name))
            continue;
        auto it = after.find(name);
        if (it == after.end())
            ADD_FAILURE() << name << " was deleted";
        else
            EXPECT_TRUE(it->second == what) << name << " was changed";
    }
    for (const auto& [name, what] : after) {
        if (!before.count(name)) {
            EXPECT_TRUE(outputs.count(name)) << name << " was created";
        }
        if (outputs.count(name) && fs::is_regular_file(fs::symlink_status(dir / name))) {
            EXPECT_EQ(what.find("NaN"), std::string::npos) << name;
            EXPECT_EQ(what.find("Inf"), std::string::npos) << name;
        }
    }
}

const char* const kHeatFlux = "flow2d/heatflux9.dat";
const char* const kStrip = "runctl/strip_transient.dat";

const std::string kNode2 =
    "         2    1    1    1    1    1      0.500000000      0.000000000      0.000000000";
const std::string kNode45 =
    "        45    1    1    1    0    1      4.000000000      1.000000000      0.000000000\n";
const std::string kFluxRecord = "         2        15         5         1         0";
const std::string kStripLastPoint = "     100.0     100.0";
const std::string kStripProblem = "         8    1    1    0    2    0    0    0    0    0";

struct Row {
    const char* name;
    const char* fixture;
    Edits edits;
    int status;
    const char* message; // on the console or its error stream
    std::set<std::string> outputs = {"case.lst", "case.unv"};
    std::string answers = "case.dat\n\n\n";
    // Makes further names in the folder before the run; false when this system does not let the
    // test make them (the row is then left out).
    std::function<bool(const fs::path&)> setup = nullptr;
    // Further checks after the run.
    std::function<void(const fs::path&, const vykf::testing_support::ProcessRun&)> check = nullptr;
};

bool make_fifo(const fs::path& p) {
    return ::mkfifo(p.c_str(), 0644) == 0;
}

const Row kRows[] = {
    // Exit 0 with a wrong or missing answer.
    {"1 time beyond the largest double",
     kPoiseuille,
     {{kSteps, "NKORP,DT\n    21.000D+308\n"}},
     1,
     "time-step card, field DT = 1.00000+308: the time of the run's steps is not a finite number at the end "
     "of "
     "this period (2 steps after time 0.000D+00)"},
    {"2 segregated method without relaxation diverges",
     kSegregated,
     {{"    4    1    0    0    0 9.000e-01", "    4    1    0    0    0 0.000e+00"}},
     1,
     "*** THE ITERATION DIVERGED"},
    {"2 segregated method with an inflow of 3 diverges",
     kSegregated,
     {{"        10    1    1 0.75\n        19    1    1 1\n        28    1    1 0.75\n",
       "        10    1    1 2.25\n        19    1    1 3\n        28    1    1 2.25\n"}},
     1,
     "*** THE ITERATION DIVERGED: THE NORM OF THE SOLUTION INCREMENT GREW IN EACH OF THE LAST 4 ITERATIONS"},
    {"3 time-function times that decrease",
     kStrip,
     {{kStripLastPoint, "      -1.0     100.0"}},
     1,
     "field t = -1.0000: the times of time function 1 must increase, and the point before (line 45) has t = "
     "0.0000"},
    {"3 time-function times that are equal",
     kStrip,
     {{kStripLastPoint, "       0.0     100.0"}},
     1,
     "the times of time function 1 must increase"},
    {"3 time function that does not cover the run's times",
     kStrip,
     {{kStripLastPoint, "       1.0     100.0"}},
     0,
     "*** WARNING: TIME FUNCTION 1 IS EVALUATED AT TIME  1.20000D+00, OUTSIDE ITS TABLE ( 0.00000D+00 TO  "
     "1.00000D+00): THE VALUE  1.00000D+02 OF ITS NEAREST END IS USED",
     {"case.lst", "case.unv"},
     "case.dat\n\n\n",
     nullptr,
     [](const fs::path&, const vykf::testing_support::ProcessRun& r) {
         EXPECT_EQ(r.console.find("IS USED\n\n"), std::string::npos)
             << "one console line, no blank one after it";
     }},
    {"4 a period of no steps",
     kPoiseuille,
     {{kSteps, "NKORP,DT\n    0 1.000e+00\n"}},
     1,
     "time-step card, field NKORP = 0: a period needs at least one step"},
    {"5 heat-flux record whose nodes are no edge",
     kHeatFlux,
     {{kFluxRecord, "         2        15         3         1         0"}},
     1,
     "surface-traction card, field node 2 = 3: nodes 15 and 3 are not the end nodes of one edge of element "
     "2"},
    {"5 heat-flux record without a time function",
     kHeatFlux,
     {{kFluxRecord, "         2        15         5         0         0"}},
     1,
     "surface-traction card, field indicator 1 = 0: a heat-flux record names its time function here, which "
     "must lie between 1 and NTABFT = 1"},
    {"6 a prescribed value on a degree of freedom with an equation",
     kPoiseuille,
     {{"    3    0\n", "    4    0\n"},
      {"        28    1    1 0.75\n", "        28    1    1 0.75\n        11    1    1 0.5\n"}},
     0,
     "*** WARNING: THE PRESCRIBED-VALUE CARD (file \"case.dat\", line 89) OF DEGREE OF FREEDOM 1 (VX) OF "
     "NODE 11: "
     "THE NODAL CARD GIVES IT AN EQUATION (CODE 0), WHICH DETERMINES IT; THE CARD HAS NO EFFECT"},
    {"6 the sixth degree of freedom and one prescribed twice",
     kPoiseuille,
     {{"    3    0\n", "    5    0\n"},
      {"        28    1    1 0.75\n",
       "        28    1    1 0.75\n        10    6    1 0.0\n        19    1    1 1\n"}},
     0,
     "(file \"case.dat\", line 89) OF DEGREE OF FREEDOM 6 (SIXTH) OF NODE 10: THE SIXTH DEGREE OF FREEDOM "
     "CARRIES NO "
     "VALUE; THE CARD HAS NO EFFECT",
     {"case.lst", "case.unv"},
     "case.dat\n\n\n",
     nullptr,
     [](const fs::path&, const vykf::testing_support::ProcessRun& r) {
         EXPECT_THAT(r.console,
                     HasSubstr("(file \"case.dat\", line 90) OF DEGREE OF FREEDOM 1 (VX) OF NODE 19: IT IS "
                               "PRESCRIBED ALSO ON LINE 87; THE LATER CARD HOLDS"));
     }},
    {"7 a node given twice and another on no card",
     kPoiseuille,
     {{kNode2, "         1" + kNode2.substr(10)}},
     1,
     "line 15, nodal card, field N = 1: node 1 is given a second time, and node 2 is given on no nodal card"},
    {"8 zero viscosity",
     kPoiseuille,
     {{kViscosity, " 0.000e+00 0.000e+00 0.000e+00 0.000e+00"}},
     1,
     "field AMI = 0.0000: the flow equations need a positive viscosity"},
    {"8 a viscosity below the smallest normal double",
     kPoiseuille,
     {{kViscosity, " 0.000e+00 0.000e+00 0.000e+00  1.0D-320"}},
     1,
     "the flow equations need a positive viscosity"},

    {"9 an initial-values file that gives a node twice",
     kStrip,
     {{"C restart: IREST INIVAL\n    1    0", "C restart: IREST INIVAL\n    1    1"}},
     1,
     "INITIAL.UNV, line 4: node number 1 is given a second time (also on line 2); each of the NP = 8 nodes "
     "needs "
     "its initial temperature once",
     {"case.lst", "case.unv"},
     "case.dat\n\n\n",
     [](const fs::path& dir) {
         std::ofstream f(dir / "INITIAL.UNV");
         f << "0.0\n";
         for (int node : {1, 1, 3, 4, 5, 6, 7, 8})
             f << "         " << node << "\n0.0\n";
         return true;
     }},
    {"9 an initial-values file that is a FIFO",
     kStrip,
     {{"C restart: IREST INIVAL\n    1    0", "C restart: IREST INIVAL\n    1    1"}},
     1,
     "Cannot open the initial-values file INITIAL.UNV: it is not a regular file",
     {"case.lst", "case.unv"},
     "case.dat\n\n\n",
     [](const fs::path& dir) { return make_fifo(dir / "INITIAL.UNV"); }},
    {"10 a free node that no element uses",
     kPoiseuille,
     {{"        45    1    1    1    1    0    1    0    0    0",
       "        46    1    1    1    1    0    1    0    0    0"},
      {kNode45,
       kNode45 + "        46    0    0    1    1    1      9.000000000      9.000000000      0.000000000\n"}},
     0,
     "*** WARNING: NODE 46 HAS FREE DEGREES OF FREEDOM BUT NO ELEMENT USES IT: NOTHING DETERMINES ITS VALUES",
     {"case.lst", "case.unv"},
     "case.dat\n\n\n",
     nullptr,
     [](const fs::path& dir, const vykf::testing_support::ProcessRun&) {
         // The stream function of u = 4 y (1 - y): the walls differ by the flow rate 2/3, and the
         // datum 0 lies on the mesh (the upper wall), not on the free node.
         const std::string unv = read_file(dir / "case.unv");
         const std::size_t at = unv.find("NODAL STREAMLINES");
         ASSERT_NE(at, std::string::npos);
         auto psi = [&](const std::string& node) {
             const std::size_t p = unv.find("\n" + node + "\n", at);
             return p == std::string::npos ? -99.0 : std::stod(unv.substr(p + node.size() + 2, 13));
         };
         EXPECT_NEAR(psi("         1"), 2.0 / 3.0, 1e-5);
         EXPECT_NEAR(psi("         9"), 2.0 / 3.0, 1e-5);
         EXPECT_NEAR(psi("        37"), 0.0, 1e-5);
         EXPECT_NEAR(psi("        45"), 0.0, 1e-5);
     }},
    {"11 a badly distorted 9-node element",
     kPoiseuille,
     {{"        11    0    0    1    1    1      0.500000000",
       "        11    0    0    1    1    1      2.500000000"}},
     1,
     " *** ELEMENT 1: THE JACOBIAN DETERMINANT IS -6.4960E-01 (A FLAT OR INVERTED ELEMENT CANNOT BE "
     "INTEGRATED)"},

    // Files: only what the user named, and nothing lost.
    {"12 listing name that is a link out of the folder",
     kPoiseuille,
     {},
     0,
     "   FILE    case.lst             ALREADY EXISTS",
     {"case.lst", "case.unv"},
     "case.dat\n\n\n\n",
     [](const fs::path& dir) {
         fs::create_directory(dir / "outside");
         std::ofstream(dir / "outside" / "target.txt") << "kept\n";
         fs::create_symlink("outside/target.txt", dir / "case.lst");
         return true;
     },
     [](const fs::path& dir, const vykf::testing_support::ProcessRun&) {
         EXPECT_FALSE(fs::is_symlink(dir / "case.lst"));
         EXPECT_THAT(read_file(dir / "case.lst"), HasSubstr("END OF ANALYSIS"));
     }},
    {"12 universal name that is a dangling link",
     kPoiseuille,
     {},
     0,
     "   FILE    case.unv             ALREADY EXISTS",
     {"case.lst", "out.unv"},
     "case.dat\n\ncase.unv\nN\nout.unv\n",
     [](const fs::path& dir) {
         fs::create_symlink("nowhere/none.unv", dir / "case.unv");
         return true;
     },
     [](const fs::path& dir, const vykf::testing_support::ProcessRun&) {
         EXPECT_TRUE(fs::is_symlink(dir / "case.unv"));
         EXPECT_FALSE(fs::exists(dir / "nowhere"));
     }},
    {"13 an existing step file is asked about; the scratch file goes",
     kStrip,
     {{kStripProblem, "         8    1    1    0    2    1    0    0    0    0"},
      {"    1    0    1   10      0.00  1.0D-8      1    0    0    0    0",
       "    1    0    1   10      0.00  1.0D-8      1    0    0    0    1"}},
     0,
     "   FILE    VYKF0002.UNV         ALREADY EXISTS",
     {"case.lst", "case.unv", "VYKF0001.UNV", "VYKF0003.UNV", "VYKF0004.UNV", "VYKF0005.UNV", "step2.unv"},
     "case.dat\n\n\nN\nstep2.unv\n",
     [](const fs::path& dir) {
         std::ofstream(dir / "VYKF0002.UNV") << "an earlier run's step 2\n";
         std::ofstream(dir / "sparse.bin") << "another program's file\n";
         return true;
     },
     [](const fs::path& dir, const vykf::testing_support::ProcessRun&) {
         EXPECT_THAT(read_file(dir / "step2.unv"), HasSubstr("\n    55\n"));
         EXPECT_THAT(read_file(dir / "VYKF0005.UNV"), HasSubstr("\n    55\n"));
     }},
    {"13 a sparse run that stops leaves no scratch file",
     kPoiseuille,
     {{kData, kData.substr(0, 15) + "    1" + kData.substr(20, 40) + "    1" + kData.substr(65)}},
     1,
     "IT IS ACHIEVED MAXIMUM     1 ITERATIONS WITHOUT MAKING CONVERGENCE !!"},
    {"15 a partial listing left by a killed run is taken over",
     kPoiseuille,
     {},
     0,
     "END OF CALCULATION",
     {"case.lst", "case.unv", ".case.lst.part"},
     "case.dat\n\n\n",
     [](const fs::path& dir) {
         std::ofstream(dir / ".case.lst.part") << "half a listing";
         fs::last_write_time(dir / ".case.lst.part",
                             fs::file_time_type::clock::now() - std::chrono::hours(1));
         return true;
     },
     [](const fs::path& dir, const vykf::testing_support::ProcessRun&) {
         EXPECT_FALSE(fs::exists(dir / ".case.lst.part"));
         EXPECT_THAT(read_file(dir / "case.lst"), HasSubstr("END OF ANALYSIS"));
     }},
    {"16 listing name that is a FIFO",
     kPoiseuille,
     {},
     0,
     "*** FILE case.lst IS a FIFO (named pipe), NOT A REGULAR FILE: IT IS KEPT; ENTER ANOTHER NAME",
     {"out.lst", "case.unv"},
     "case.dat\n\nout.lst\n\n",
     [](const fs::path& dir) { return make_fifo(dir / "case.lst"); }},
    {"16 universal name that is a device",
     kPoiseuille,
     {},
     0,
     "*** FILE case.unv IS a character device, NOT A REGULAR FILE: IT IS KEPT; ENTER ANOTHER NAME",
     {"case.lst", "out.unv"},
     "case.dat\n\n\nout.unv\n",
     [](const fs::path& dir) {
         return ::mknod((dir / "case.unv").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
     }},
    {"17 a NUL in the listing name",
     kPoiseuille,
     {},
     0,
     "*** THE NAME \"out...\" HOLDS A NUL CHARACTER, WHICH NO FILE NAME CAN HOLD: ENTER ANOTHER NAME",
     {"good.lst", "case.unv"},
     "case.dat\nout\0evil.lst\ngood.lst\n\n"s},
    {"18 a card line of a megabyte",
     kPoiseuille,
     {{kNode2, kNode2 + std::string(130 - kNode2.size(), ' ') + std::string(1 << 20, 'x')}},
     1,
     "line 15, column 131 \"xxxxxxxxxx\": a card holds 130 columns"},
    {"18 a FIFO as the input",
     kPoiseuille,
     {},
     1,
     "*** INPUT FILE pipe.dat CANNOT BE OPENED: it is a FIFO (named pipe), not a regular file",
     {},
     "pipe.dat\n\n\n",
     [](const fs::path& dir) { return make_fifo(dir / "pipe.dat"); }},
    {"18 a device as the input",
     kPoiseuille,
     {},
     1,
     "*** INPUT FILE /dev/zero CANNOT BE OPENED: it is a character device, not a regular file",
     {},
     "/dev/zero\n\n\n"},
    {"19 a byte-order mark before the first card",
     kPoiseuille,
     {{"C /1/ HEADING", "\xEF\xBB\xBF"
                        "C /1/ HEADING"}},
     0,
     "END OF CALCULATION",
     {"case.lst", "case.unv"},
     "case.dat\n\n\n",
     nullptr,
     [](const fs::path& dir, const vykf::testing_support::ProcessRun&) {
         EXPECT_THAT(read_file(dir / "case.lst"), HasSubstr("\nPLANE POISEUILLE CHANNEL, 9-NODE MIXED"));
     }},
};

TEST(CarelessUser, EachRowEndsWithItsStatusAndMessageAndTouchesOnlyTheNamedOutputs) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        vykf::testing_support::ScratchDir scratch("vykf_careless");
        const fs::path dir = scratch.dir;
        std::ofstream(dir / "case.dat", std::ios::binary) << edited_cards(row.fixture, row.edits);
        if (row.setup && !row.setup(dir)) {
            std::cout << "[  NOTE    ] " << row.name << ": left out, the names cannot be made here\n";
            continue;
        }
        const auto before = snapshot(dir);
        const auto r = run_program_in(dir, VYKF_EXE, row.answers);
        EXPECT_EQ(r.signal, 0);
        EXPECT_EQ(r.status, row.status) << r.errors;
        EXPECT_THAT(r.console + r.errors, HasSubstr(row.message));
        if (row.status == 0) {
            EXPECT_THAT(r.console, HasSubstr("END OF CALCULATION"));
        } else {
            EXPECT_EQ(r.console.find("END OF CALCULATION"), std::string::npos);
        }
        expect_only_outputs(before, snapshot(dir), row.outputs, dir);
        if (row.check)
            row.check(dir, r);
    }
}

// Waits until a name exists in the folder (a run has got so far), for at most a minute.
bool wait_for(const std::function<bool()>& ready) {
    for (int k = 0; k < 6000; ++k) {
        if (ready())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A strip of many steps: long enough that a second run or a signal finds it still running.
std::string long_strip() {
    return edited_cards(kExplicit, {{"  200 2.000e-02", " 4000 2.000e-02"}});
}

// 14: a second run in the folder of a run that writes case.lst and case.unv is told that another run
// is writing them and takes other names; both end with their results whole. The first run is held
// at the question about an existing step file, with its listing and universal file open, while the
// second runs.
TEST(CarelessUser, TwoRunsInOneFolderKeepTheirOutputsApart) {
    vykf::testing_support::ScratchDir scratch("vykf_careless_two");
    const fs::path dir = scratch.dir;
    std::ofstream(dir / "case.dat") << edited_cards(
        kStrip, {{kStripProblem, "         8    1    1    0    2    1    0    0    0    0"}});
    std::ofstream(dir / "other.dat") << read_file(fs::path(TEST_DATA_DIR) / kStrip);
    std::ofstream(dir / "VYKF0001.UNV") << "an earlier run's step 1\n";
    const auto before = snapshot(dir);
    int in[2];
    ASSERT_EQ(::pipe(in), 0);
    const pid_t first = ::fork();
    if (first == 0) {
        const int out = ::open((dir / "console1.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open((dir / "errors1.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::chdir(dir.c_str()) != 0)
            ::_exit(127);
        ::dup2(in[0], 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::close(in[1]);
        ::execl(VYKF_EXE, VYKF_EXE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    const std::string answers = "case.dat\n\n\n";
    ASSERT_EQ(::write(in[1], answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
    ASSERT_TRUE(wait_for([&] {
        return read_file(dir / "console1.txt").find("VYKF0001.UNV         ALREADY EXISTS") !=
               std::string::npos;
    }));
    const auto second =
        vykf::testing_support::run_program_in(dir, VYKF_EXE, "other.dat\ncase.lst\nb.lst\ncase.unv\nb.unv\n");
    const std::string rest = "N\nstep1.unv\n";
    ASSERT_EQ(::write(in[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
    ::close(in[1]);
    const auto one = vykf::testing_support::wait_program_in(dir, first, "1");
    EXPECT_EQ(one.status, 0) << one.errors;
    EXPECT_EQ(second.status, 0) << second.errors;
    EXPECT_THAT(second.console,
                HasSubstr("*** FILE case.lst: ANOTHER RUN IS WRITING THAT FILE: ENTER ANOTHER NAME"));
    EXPECT_THAT(second.console,
                HasSubstr("*** FILE case.unv: ANOTHER RUN IS WRITING THAT FILE: ENTER ANOTHER NAME"));
    for (const char* name : {"case.lst", "b.lst"})
        EXPECT_THAT(read_file(dir / name), HasSubstr("END OF ANALYSIS")) << name;
    for (const char* name : {"case.unv", "b.unv", "step1.unv", "VYKF0005.UNV"})
        EXPECT_THAT(read_file(dir / name), HasSubstr("\n    15\n")) << name;
    EXPECT_THAT(read_file(dir / "b.unv"), HasSubstr("\n    55\n"));
    expect_only_outputs(before, snapshot(dir),
                        {"case.lst", "case.unv", "b.lst", "b.unv", "step1.unv", "VYKF0002.UNV",
                         "VYKF0003.UNV", "VYKF0004.UNV", "VYKF0005.UNV"},
                        dir);
}

// 14: sparse runs in one folder, each with outputs of its own, share no scratch file: all end with
// the same results.
TEST(CarelessUser, ConcurrentSparseRunsInOneFolderShareNoScratchFile) {
    vykf::testing_support::ScratchDir scratch("vykf_careless_sparse");
    const fs::path dir = scratch.dir;
    std::ofstream(dir / "case.dat") << edited_cards(
        kPoiseuille, {{kData, kData.substr(0, 60) + "    1" + kData.substr(65)}});
    const auto before = snapshot(dir);
    std::vector<pid_t> runs;
    std::set<std::string> outputs;
    for (int k = 0; k < 4; ++k) {
        const std::string tag = std::to_string(k);
        runs.push_back(vykf::testing_support::start_program_in(
            dir, VYKF_EXE, "case.dat\nrun" + tag + ".lst\nrun" + tag + ".unv\n", 0, tag));
        outputs.insert("run" + tag + ".lst");
        outputs.insert("run" + tag + ".unv");
    }
    for (int k = 0; k < 4; ++k) {
        const auto r =
            vykf::testing_support::wait_program_in(dir, runs[static_cast<std::size_t>(k)], std::to_string(k));
        EXPECT_EQ(r.status, 0) << r.errors;
    }
    for (int k = 1; k < 4; ++k)
        EXPECT_EQ(read_file(dir / ("run" + std::to_string(k) + ".unv")), read_file(dir / "run0.unv"));
    expect_only_outputs(before, snapshot(dir), outputs, dir);
}

// 15: SIGTERM mid-run: the run says so on its error stream, the earlier listing and universal file
// stay as they were, and the partial files are gone.
TEST(CarelessUser, ASignalMidRunKeepsTheEarlierFilesAndRemovesThePartialOnes) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        vykf::testing_support::ScratchDir scratch("vykf_careless_signal");
        const fs::path dir = scratch.dir;
        std::ofstream(dir / "case.dat") << long_strip();
        std::ofstream(dir / "case.lst") << "the earlier listing\n";
        std::ofstream(dir / "case.unv") << "the earlier results\n";
        const auto before = snapshot(dir);
        const pid_t pid = vykf::testing_support::start_program_in(dir, VYKF_EXE, "case.dat\n\n\n\n\n");
        ASSERT_TRUE(
            wait_for([&] { return read_file(dir / "console.txt").find("STEP=") != std::string::npos; }));
        ::kill(pid, sig);
        const auto r = vykf::testing_support::wait_program_in(dir, pid);
        EXPECT_EQ(r.signal, sig);
        EXPECT_THAT(r.errors, HasSubstr("*** THE RUN WAS INTERRUPTED BY "));
        EXPECT_THAT(r.errors,
                    HasSubstr(": THE FILES IT WAS WRITING ARE REMOVED; FILES OF THE SAME NAMES FROM "
                              "EARLIER RUNS ARE KEPT"));
        expect_only_outputs(before, snapshot(dir), {}, dir);
    }
}

// The console reaches a pipe a line at a time: the first iteration line of the cavity (five
// iterations, 2.4 kB of console in all) is read while the run goes on, before its last line exists.
TEST(CarelessUser, TheConsoleReachesAPipeALineAtATime) {
    vykf::testing_support::ScratchDir scratch("vykf_careless_pipe");
    const fs::path dir = scratch.dir;
    fs::copy_file(fs::path(TEST_DATA_DIR) / ".." / ".." / "examples" / "lid_driven_cavity" / "cavity.dat",
                  dir / "case.dat");
    std::ofstream(dir / "answers.txt") << "case.dat\n\n\n";
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in = ::open((dir / "answers.txt").c_str(), O_RDONLY);
        const int err = ::open("/dev/null", O_WRONLY);
        if (in < 0 || err < 0 || ::chdir(dir.c_str()) != 0)
            ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out[1], 1);
        ::dup2(err, 2);
        ::close(out[0]);
        ::execl(VYKF_EXE, VYKF_EXE, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string seen;
    char buf[256];
    while (seen.find("ITER=") == std::string::npos ||
           seen.find('\n', seen.find("ITER=")) == std::string::npos) {
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        if (n <= 0)
            break;
        seen.append(buf, static_cast<std::size_t>(n));
    }
    int st = 0;
    const bool running = ::waitpid(pid, &st, WNOHANG) == 0;
    // Everything the pipe holds at this moment: a console written only at the end would hold the
    // run's last line by now.
    ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        seen.append(buf, static_cast<std::size_t>(n));
    ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) & ~O_NONBLOCK);
    EXPECT_THAT(seen, HasSubstr("ITER="));
    EXPECT_EQ(seen.find("END OF CALCULATION"), std::string::npos)
        << "the console came only at the end of the run";
    EXPECT_TRUE(running) << "the first iteration line came only when the run had ended";
    // The rest of the run's console arrives too, and the run ends as a success.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        seen.append(buf, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0);
    EXPECT_THAT(seen, HasSubstr("END OF CALCULATION"));
}

} // namespace
#endif
