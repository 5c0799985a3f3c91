// The whole input phase on the card files of tests/data/input, run through INPSET as main runs
// it, and the solver program on them.
#include "solver/base/run.h"
#include "solver/base/run_stop.h"
#include "solver/control/cards_general.h"
#include "solver/control/mainfl.h"
#include "tests/solver/text_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using vykf::testing_support::read_file;

const fs::path kData = fs::path(TEST_DATA_DIR) / "input";

// A fresh directory for one test.
fs::path work_dir(const std::string& tag) {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::temp_directory_path() /
                   ("vykf_input_" + std::to_string(::getpid()) + "_" + info->name() + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct InputPhase {
    std::istringstream in;
    std::ostringstream out, err;
    std::unique_ptr<vykf::Run> run;
    vykf::StopKind kind = vykf::StopKind::Normal;
    bool stopped = false;
    std::string message, listing, unv;
};

// Runs the input phase on a card file, answering the three file questions with files in `dir`.
std::unique_ptr<InputPhase> run_input(const fs::path& cards, const fs::path& dir) {
    auto p = std::make_unique<InputPhase>();
    p->in.str(cards.string() + "\n" + (dir / "out.lst").string() + "\n" + (dir / "out.unv").string() + "\n");
    p->run = std::make_unique<vykf::Run>(vykf::kNTOT, p->in, p->out, p->err);
    try {
        p->run->LMAX = 1;
        vykf::INPSET(*p->run, p->run->NTOT, p->run->LMAX);
    } catch (const vykf::RunStop& stop) {
        p->stopped = true;
        p->kind = stop.kind();
        p->message = stop.message();
    }
    p->run->units.close_all();
    p->listing = read_file(dir / "out.lst");
    p->unv = read_file(dir / "out.unv");
    return p;
}

// The card file with comment cards of the three kinds between every two cards.
fs::path with_comments(const fs::path& cards, const fs::path& dir) {
    std::istringstream is(read_file(cards));
    const char* kinds[] = {"C ", "C*", "C-"};
    std::ostringstream os;
    int k = 0;
    for (std::string line; std::getline(is, line);) {
        if (k > 0)
            os << kinds[k % 3] << " comment card " << k << "\n";
        os << line << "\n";
        ++k;
    }
    const fs::path out = dir / ("commented_" + cards.filename().string());
    std::ofstream(out) << os.str();
    return out;
}

const char* const kFixtures[] = {"plane4.dat", "plane9.dat", "axisym.dat", "brick8.dat"};

TEST(InputDriver, EveryFixtureEchoesEveryCardAndEndsWithTheDataCheck) {
    const char* titles[] = {"H E A D I N G  O F  P R O B L E M",
                            "F O R M A T  F O R  I N P U T  D A T A",
                            "TOTAL NUMBER OF NODAL POINTS",
                            "TIME INTEGRATION METHOD USED",
                            "D A T A   F O R   R E S T A R T",
                            "D A T A  F O R  T I M E  S T E P S",
                            "D A T A   F O R   N O D A L   P O I N T   D A T A",
                            "B A S I C   D A T A   F O R    E L E M E N T S",
                            "I N P U T   D A T A   F O R   E L E M E N T S",
                            "D A T A   F O R   E L E M E N T S",
                            "D A T A   F O R   M A T E R I A L   C O N S T A N T S",
                            "D A T A   F O R   P R E S C R I B E D   V A L U E S",
                            "NUM. NODE, IND. ABOUT QUANTITIES, TIME FUNC. NUM., VALUE",
                            "D A T A   A B O U T   I N I T I A L   V A L U E S",
                            "D A T A   A B O U T   T I M E   F U N C T I O N S",
                            "FUNCTION SEQUENCE NUMBER",
                            "ZAVRSENA JE KONTROLA ULAZNIH PODATAKA"};
    for (const char* name : kFixtures) {
        const fs::path dir = work_dir(name);
        const auto p = run_input(kData / name, dir);
        ASSERT_TRUE(p->stopped) << name;
        EXPECT_EQ(p->kind, vykf::StopKind::DataCheck) << name << ": " << p->message;
        std::size_t at = 0;
        for (const char* t : titles) {
            const std::size_t found = p->listing.find(t, at);
            EXPECT_NE(found, std::string::npos) << name << ": " << t << " missing or out of order";
            if (found != std::string::npos)
                at = found;
        }
        EXPECT_THAT(p->listing, EndsWith("\n\n\n           ZAVRSENA JE KONTROLA ULAZNIH PODATAKA\n"
                                         "           ZA PRORACUN JE POTREBNO STAVITI IREST=1\n\n\n"))
            << name;
        const std::size_t d15 = p->unv.find("    -1\n    15\n");
        const std::size_t d757 = p->unv.find("    -1\n   757\n");
        const std::size_t d71 = p->unv.find("    -1\n    71\n");
        EXPECT_NE(d15, std::string::npos) << name;
        EXPECT_LT(d15, d757) << name;
        EXPECT_LT(d757, d71) << name;
        EXPECT_THAT(p->unv, EndsWith("    -1\n")) << name;
    }
}

TEST(InputDriver, ReservationTableUpToTheDataCheck) {
    const fs::path dir = work_dir("plane4");
    const auto p = run_input(kData / "plane4.dat", dir);
    ASSERT_EQ(p->kind, vykf::StopKind::DataCheck) << p->message;
    const vykf::InputModel& m = p->run->inp;
    // Plane model: NPER 2, NP 6, NET 2 of 4 nodes, NUMZAD 3, NTABFT 2, MAXTFT 3, NUMST 1.
    struct Block {
        const char* name;
        std::int32_t pos, expected;
    };
    const Block blocks[] = {
        {"LVREME", m.LVREME, 153}, {"LNTABF", m.LNTABF, 157},       {"LID", m.LID, 159},
        {"LCORD", m.LCORD, 195},   {"LCODES", p->run->LCODES, 231}, {"LNEL", m.LNEL, 267},
        {"LNZAD", m.LNZAD, 277},   {"LZADVR", m.LZADVR, 287},       {"LTABF", m.LTABF, 293},
        {"LITFMA", m.LITFMA, 317}, {"LNGPSI", m.LNGPSI, 319}};
    for (const Block& b : blocks)
        EXPECT_EQ(b.pos, b.expected) << b.name;
    EXPECT_EQ(p->run->LMAX, 327) << "the surface-traction block is the last one before the data check";

    vykf::WorkArray& A = p->run->A;
    EXPECT_EQ(A.ints(m.LNTABF, 2)[1], 3);
    EXPECT_DOUBLE_EQ(A.reals(m.LVREME, 2)[0], 0.5);
    const auto id = A.ints(m.LID, 36);
    EXPECT_EQ(std::vector<std::int32_t>(id.begin() + 12, id.begin() + 18),
              (std::vector<std::int32_t>{4, 5, 0, 6, 7, 0}));
    EXPECT_EQ(m.NEQ, 14);
    EXPECT_EQ(A.ints(p->run->LCODES, 6)[5], 1);
    EXPECT_DOUBLE_EQ(A.reals(m.LCORD, 18)[6], 2.0);
    EXPECT_EQ(std::vector<std::int32_t>(A.ints(m.LNEL, 10).begin(), A.ints(m.LNEL, 10).end()),
              (std::vector<std::int32_t>{1, 2, 5, 4, 0, 2, 3, 6, 5, 0}));
    EXPECT_EQ(A.ints(m.LNZAD, 9)[8], 2);
    EXPECT_DOUBLE_EQ(A.reals(m.LZADVR, 3)[2], 20.0);
    EXPECT_EQ(A.ints(m.LITFMA, 2)[0], 3);
    EXPECT_DOUBLE_EQ(A.reals(m.LTABF, 12)[2 * (2 * 2 + 0)], 100.0) << "time of point 3 of function 1";
    EXPECT_EQ(A.ints(m.LNGPSI, 8)[0], 2);
    // The blocks at the start of A stay where they belong.
    EXPECT_EQ(A.ints(1, 4)[2], 85);
    EXPECT_EQ(A.ints(1, 4)[3], 131);
}

TEST(InputDriver, CommentCardsBetweenAllCardsGiveTheSameListing) {
    for (const char* name : kFixtures) {
        const fs::path plain_dir = work_dir(std::string("plain_") + name);
        const fs::path comment_dir = work_dir(std::string("comments_") + name);
        const auto plain = run_input(kData / name, plain_dir);
        const auto commented = run_input(with_comments(kData / name, comment_dir), comment_dir);
        EXPECT_EQ(commented->kind, vykf::StopKind::DataCheck) << name << ": " << commented->message;
        EXPECT_EQ(plain->listing, commented->listing) << name;
        EXPECT_EQ(plain->unv, commented->unv) << name;
    }
}

TEST(InputDriver, FormatIndicatorChangesNothingInTheDecoding) {
    const fs::path fixed_dir = work_dir("fixed");
    const auto fixed = run_input(kData / "plane4.dat", fixed_dir);
    for (const char* indfor : {"    0", "    1"}) {
        const fs::path dir = work_dir(indfor + 4);
        std::string text = read_file(kData / "plane4.dat");
        text.replace(text.find("\n    2\n"), 7, std::string("\n") + indfor + "\n");
        std::ofstream(dir / "indfor.dat") << text;
        const auto p = run_input(dir / "indfor.dat", dir);
        EXPECT_EQ(p->kind, vykf::StopKind::DataCheck) << p->message;
        std::string expected = fixed->listing;
        const std::string line = "INDFOR =    2";
        expected.replace(expected.find(line), line.size(), std::string("INDFOR =") + indfor);
        EXPECT_EQ(p->listing, expected) << indfor;
        EXPECT_EQ(p->unv, fixed->unv) << indfor;
    }
}

TEST(InputDriver, LowerCaseCIsNotAComment) {
    const fs::path dir = work_dir("lower");
    const fs::path cards = dir / "lower.dat";
    std::ofstream(cards) << "c not a comment\n" << read_file(kData / "plane4.dat");
    const auto p = run_input(cards, dir);
    EXPECT_EQ(p->kind, vykf::StopKind::Fatal);
    EXPECT_THAT(p->listing, HasSubstr("\nc not a comment"));
    EXPECT_THAT(p->message, HasSubstr("line 2"));
    EXPECT_THAT(p->message, HasSubstr("format card"));
}

TEST(InputDriver, RenumberingByGroupsKeepsTheCardOrderInTheNodalEcho) {
    const fs::path dir = work_dir("plane9");
    const auto p = run_input(kData / "plane9.dat", dir);
    ASSERT_EQ(p->kind, vykf::StopKind::DataCheck) << p->message;
    const vykf::InputModel& m = p->run->inp;
    EXPECT_EQ(m.MBAND, 1);
    EXPECT_EQ(m.NEQ, 11);
    // The echo: node 9 came first on the cards.
    EXPECT_THAT(p->listing, HasSubstr("\n         9    1    2    0    3    0   5.00000E-01"));
    EXPECT_THAT(p->listing, HasSubstr("\n         1    0    0    0    4    0   0.00000E+00"));
    // The run's ID: velocities first, then the pressures node by node.
    const auto id = p->run->A.ints(m.LID, 54);
    EXPECT_EQ(id[6 * 8 + 0], 1);
    EXPECT_EQ(id[6 * 8 + 1], 2);
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(id[6 * (n - 1) + 3], 2 + n) << "pressure of node " << n;
}

TEST(InputDriver, MotionBlockAndMeshListingWindowReachTheUniversalFile) {
    const fs::path dir = work_dir("axisym");
    const auto p = run_input(kData / "axisym.dat", dir);
    ASSERT_EQ(p->kind, vykf::StopKind::DataCheck) << p->message;
    EXPECT_EQ(p->run->inp.INDAX, 1);
    EXPECT_EQ(p->run->KORPOC, 1);
    EXPECT_THAT(p->unv, testing::StartsWith("    2\n     1.500    2 0.250000012.5000000 0.100E+03\n"));
    EXPECT_THAT(p->unv, HasSubstr("\n    1\n    -1\n    15\n"));
}

TEST(InputDriver, BadInputStopsWithTheCardsLine) {
    struct Case {
        const char* from;
        const char* to;
        const char* expect;
    };
    // Edits of plane4.dat, each replacing one line.
    const Case cases[] = {
        {"2 1 1 1 0 0   1.0 0.0 0.0", "8 1 1 1 0 0   1.0 0.0 0.0", "line 9, nodal card, field N = 8"},
        {"         2         2         3         6         5",
         "         2         2         3         6        55",
         "line 17, connectivity card, field node 4 of element 2 = 55"},
        {"4 1 1 0.5", "4 1 3 0.5", "line 24, prescribed-value card, field time function = 3"},
        {"    1    3", "    1    4", "line 31, time-function header card, field IMAX = 4"},
        {"         2         3         6         1         0",
         "         3         3         6         1         0",
         "line 35, surface-traction card, field element = 3"},
        {"    1    1    4       0.0", "    1    1    8       0.0",
         "line 15, element data card, field NP2DMX = 8"},
    };
    const std::string original = read_file(kData / "plane4.dat");
    int k = 0;
    for (const Case& c : cases) {
        const fs::path dir = work_dir(std::to_string(k++));
        std::string text = original;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(dir / "bad.dat") << text;
        const auto p = run_input(dir / "bad.dat", dir);
        EXPECT_EQ(p->kind, vykf::StopKind::Fatal) << c.to;
        EXPECT_THAT(p->message, HasSubstr(c.expect)) << c.to;
        EXPECT_THAT(p->message, HasSubstr("bad.dat")) << c.to;
        EXPECT_EQ(p->unv.find("    71"), std::string::npos) << "no mesh after a bad card";
    }
}

#ifdef VYKF_EXE
int run_program(const fs::path& dir, const std::string& card) {
    const std::string cmd = "cd '" + dir.string() + "' && printf '" + card + "\\n\\n\\n' | '" + VYKF_EXE +
                            "' > console.txt 2> errors.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(InputDriver, ProgramExitsZeroAfterTheDataCheckAndNonZeroOnBadInput) {
    const fs::path dir = work_dir("program");
    fs::copy_file(kData / "brick8.dat", dir / "brick8.dat");
    EXPECT_EQ(run_program(dir, "brick8.dat"), 0);
    EXPECT_THAT(read_file(dir / "brick8.lst"), HasSubstr("ZA PRORACUN JE POTREBNO STAVITI IREST=1"));
    EXPECT_THAT(read_file(dir / "brick8.unv"), HasSubstr("    71\n"));

    std::string text = read_file(kData / "brick8.dat");
    text.resize(text.size() / 2);
    std::ofstream(dir / "short.dat") << text;
    EXPECT_NE(run_program(dir, "short.dat"), 0);
    EXPECT_THAT(read_file(dir / "errors.txt"), HasSubstr("\"short.dat\" ends after line"));
}
#endif

} // namespace

namespace {

// plane4.dat with the restart card asking for execution.
fs::path executing_copy(const fs::path& dir) {
    std::string text = read_file(kData / "plane4.dat");
    const std::string restart = "\n    0    0\n";
    text.replace(text.find(restart), restart.size(), "\n    1    0\n");
    std::ofstream(dir / "run.dat") << text;
    return dir / "run.dat";
}

TEST(InputDriver, ExecutionRunBuildsTheProfileAndTheModelBlocks) {
    const fs::path dir = work_dir("exec");
    const auto p = run_input(executing_copy(dir), dir);
    ASSERT_FALSE(p->stopped) << p->message;
    vykf::Run& run = *p->run;
    const vykf::InputModel& m = run.inp;
    // Blocks after the data check follow the surface tractions (which end at 327).
    struct Block {
        const char* name;
        std::int32_t pos, expected;
    };
    const Block blocks[] = {{"LMAXA", m.LMAXA, 327},   {"LMHT", m.LMHT, 343},     {"LIDVEL", m.LIDVEL, 358},
                            {"LTT1", m.LTT1, 359},     {"LTT10", m.LTT10, 387},   {"LCCORD", m.LCCORD, 415},
                            {"LSPAR1", m.LSPAR1, 451}, {"LINDEL", m.LINDEL, 451}, {"LFWALL", m.LFWALL, 457},
                            {"LGNODE", m.LGNODE, 481}};
    for (const Block& b : blocks)
        EXPECT_EQ(b.pos, b.expected) << b.name;
    EXPECT_EQ(run.LMAX, 625);
    // Profile of the two elements: column heights 0 1 2 2 3 4 5 7 8 9 9 10 11 12 (scheme U).
    EXPECT_EQ(m.NWK, 97);
    EXPECT_EQ(run.A.ints(m.LMAXA, 15)[13], 97);
    EXPECT_EQ(m.IDPRIT, 2);
    EXPECT_EQ(m.NDES, 16);
    // The model blocks hold the driver's values; INPSET copied the periods.
    EXPECT_EQ(run.imodel(vykf::im::NEQF), 14);
    EXPECT_EQ(run.imodel(vykf::im::NWKF), 97);
    EXPECT_EQ(run.imodel(vykf::im::LMAX), 625);
    EXPECT_EQ(run.imodel(vykf::im::NPT), 6);
    EXPECT_EQ(run.imodel(vykf::im::NDIM), 4);
    EXPECT_EQ(run.imodel(vykf::im::MAXSIL), 1);
    EXPECT_EQ(run.imodel(vykf::im::LGNODE), 481);
    EXPECT_EQ(run.imodel(vykf::im::IIZLAZ), 56);
    EXPECT_DOUBLE_EQ(run.rmodel(vykf::rm::GUSM), 1000.0);
    EXPECT_DOUBLE_EQ(run.rmodel(vykf::rm::AKT), 0.6);
    EXPECT_DOUBLE_EQ(run.rmodel(vykf::rm::CC), 4186.0);
    EXPECT_DOUBLE_EQ(run.rmodel(vykf::rm::FB3), -9.81);
    EXPECT_DOUBLE_EQ(run.rmodel(vykf::rm::EPSTR), static_cast<double>(1.e-3f));
    EXPECT_EQ(run.NKORP, (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(run.DT, (std::vector<double>{0.5, 0.1}));
    std::int32_t nper = 0;
    std::vector<double> dt;
    std::vector<std::int32_t> nkorp;
    vykf::copy_periods(run, run.IMODEL(), nper, dt, nkorp);
    EXPECT_EQ(nper, 2);
    EXPECT_EQ(dt, run.DT);
    EXPECT_EQ(nkorp, run.NKORP);
    // The nodal start-up copied the coordinates.
    EXPECT_DOUBLE_EQ(run.A.reals(m.LCCORD, 18)[15], 2.0);
    EXPECT_THAT(p->listing, testing::Not(HasSubstr("ZAVRSENA")));
}

TEST(InputDriver, ElementPressuresOfPenaltyModels) {
    // The axisymmetric fixture is a 4-node penalty model: one element pressure.
    const fs::path dir = work_dir("axisym");
    std::string text = read_file(kData / "axisym.dat");
    const std::string restart = "\n    0    2    1    9\n";
    text.replace(text.find(restart), restart.size(), "\n    1    2    1    9\n");
    std::ofstream(dir / "run.dat") << text;
    const auto p = run_input(dir / "run.dat", dir);
    ASSERT_FALSE(p->stopped) << p->message;
    EXPECT_EQ(p->run->inp.IDPRIT, 1);
    // Penalty, flow only: vx of the axis nodes 1 and 2, vx and vy of the outlet nodes 3 and 6.
    EXPECT_EQ(p->run->inp.NEQ, 6);
}

// Truncated and damaged card files stop the run with a message; none may crash it.
TEST(InputDriver, DamagedCardFilesNeverCrash) {
    const char* garbage[] = {"", "9999999999 -5 x", "-1 -1 -1 -1 -1 -1 -1 -1 -1", "    0    0    0    0    0",
                             "STOP"};
    for (const char* name : kFixtures) {
        const fs::path dir = work_dir(std::string("damaged_") + name);
        std::vector<std::string> lines;
        {
            std::istringstream is(read_file(kData / name));
            for (std::string l; std::getline(is, l);)
                lines.push_back(l);
        }
        for (std::size_t cut = 0; cut < lines.size(); ++cut) {
            for (int variant = -1; variant < static_cast<int>(std::size(garbage)); ++variant) {
                std::ostringstream os;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    if (variant < 0 && i == cut)
                        break; // truncated after `cut` lines
                    os << (i == cut ? garbage[variant] : lines[i]) << "\n";
                }
                std::ofstream(dir / "damaged.dat") << os.str();
                auto in = std::make_unique<std::istringstream>((dir / "damaged.dat").string() + "\n" +
                                                               (dir / "d.lst").string() + "\n" +
                                                               (dir / "d.unv").string() + "\n");
                std::ostringstream out, err;
                fs::remove(dir / "d.lst");
                fs::remove(dir / "d.unv");
                vykf::Run run(2'000'000, *in, out, err);
                try {
                    run.LMAX = 1;
                    vykf::INPSET(run, run.NTOT, run.LMAX);
                } catch (const vykf::RunStop& stop) {
                    if (stop.kind() == vykf::StopKind::Fatal && variant < 0) {
                        EXPECT_THAT(stop.message(), HasSubstr("ends after line")) << name << " cut " << cut;
                    }
                }
                run.units.close_all();
            }
        }
    }
}

} // namespace
