#include "flow_test_models.h"

#include "platform/core/messages.h"
#include "tests/gui/analysis/recording_sink.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace flowtest;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// The data line that follows the comment lines after the card's first comment.
std::string data_line(const std::string& text, const std::string& cardComment, int skip = 0) {
    auto lines = lines_of(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(cardComment, 0) != 0)
            continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (lines[j].rfind("C ", 0) != 0 && skip-- == 0)
                return lines[j];
    }
    return "<missing>";
}

struct Golden {
    const char* file;
    void (*build)(CModelData&);
};

void model_2d_penalty(CModelData& m) {
    build_couette_2d(m, 2, 1, false);
}
void model_2d_mixed(CModelData& m) {
    build_couette_2d(m, 1, 1, true);
}
void model_3d_brick(CModelData& m) {
    build_couette_3d(m, 1, 1, 1);
}

TEST(FluidCardFile, GoldenFilesOfSmallModels) {
    const Golden cases[] = {{"vyk_couette_2d_penalty.dat", model_2d_penalty},
                            {"vyk_couette_2d_mixed.dat", model_2d_mixed},
                            {"vyk_couette_3d_brick.dat", model_3d_brick}};
    TempDir dir("fluid_golden");
    for (const Golden& g : cases) {
        CModelData m;
        g.build(m);
        auto path = dir.path() / g.file;
        ASSERT_EQ(write_cards(m, path), -1) << g.file;
        std::string written = read_file(path);
        const auto goldenPath = std::filesystem::path(TEST_DATA_DIR) / g.file;
        if (std::getenv("VYK_WRITE_GOLDEN"))
            std::filesystem::copy_file(path, goldenPath, std::filesystem::copy_options::overwrite_existing);
        std::string golden = read_file(goldenPath);
        EXPECT_EQ(written, golden) << g.file;
    }
}

TEST(FluidCardFile, BasicDataCardColumns) {
    CModelData m;
    build_couette_2d(m, 2, 1, false);
    m.m_General.m_TimeSteps.Add(4, 0.5);
    TempDir dir("fluid_columns");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    // NP in columns 1-10, then NGET 0, NMATM 1, NSTAC 1, NPER 2, NPRINT 0, INDF 1, IPENAL 1, IALE, IBOUND.
    EXPECT_EQ(data_line(text, "C /3/"), "         6    0    1    1    2    0    1    1    0    0");
    // EPSTR 0.05 in columns 31-40, METOD 1, MBAND 0 (penalty), the sparse switch in 61-65, 150 in 66-70.
    const std::string card4 = data_line(text, "C /4/");
    EXPECT_EQ(card4, "    1    0    0   90    0.0000 5.00e-002    1    0              0  150");
    EXPECT_EQ(card4.substr(65, 5), "  150");
    EXPECT_EQ(data_line(text, "C /6/", 1), "    4 5.00e-001");
    EXPECT_EQ(text.substr(text.size() - 5), "\nSTOP");
}

TEST(FluidCardFile, MixedModelNumbersPressuresLast) {
    CModelData m;
    build_couette_2d(m, 1, 1, true);
    TempDir dir("fluid_mband");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    EXPECT_EQ(data_line(read_file(dir.path() / "Vyk.dat"), "C /4/").substr(45, 5), "    1");
}

TEST(FluidCardFile, NineNodeElementsUseTheReaderWidths) {
    CModelData m;
    build_couette_2d(m, 1, 1, true);
    TempDir dir("fluid_nine");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    // Corners on an (I10) card, mid-side and centre nodes on an (I5) card.
    EXPECT_EQ(data_line(text, "C c) Midnodes"), "         1         9         7         1         3");
    EXPECT_EQ(data_line(text, "C c) Midnodes", 1), "    8    4    2    6    5    1");
}

TEST(FluidCardFile, NarrowFormatKeepsFixedLayoutCardsInTheirColumns) {
    CModelData m;
    build_couette_2d(m, 2, 1, false);
    TempDir dir("fluid_narrow");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat", 2), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    EXPECT_EQ(data_line(text, "C /2/"), "    2");
    EXPECT_EQ(data_line(text, "C /3/").substr(0, 10), "         6");
    EXPECT_EQ(data_line(text, "C /8/"), "    2         2    0");
    EXPECT_EQ(data_line(text, "C /7/"),
              "    1    1    1    1    0    1       0.000000       0.000000       0.000000");
}

