// Particle-tracking options: the V_ names, the velocity datasets a V_ file keeps, the conversion of a
// selection, and the dialog's controls.
#include "fixtures/solver/scratch_dir.h"
#include "gui/dialogs/particle_options_dialog.h"
#include "gui/dialogs/velocity_extraction.h"
#include "tests/gui/dialogs/dialog_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using Dlg = CDlgParticleOptions;
using vykf::testing_support::ScratchDir;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A dataset as the solver writes it: delimiter, number, records 1 to 5, record 6 with the specific
// data type (velocity 11, pressure 15), record 7, a time and one node line, delimiter.
std::string Dataset(int number, int type, const std::string& tag, const char* eol = "\n") {
    std::string e = eol;
    return "    -1" + e + "    " + std::to_string(number) + e + "HEADING " + tag + e + "TITLE" + e +
           "DATE AND TIME" + e + "EMPTY" + e + "LOAD CASE         :         1" + e + "         1         4" +
           "         1" + std::string(10 - std::to_string(type).size(), ' ') + std::to_string(type) +
           "         2         3" + e + "         2         4         1" + e + "  0.10000E+00" + e +
           "         1" + e + "  1.00000E+00  2.00000E+00  " + tag + e + "    -1" + e;
}

TEST(VelocityFiles, NamesFollowThePositionInTheSelection) {
    struct Case {
        const char* source;
        int position;
        const char* target;
    };
    const std::vector<Case> cases = {
        {"C:\\run\\VYKF0007.unv", 1, "C:\\run\\V_VYKF0001.UNV"},
        {"/data/run/b5.unv", 3, "/data/run/V_b0003.UNV"},
        {"a10.unv", 1, "V_a0001.UNV"},
        {"plain", 2, "V_plain0002.UNV"},
        {"run.v2/case12", 4, "run.v2/V_case0004.UNV"}, // a point in a folder is no extension
        {"dir/x.y.z", 5, "dir/V_x.y0005.UNV"},
        {"d/123.unv", 6, "d/V_0006.UNV"},
        {"d/f", 12345, "d/V_f12345.UNV"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VelocityFileName(c.source, c.position), c.target) << c.source;
}

TEST(VelocityFiles, KeepExactlyTheVelocityDatasetsInSourceOrder) {
    ScratchDir scratch("tesk_velocity");
    struct Case {
        const char* name;
        std::string source;
        std::string expected;
    };
    const std::string mesh15 =
        "    -1\n    15\n         1         0         0         0  0.0  0.0  0.0\n    -1\n";
    const std::string mesh71 = "    -1\n    71\n         1\n    -1\n";
    const std::vector<Case> cases = {
        {"mixed", mesh15 + mesh71 + Dataset(55, 11, "v1") + Dataset(55, 15, "p1") + Dataset(55, 11, "v2"),
         Dataset(55, 11, "v1") + Dataset(55, 11, "v2")},
        {"crlf", Dataset(55, 15, "p", "\r\n") + Dataset(55, 11, "v", "\r\n"), Dataset(55, 11, "v")},
        {"none", mesh15 + Dataset(55, 15, "p"), ""},
        {"empty", "", ""},
        // A source that ends inside a velocity dataset: the copy ends with the file.
        {"cut", Dataset(55, 11, "v1") + Dataset(55, 11, "v2").substr(0, Dataset(55, 11, "v2").size() - 7),
         Dataset(55, 11, "v1") + Dataset(55, 11, "v2").substr(0, Dataset(55, 11, "v2").size() - 7)},
        // A dataset shorter than its header ends at its own closing line; the next one is read.
        {"short", "    -1\n  2411\n    -1\n" + Dataset(55, 11, "v"), Dataset(55, 11, "v")},
        // Record 6 without four integers: skipped.
        {"badrecord",
         Dataset(55, 11, "v")
             .replace(Dataset(55, 11, "v").find("         1         4"), 20, "   1  x             "),
         ""},
        // Only the fourth integer counts, whatever the dataset number.
        {"number", Dataset(57, 11, "e"), Dataset(57, 11, "e")},
    };
    for (const Case& c : cases) {
        const std::string source = std::string(c.name) + ".unv", target = std::string("V_") + c.name + ".UNV";
        WriteText(source, c.source);
        CString error;
        ASSERT_TRUE(ExtractVelocityFile(source.c_str(), target.c_str(), error))
            << c.name << " " << error.str();
        EXPECT_EQ(ReadText(target), c.expected) << c.name;
        EXPECT_EQ(ReadText(source), c.source) << c.name;
    }
}

TEST(VelocityFiles, FilesThatCannotBeOpenedAndTheSourceAsTargetAreRefused) {
    ScratchDir scratch("tesk_velocity");
    WriteText("s.unv", Dataset(55, 11, "v"));
    CString error;
    EXPECT_FALSE(ExtractVelocityFile("missing.unv", "V_m0001.UNV", error));
    EXPECT_EQ(error.str(), "File could not be opened 2\nmissing.unv");
    EXPECT_FALSE(std::filesystem::exists("V_m0001.UNV"));
    EXPECT_FALSE(ExtractVelocityFile("s.unv", "no_folder/V_s0001.UNV", error));
    EXPECT_EQ(error.Left(26), "File could not be opened 2");
    for (const char* same : {"s.unv", "./s.unv"}) {
        EXPECT_FALSE(ExtractVelocityFile("s.unv", same, error)) << same;
        EXPECT_NE(error.Find("its own source"), -1);
    }
    EXPECT_EQ(ReadText("s.unv"), Dataset(55, 11, "v"));
}

TEST(ParticleOptions, ConvertNumbersTheSortedSelectionAndGoesOnAfterAFailure) {
    ScratchDir scratch("tesk_velocity");
    WriteText("b5.unv", Dataset(55, 11, "b"));
    WriteText("a9.unv", Dataset(55, 11, "a9") + Dataset(55, 15, "p"));
    WriteText("a10.unv", Dataset(55, 11, "a10"));
    ScriptedFiles files;
    files.GiveMany({"b5.unv", "gone.unv", "a9.unv", "a10.unv"});
    ScopedRecordingSink sink;
    Dlg dlg;
    dlg.OnConvert();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(files.requests[0].multiple);
    EXPECT_EQ(files.requests[0].filter, "VYK UNV Files  (*.unv)|*.unv||");
    EXPECT_EQ(files.requests[0].defaultExt, "unv");
    // Sorted: a10, a9, b5, gone.
    EXPECT_EQ(ReadText("V_a0001.UNV"), Dataset(55, 11, "a10"));
    EXPECT_EQ(ReadText("V_a0002.UNV"), Dataset(55, 11, "a9"));
    EXPECT_EQ(ReadText("V_b0003.UNV"), Dataset(55, 11, "b"));
    EXPECT_FALSE(std::filesystem::exists("V_gone0004.UNV"));
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"File could not be opened 2\ngone.unv"}));
    // Cancelled: nothing.
    dlg.OnConvert();
    EXPECT_EQ(sink.texts.size(), 1u);
}