TEST(FluidCardFile, PrescribedVelocityRaisesCodesOnlyWithATimeFunction) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    HFunctions f3;
    f3.m_nID = 3;
    f3.m_nKind = HFunctions::KindTable;
    f3.AddPoint(1, 0, 0);
    f3.AddPoint(2, 1, 1);
    m.AddFunction(f3);
    HLoads& set = m.m_Loads[0];
    set.m_Loads.RemoveAll();
    StructLoad with = velocity(1, 0.5, 1, 3);
    StructLoad without = velocity(2, 0.5, 1, 0);
    m.m_Nodes[0].m_nCodes[0] = m.m_Nodes[1].m_nCodes[0] = 0;
    set.m_Loads.Add(with);
    set.m_Loads.Add(without);
    TempDir dir("fluid_codes");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    EXPECT_EQ(data_line(text, "C /7/").substr(10, 5), "    1");
    EXPECT_EQ(data_line(text, "C /7/", 1).substr(10, 5), "    0");
    EXPECT_EQ(data_line(text, "C /10/"), "    1    0    0");
    // The function with id 3 is the first one written on /14/.
    EXPECT_EQ(data_line(text, "C /10-1/"), "    1    1    1         0.5000");
}

TEST(FluidCardFile, NoFunctionsGiveTheConstantDefault) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    ASSERT_TRUE(m.m_Functions.IsEmpty());
    TempDir dir("fluid_default");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    EXPECT_EQ(data_line(text, "C /14/"), "    1    2");
    EXPECT_EQ(data_line(text, "C /14/", 2), " 0.000e+00 1.000e+00");
    EXPECT_EQ(data_line(text, "C /14/", 3), " 1.000e+09 1.000e+00");
    ASSERT_EQ(m.m_Functions.GetSize(), 1);
    EXPECT_EQ(m.m_Functions[0].m_nID, 1);
}

TEST(FluidCardFile, SampledFunctionSizesMaxtft) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    m.m_General.m_TimeSteps.RemoveAll();
    m.m_General.m_TimeSteps.Add(10, 0.1);
    m.m_General.m_TimeSteps.Add(5, 0.2);
    HFunctions f;
    f.m_nID = 1;
    f.m_nKind = HFunctions::KindSampled;
    f.AddPoint(1, 0, 0);
    f.AddPoint(2, 10, 1);
    m.AddFunction(f);
    TempDir dir("fluid_sampled");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    EXPECT_EQ(data_line(read_file(dir.path() / "Vyk.dat"), "C /14/"), "    1   17");
}

TEST(FluidCardFile, SharedCornerOfTwoFaceLoadsIsPrescribedOnce) {
    CModelData m;
    build_couette_2d(m, 2, 1, false);
    HLoads& set = m.m_Loads[0];
    set.m_Loads.RemoveAll();
    for (int element : {1, 2}) {
        StructLoad l;
        l.m_nEntity = element;
        l.m_nType = StructLoad::TypeElementFace;
        l.m_nFlags[0] = 5;
        l.m_dMoment[0] = 1.5;
        set.m_Loads.Add(l);
    }
    // Face 5 (corners 3-4) is the bottom edge of both cells, which share their middle corner; a face
    // value without a time function is prescribed through the constant function, number 2 here.
    TempDir dir("fluid_face");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    EXPECT_EQ(data_line(text, "C /10/"), "    3    0    0");
    EXPECT_EQ(data_line(text, "C /10-1/"), "         1    4    2     1.500");
    EXPECT_EQ(data_line(text, "C /10-1/", 1), "         2    4    2     1.500");
    EXPECT_EQ(data_line(text, "C /10-1/", 2), "         3    4    2     1.500");
}

TEST(FluidCardFile, TractionsAreSolverRecordsNamingAScaledFunction) {
    CModelData m;
    build_couette_2d(m, 2, 1, false);
    StructLoad l;
    l.m_nEntity = 2;
    l.m_nType = StructLoad::TypeElementFace;
    l.m_nFlags[0] = 6; // edge from corner 4 to corner 1: the outflow end x = L
    l.m_dForce[0] = 3.0;
    l.SetSubKind(1);
    m.m_Loads[0].m_Loads.Add(l);
    TempDir dir("fluid_traction");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    // NUMST 1, and the record names function 2: the constant default times 3.
    EXPECT_EQ(data_line(text, "C /10/").substr(5, 5), "    1");
    EXPECT_EQ(data_line(text, "C /14/"), "    2    2");
    EXPECT_EQ(data_line(text, "C /14/", 5), " 0.000e+00 3.000e+00");
    EXPECT_EQ(data_line(text, "C /13/"), "         2         3         6         2         0");
}

struct Refusal {
    const char* what;
    void (*damage)(CModelData&);
    const char* message; // the start of the message
};

const Refusal kRefusals[] = {
    {"no nodes", [](CModelData& m) { m.m_Nodes.RemoveAll(); }, "There are no nodes."},
    {"no elements", [](CModelData& m) { m.m_Elements.RemoveAll(); }, "There are no elements."},
    {"no fluid material", [](CModelData& m) { m.m_Materials[0].m_nModel = 1; }, "There is no fluid material"},
    {"node numbers with a gap", [](CModelData& m) { m.m_Nodes[2].m_nID = 40; },
     "The card file cannot be written: node 40"},
    {"element node missing", [](CModelData& m) { m.m_Elements[0].m_nNodes[3] = 0; },
     "The card file cannot be written: element 1"},
    {"element without a card", [](CModelData& m) { m.m_Properties[0].m_nLayout = 2; },
     "The card file cannot be written: element 1"},
    {"property missing", [](CModelData& m) { m.m_Elements[0].m_nProperty = 9; },
     "The card file cannot be written: element 1"},
    {"not a flow property", [](CModelData& m) { m.m_Properties[0].m_nType = 5; },
     "The card file cannot be written: the property"},
    {"load on a missing node", [](CModelData& m) { m.m_Loads[0].m_Loads[0].m_nEntity = 99; },
     "The card file cannot be written: the prescribed velocity on node 99"},
    {"unknown time function", [](CModelData& m) { m.m_Loads[0].m_Loads[0].m_nFunction = 7; },
     "The card file cannot be written: the prescribed velocity"},
    {"step count too large", [](CModelData& m) { m.m_General.m_TimeSteps.Add(123456, 1.0); },
     "The card file cannot be written: on card /6/"},
};

TEST(FluidCardFile, RefusesWhatCannotBeAValidCardFileAndWritesNothing) {
    TempDir dir("fluid_refusals");
    for (const Refusal& r : kRefusals) {
        CModelData m;
        build_couette_2d(m, 2, 1, false);
        r.damage(m);
        RecordingSink sink;
        platform::ScopedMessageSink scope(sink);
        auto path = dir.path() / "Vyk.dat";
        EXPECT_EQ(write_cards(m, path), 0) << r.what;
        sink.TakeNotices(m.m_Notices);
        EXPECT_EQ(read_file(path), "") << r.what;
        ASSERT_EQ(sink.texts.size(), 1u) << r.what;
        EXPECT_EQ(sink.texts[0].rfind(r.message, 0), 0u) << r.what << ": " << sink.texts[0];
    }
}

TEST(FluidCardFile, WithoutLoadSetsTheFileIsStillComplete) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    m.m_Loads.RemoveAll();
    TempDir dir("fluid_noloads");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    EXPECT_EQ(data_line(text, "C /10/"), "    0    0    0");
    EXPECT_EQ(data_line(text, "C /14/"), "    1    2");
    EXPECT_EQ(text.substr(text.size() - 4), "STOP");
}

TEST(FluidCardFile, HeadingIsNeverTakenForAComment) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    m.m_General.NASLOV = "C channel\nsecond line";
    TempDir dir("fluid_heading");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    EXPECT_EQ(lines_of(read_file(dir.path() / "Vyk.dat"))[2], " C channel second line");
}