TEST(ParticleOptions, SourceKindsRadiusAndUnsteadyControls) {
    for (int kind : {0, 1, 2}) {
        Dlg dlg;
        dlg.m_nSource = kind;
        ScriptedDialogs dialogs;
        dialogs.On<Dlg>([&](Dlg& d) {
            EXPECT_FALSE(d.GetDlgItem(Dlg::IDC_RADIUS)->IsWindowEnabled()) << kind;
            EXPECT_EQ(d.IsDlgButtonChecked(Dlg::IDC_LINEAR + (kind == 2 ? 15 : kind)), 1);
            d.CheckRadioButton(Dlg::IDC_CIRCULAR);
            d.OnCircular();
            EXPECT_TRUE(d.GetDlgItem(Dlg::IDC_RADIUS)->IsWindowEnabled());
            EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_END_LABEL), "Centar");
            d.CheckRadioButton(Dlg::IDC_LINEAR);
            d.OnLinear();
            EXPECT_FALSE(d.GetDlgItem(Dlg::IDC_RADIUS)->IsWindowEnabled());
            EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_END_LABEL), "Kraj");
            d.CheckRadioButton(Dlg::IDC_CIRCULAR);
            d.OnOK();
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nSource, 1);
    }

    Dlg d;
    d.OnInitDialog();
    auto enabled = [&](int id) { return d.GetDlgItem(id)->IsWindowEnabled() != 0; };
    d.CheckDlgButton(Dlg::IDC_UNSTEADY, 0);
    d.OnEnabled();
    for (int id : {Dlg::IDC_INI, Dlg::IDC_INPUT_LABEL, Dlg::IDC_INPUT_FILE, Dlg::IDC_BROWSE,
                   Dlg::IDC_INI_FILE, Dlg::IDC_INI_BROWSE})
        EXPECT_FALSE(enabled(id)) << id;
    d.CheckDlgButton(Dlg::IDC_UNSTEADY, 1);
    d.OnEnabled();
    EXPECT_TRUE(enabled(Dlg::IDC_INI));
    EXPECT_TRUE(enabled(Dlg::IDC_INPUT_FILE));
    EXPECT_FALSE(enabled(Dlg::IDC_INI_FILE));
    d.CheckDlgButton(Dlg::IDC_INI, 1);
    d.OnIniFile();
    EXPECT_FALSE(enabled(Dlg::IDC_INPUT_FILE));
    EXPECT_FALSE(enabled(Dlg::IDC_BROWSE));
    EXPECT_TRUE(enabled(Dlg::IDC_INI_FILE));
    EXPECT_TRUE(enabled(Dlg::IDC_INI_BROWSE));

    ScriptedFiles files;
    files.Give("/runs/flow.unv");
    d.SetDlgItemText(Dlg::IDC_COUNT, "25");
    d.OnBrowse();
    EXPECT_EQ(d.m_strInputFile, "/runs/flow.unv");
    EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_INPUT_FILE), "/runs/flow.unv");
    EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_COUNT), "25");
    EXPECT_FALSE(files.requests[0].multiple);
}

} // namespace