TEST(FluidCardFile, GroupSwitchStaysOutOfTheBoundaryMotionColumns) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    m.m_Properties[0].m_nGroupSwitch = 6;
    m.m_Materials[0].m_dFurther[0] = 250.0;
    TempDir dir("fluid_izip");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    const std::string group = data_line(text, "C /8/");
    EXPECT_EQ(group, "    2         1    0    0    6");
    EXPECT_EQ(group.substr(20, 5), "    0"); // IBMOT
    // The Reynolds number is a comment: the next card the solver reads is the element data card.
    EXPECT_NE(text.find("C REYNOLDS NUMBER (F10.3)\nC    250.000\n"), std::string::npos);
    EXPECT_EQ(data_line(text, "C /8/", 1), "    1    1    4 1.00e+009");
}

TEST(FluidCardFile, NodalTemperatureIsPrescribedThroughAFunction) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    m.m_General.INDF = 0;
    m.m_Loads[0].m_Loads.RemoveAll();
    NodalTemp t;
    t.m_nID = 3;
    t.m_dValue = 37.5;
    t.m_nKind = 2;
    m.m_Loads[0].m_NodalTemps.Add(t);
    m.m_Nodes[2].m_nCodes[4] = 0;
    TempDir dir("fluid_temperature");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat"), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    EXPECT_EQ(data_line(text, "C /10-1/"), "         3    5    2    37.500");
    EXPECT_EQ(data_line(text, "C /7/", 2).substr(30, 5), "    1");
    EXPECT_EQ(data_line(text, "C /14/"), "    2    2");
}

TEST(FluidCardFile, PlaqueGrowthVariantOfTheBasicAndNodalCards) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    m.AtheroFlag = 1;
    TempDir dir("fluid_athero");
    ASSERT_EQ(write_cards(m, dir.path() / "Vyk.dat", 2), -1);
    std::string text = read_file(dir.path() / "Vyk.dat");
    EXPECT_EQ(data_line(text, "C /3/"), "         4    0    0    1    1    0    1    1");
    EXPECT_EQ(
        data_line(text, "C /7/"),
        "    1    1    1    1    0    1    0    0    0    0    0    0    0.000e+0   0.0000e+0   0.0000e+0");
    EXPECT_EQ(data_line(text, "C DENSIT, INDAMI, IATHERO"), "   1.00000    0    0");
}

TEST(FluidCardFile, SharedTimeFunctionCardOfTheOtherWriters) {
    CModelData m;
    HFunctions other;
    other.m_nID = 5;
    other.m_nKind = 3;
    m.AddFunction(other);
    TempDir dir("fluid_tf");
    CStdioFile file;
    ASSERT_TRUE(file.Open((dir.path() / "tf.dat").c_str(), CFile::modeCreate | CFile::modeWrite));
    CMap<UINT, UINT, UINT, UINT> numbers;
    EXPECT_EQ(m.WriteTimeFunctions(&file, numbers), -1);
    file.Close();
    std::string text = read_file(dir.path() / "tf.dat");
    EXPECT_EQ(data_line(text, "C /14/"), "    1    2");
    UINT n = 0;
    EXPECT_TRUE(numbers.Lookup(1, n));
    EXPECT_EQ(n, 1u);
    EXPECT_FALSE(numbers.Lookup(5, n));
}

TEST(FluidCardFile, NarrowNodalCardsRefuseValuesThatRunTogether) {
    CModelData m;
    build_couette_2d(m, 1, 1, false);
    m.m_Nodes[1].m_dY = -12345678.0;
    RecordingSink sink;
    platform::ScopedMessageSink scope(sink);
    TempDir dir("fluid_together");
    EXPECT_EQ(write_cards(m, dir.path() / "Vyk.dat", 2), 0);
    sink.TakeNotices(m.m_Notices);
    EXPECT_EQ(read_file(dir.path() / "Vyk.dat"), "");
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_NE(sink.texts[0].find("card /7/ (node 2)"), std::string::npos) << sink.texts[0];
    // The wide form keeps its blanks between the coordinates.
    EXPECT_EQ(write_cards(m, dir.path() / "Vyk.dat", 1), -1);
}

} // namespace
