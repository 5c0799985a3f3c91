// The index colour selector: the ramp from the key points, key point editing, the picker, and the
// palette files it writes and reads.
#include "fixtures/solver/scratch_dir.h"
#include "gui/dialogs/palette_dialog.h"
#include "gui/dialogs/palette_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using vykf::testing_support::ScratchDir;

struct RecordingSink : platform::MessageSink {
    int Show(const CString& text, const CString&, UINT) override {
        texts.push_back(text.str());
        return IDOK;
    }
    std::vector<std::string> texts;
};

// Answers every file chooser with one path.
struct FixedChooser : platform::FileChooser {
    explicit FixedChooser(std::string p) : path(std::move(p)) {}
    bool Choose(const platform::FileRequest& request, std::vector<CString>& paths) override {
        requests.push_back(request);
        paths.push_back(CString(path));
        return true;
    }
    std::string path;
    std::vector<platform::FileRequest> requests;
};

struct FixedColour : platform::ColorChooser {
    bool Choose(platform::RgbColor& colour) override {
        colour = chosen;
        return true;
    }
    platform::RgbColor chosen;
};

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Key colours given as bytes, so the exact ramp is a rational function of the entry.
struct Key {
    unsigned position;
    int red, green, blue;
};

void AddKeys(CColorPalette& palette, const std::vector<Key>& keys) {
    for (const Key& k : keys)
        palette.AddKeyPoint(k.position, k.red / 255.0, k.green / 255.0, k.blue / 255.0);
}

// trunc(0.5 + c) of the exact linear blend c = a + (b - a)(i - p0)/(p1 - p0), in integers.
int RoundedBlend(int a, int b, int i, int p0, int p1) {
    int d = p1 - p0;
    int n = a * d + (b - a) * (i - p0);
    return (2 * n + d) / (2 * d);
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

// Keys whose blends never fall on a half, so the expected bytes do not hang on rounding.
const std::vector<Key> kThreeKeys = {{0, 0, 255, 0}, {85, 255, 0, 51}, {255, 51, 102, 255}};

TEST(PaletteRamp, InterpolatesLinearlyBetweenKeyPoints) {
    CDialogPalette dlg;
    AddKeys(dlg.m_Palette, kThreeKeys);
    dlg.RebuildRamp();
    for (int i = 0; i < 256; ++i) {
        const Key& a = i <= 85 ? kThreeKeys[0] : kThreeKeys[1];
        const Key& b = i <= 85 ? kThreeKeys[1] : kThreeKeys[2];
        int p0 = static_cast<int>(a.position), p1 = static_cast<int>(b.position);
        EXPECT_EQ(dlg.m_Red[i], RoundedBlend(a.red, b.red, i, p0, p1)) << "entry " << i;
        EXPECT_EQ(dlg.m_Green[i], RoundedBlend(a.green, b.green, i, p0, p1)) << "entry " << i;
        EXPECT_EQ(dlg.m_Blue[i], RoundedBlend(a.blue, b.blue, i, p0, p1)) << "entry " << i;
        EXPECT_EQ(dlg.m_KeyFlags[i], i == 0 || i == 85 || i == 255) << "entry " << i;
    }
}

// An editing dialog on the ramp black at 0 to white at 255.
struct EditingDialog : testing::Test {
    EditingDialog() {
        AddKeys(dlg.m_Palette, {{0, 0, 0, 0}, {255, 255, 255, 255}});
        dlg.RebuildRamp();
        dlg.OnInitDialog();
    }
    bool Enabled(int id) { return dlg.GetDlgItem(id)->IsWindowEnabled(); }
    std::vector<unsigned> Positions() {
        std::vector<unsigned> p;
        for (int k = 0; k < dlg.m_Palette.GetKeyPointCount(); ++k)
            p.push_back(dlg.m_Palette.GetKeyPoint(k).position);
        return p;
    }
    CDialogPalette dlg;
};

TEST_F(EditingDialog, AddingAndDeletingKeyPointsInTheMiddle) {
    PaletteTable before = dlg.GetTable();
    dlg.SelectEntry(100);
    EXPECT_TRUE(Enabled(CDialogPalette::IDC_ADD_NODE));
    EXPECT_FALSE(Enabled(CDialogPalette::IDC_DELETE_NODE));
    EXPECT_FALSE(Enabled(CDialogPalette::IDC_DELETE_ALL));
    dlg.OnAddNode();
    // The new key point takes the ramp's colour there: no colour of the ramp changes.
    PaletteTable after = dlg.GetTable();
    EXPECT_EQ(after.red, before.red);
    EXPECT_EQ(after.green, before.green);
    EXPECT_EQ(after.blue, before.blue);
    EXPECT_EQ(Positions(), (std::vector<unsigned>{0, 100, 255}));
    EXPECT_EQ(dlg.m_KeyFlags[100], 1);
    EXPECT_FALSE(Enabled(CDialogPalette::IDC_ADD_NODE));
    EXPECT_TRUE(Enabled(CDialogPalette::IDC_CHANGE_COLOUR));
    EXPECT_TRUE(Enabled(CDialogPalette::IDC_DELETE_NODE));
    EXPECT_TRUE(Enabled(CDialogPalette::IDC_DELETE_ALL));

    FixedColour red;
    red.chosen = {255, 0, 0};
    platform::ScopedColorChooser scoped(red);
    dlg.OnChangeColour();
    EXPECT_EQ(dlg.m_Red[100], 255);
    EXPECT_EQ(dlg.m_Green[100], 0);
    EXPECT_EQ(dlg.m_Red[50], RoundedBlend(0, 255, 50, 0, 100));
    EXPECT_EQ(dlg.m_Green[50], RoundedBlend(0, 0, 50, 0, 100));
    EXPECT_EQ(dlg.GetDlgItemText(CDialogPalette::IDC_RED), "255");
    EXPECT_EQ(dlg.GetDlgItemText(CDialogPalette::IDC_GREEN), "0");

    dlg.OnDeleteNode();
    EXPECT_EQ(Positions(), (std::vector<unsigned>{0, 255}));
    after = dlg.GetTable();
    EXPECT_EQ(after.red, before.red);
    EXPECT_EQ(after.keyFlags, before.keyFlags);
    EXPECT_TRUE(Enabled(CDialogPalette::IDC_ADD_NODE));
}

TEST_F(EditingDialog, EndsCanBeRecolouredButNotDeleted) {
    FixedColour blue;
    blue.chosen = {0, 0, 255};
    platform::ScopedColorChooser scoped(blue);
    for (int end : {0, 255}) {
        dlg.SelectEntry(end);
        EXPECT_FALSE(Enabled(CDialogPalette::IDC_DELETE_NODE)) << end;
        EXPECT_FALSE(Enabled(CDialogPalette::IDC_ADD_NODE)) << end;
        EXPECT_TRUE(Enabled(CDialogPalette::IDC_CHANGE_COLOUR)) << end;
        dlg.OnDeleteNode();
        dlg.OnAddNode();
        EXPECT_EQ(Positions(), (std::vector<unsigned>{0, 255})) << end;
        dlg.OnChangeColour();
        EXPECT_EQ(dlg.m_Blue[end], 255) << end;
        EXPECT_EQ(dlg.m_Red[end], 0) << end;
    }
    EXPECT_EQ(dlg.m_Blue[128], 255);
    EXPECT_EQ(dlg.m_Red[128], 0);
}

TEST_F(EditingDialog, DeleteAllKeepsTheEnds) {
    for (int e : {1, 50, 254}) {
        dlg.SelectEntry(e);
        dlg.OnAddNode();
    }
    EXPECT_EQ(Positions(), (std::vector<unsigned>{0, 1, 50, 254, 255}));
    dlg.SelectEntry(1);
    dlg.OnDeleteNode();
    EXPECT_EQ(Positions(), (std::vector<unsigned>{0, 50, 254, 255}));
    EXPECT_TRUE(Enabled(CDialogPalette::IDC_DELETE_ALL));
    dlg.OnDeleteAllNodes();
    EXPECT_EQ(Positions(), (std::vector<unsigned>{0, 255}));
    EXPECT_FALSE(Enabled(CDialogPalette::IDC_DELETE_ALL));
    dlg.OnDeleteAllNodes();
    EXPECT_EQ(Positions(), (std::vector<unsigned>{0, 255}));
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(dlg.m_KeyFlags[i], i == 0 || i == 255) << i;
}

TEST(PalettePicker, ReturnsTheSelectionOnOkAndNeverEditsTheCallersPalette) {
    CColorPalette palette;
    AddKeys(palette, kThreeKeys);
    for (int answer : {IDOK, IDCANCEL}) {
        CDialogPalette dlg;
        std::vector<bool> anyEnabled;
        platform::DialogScript script([&](CDialog& d) {
            auto& p = static_cast<CDialogPalette&>(d);
            for (int entry : {0, 37, 85, 255}) {
                p.SelectEntry(entry);
                for (int id : {CDialogPalette::IDC_ADD_NODE, CDialogPalette::IDC_DELETE_NODE,
                               CDialogPalette::IDC_CHANGE_COLOUR, CDialogPalette::IDC_DELETE_ALL})
                    anyEnabled.push_back(p.GetDlgItem(id)->IsWindowEnabled());
                p.OnAddNode();
                p.OnDeleteNode();
                p.OnDeleteAllNodes();
            }
            p.SelectEntry(37);
            EXPECT_EQ(p.GetDlgItemText(CDialogPalette::IDC_SELECTION), "37");
            EXPECT_EQ(p.GetDlgItemText(CDialogPalette::IDC_RED), std::to_string(p.m_Red[37]).c_str());
            if (answer == IDOK)
                p.OnOK();
            else
                p.OnCancel();
        });
        platform::ScopedDialogDriver driver(script);
        EXPECT_EQ(dlg.ChooseIndex(palette), answer);
        EXPECT_EQ(dlg.GetSelection(), 37);
        EXPECT_EQ(std::count(anyEnabled.begin(), anyEnabled.end(), true), 0);
        EXPECT_EQ(dlg.m_Palette.GetKeyPointCount(), 3);
        EXPECT_EQ(palette.GetKeyPointCount(), 3);
    }
}

TEST(PalettePicker, WithoutADriverTheDialogIsCancelled) {
    CColorPalette palette;
    AddKeys(palette, kThreeKeys);
    CDialogPalette dlg;
    EXPECT_EQ(dlg.ChooseIndex(palette), IDCANCEL);
}

// A table with every field distinct, so a swapped or shifted field shows.
PaletteTable DistinctTable() {
    PaletteTable t;
    for (int k = 0; k < 256; ++k) {
        t.red[k] = static_cast<BYTE>(k);
        t.green[k] = static_cast<BYTE>(255 - k);
        t.blue[k] = static_cast<BYTE>((7 * k + 3) % 256);
        t.keyFlags[k] = k % 17 == 0;
    }
    return t;
}

TEST(PaletteFile, BytesAreRedGreenBlueAndKeyFlagPerEntry) {
    ScratchDir scratch("tesk_palette");
    const PaletteTable t = DistinctTable();
    CString error;
    ASSERT_TRUE(WritePaletteFile("written.PAL", t, error)) << error.str();
    std::vector<unsigned char> bytes = ReadBytes("written.PAL");
    ASSERT_EQ(bytes.size(), 1024u);
    for (int k = 0; k < 256; ++k) {
        EXPECT_EQ(bytes[4 * k], k) << k;
        EXPECT_EQ(bytes[4 * k + 1], 255 - k) << k;
        EXPECT_EQ(bytes[4 * k + 2], (7 * k + 3) % 256) << k;
        EXPECT_EQ(bytes[4 * k + 3], k % 17 == 0 ? 1 : 0) << k;
    }

    // The same layout made by hand reads back field by field.
    std::vector<unsigned char> fixture(1024);
    for (int k = 0; k < 256; ++k) {
        fixture[4 * k] = static_cast<unsigned char>(k);
        fixture[4 * k + 1] = static_cast<unsigned char>(255 - k);
        fixture[4 * k + 2] = static_cast<unsigned char>((7 * k + 3) % 256);
        fixture[4 * k + 3] = k % 17 == 0;
    }
    WriteBytes("fixture.PAL", fixture);
    PaletteTable read;
    ASSERT_TRUE(ReadPaletteFile("fixture.PAL", read, error)) << error.str();
    EXPECT_EQ(read.red, t.red);
    EXPECT_EQ(read.green, t.green);
    EXPECT_EQ(read.blue, t.blue);
    EXPECT_EQ(read.keyFlags, t.keyFlags);
}

TEST(PaletteFile, SavedAndLoadedRampIsTheSameByteForByte) {
    ScratchDir scratch("tesk_palette");
    FixedChooser chooser("ramp.PAL");
    platform::ScopedFileChooser scoped(chooser);
    CDialogPalette saver;
    // Key colours that are no whole bytes: the ramp between them is not a blend of the stored bytes.
    saver.m_Palette.AddKeyPoint(0, 0.3, 0.0, 1.0);
    saver.m_Palette.AddKeyPoint(100, 1.0, 0.5, 0.0);
    saver.m_Palette.AddKeyPoint(255, 0.2, 0.9, 0.1);
    saver.RebuildRamp();
    saver.OnSave();
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_FALSE(chooser.requests[0].open);
    EXPECT_EQ(chooser.requests[0].defaultExt, "PAL");
    EXPECT_EQ(chooser.requests[0].fileName, "*.PAL");
    EXPECT_EQ(chooser.requests[0].filter, "Palette files (*.PAL)|*.PAL|");

    CDialogPalette loader;
    AddKeys(loader.m_Palette, {{0, 0, 0, 0}, {255, 255, 255, 255}});
    loader.RebuildRamp();
    loader.OnLoad();
    EXPECT_TRUE(chooser.requests.back().open);
    PaletteTable a = saver.GetTable(), b = loader.GetTable();
    EXPECT_EQ(a.red, b.red);
    EXPECT_EQ(a.green, b.green);
    EXPECT_EQ(a.blue, b.blue);
    EXPECT_EQ(a.keyFlags, b.keyFlags);
    // The flagged entries are the key points, with the stored colours.
    ASSERT_EQ(loader.m_Palette.GetKeyPointCount(), 3);
    EXPECT_EQ(loader.m_Palette.GetKeyPoint(1).position, 100u);
    EXPECT_DOUBLE_EQ(loader.m_Palette.GetKeyPoint(1).green, 128 / 255.0);
    EXPECT_EQ(ReadBytes("ramp.PAL").size(), 1024u);
}

TEST(PaletteFile, BadFilesAreReportedAndChangeNothing) {
    ScratchDir scratch("tesk_palette");
    std::vector<unsigned char> good(1024, 0);
    good[3] = 1;
    good[1023] = 1;
    auto with = [&](std::size_t at, unsigned char v) {
        std::vector<unsigned char> b = good;
        b[at] = v;
        return b;
    };
    struct Case {
        const char* name;
        std::vector<unsigned char> bytes;
        bool exists;
        const char* message;
        const char* detail;
    };
    const std::vector<Case> cases = {
        {"missing.PAL", {}, false, "Unable to open file for reading", ""},
        {"empty.PAL", {}, true, "Error during reading", "record 1 of 256"},
        {"short.PAL", std::vector<unsigned char>(good.begin(), good.end() - 1), true, "Error during reading",
         "record 256 of 256"},
        {"long.PAL",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }(),
         true, "Error during reading", "more than 256 records"},
        {"flag.PAL", with(4 * 9 + 3, 2), true, "Error during reading", "record 10 (entry 9): key flag 2"},
        {"nokeys.PAL", std::vector<unsigned char>(1024, 0), true, "Error during reading",
         "no entry is marked"},
    };
    for (const Case& c : cases) {
        if (c.exists)
            WriteBytes(c.name, c.bytes);
        FixedChooser chooser(c.name);
        platform::ScopedFileChooser scopedChooser(chooser);
        RecordingSink sink;
        platform::ScopedMessageSink scopedSink(sink);
        CDialogPalette dlg;
        AddKeys(dlg.m_Palette, kThreeKeys);
        dlg.RebuildRamp();
        const PaletteTable before = dlg.GetTable();
        dlg.OnLoad();
        ASSERT_EQ(sink.texts.size(), 1u) << c.name;
        EXPECT_EQ(FirstLine(sink.texts[0]), c.message) << c.name;
        EXPECT_NE(sink.texts[0].find(c.name), std::string::npos) << sink.texts[0];
        EXPECT_NE(sink.texts[0].find(c.detail), std::string::npos) << sink.texts[0];
        const PaletteTable after = dlg.GetTable();
        EXPECT_EQ(after.red, before.red) << c.name;
        EXPECT_EQ(after.green, before.green) << c.name;
        EXPECT_EQ(after.blue, before.blue) << c.name;
        EXPECT_EQ(after.keyFlags, before.keyFlags) << c.name;
        EXPECT_EQ(dlg.m_Palette.GetKeyPointCount(), 3) << c.name;
    }
}

TEST(PaletteFile, UnwritablePathIsReported) {
    ScratchDir scratch("tesk_palette");
    FixedChooser chooser("no_such_folder/out.PAL");
    platform::ScopedFileChooser scopedChooser(chooser);
    RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    CDialogPalette dlg;
    dlg.OnSave();
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(FirstLine(sink.texts[0]), "Unable to open file for writing");
    EXPECT_NE(sink.texts[0].find("no_such_folder/out.PAL"), std::string::npos);
}

} // namespace

namespace {

std::vector<int> Pixel(const CDialogPalette& dlg, int x, int y) {
    BYTE rgb[3];
    dlg.GetBitmapPixel(x, y, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

TEST(PaletteEditor, RunAloneWithoutAPaletteStartsFromBlackAndWhite) {
    CDialogPalette dlg;
    platform::DialogScript script([](CDialog& d) {
        auto& p = static_cast<CDialogPalette&>(d);
        ASSERT_EQ(p.m_Palette.GetKeyPointCount(), 2);
        EXPECT_EQ(p.m_Red[0], 0);
        EXPECT_EQ(p.m_Red[255], 255);
        EXPECT_EQ(p.m_Green[128], 128);
        EXPECT_EQ(p.m_KeyFlags[255], 1);
        EXPECT_FALSE(p.GetDlgItem(CDialogPalette::IDC_ADD_NODE)->IsWindowEnabled()); // entry 0 is a key
        EXPECT_TRUE(p.GetDlgItem(CDialogPalette::IDC_CHANGE_COLOUR)->IsWindowEnabled());
        p.SelectEntry(9);
        p.OnAddNode();
        EXPECT_EQ(p.m_Palette.GetKeyPointCount(), 3);
        p.OnOK();
    });
    platform::ScopedDialogDriver driver(script);
    EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST(PaletteEditor, GridCellsStripAndSelectionAreDrawnIntoTheBitmap) {
    CDialogPalette dlg;
    AddKeys(dlg.m_Palette, kThreeKeys);
    dlg.RebuildRamp();
    dlg.OnInitDialog();
    ASSERT_EQ(dlg.GetBitmap().m_nWidth, 352u);
    ASSERT_EQ(dlg.GetBitmap().m_nHeight, 382);
    const std::vector<int> face = {240, 240, 240}, red = {255, 0, 0}, white = {255, 255, 255};
    // Entry 85 (row 5, column 5) is a key: red outline; its inside is its colour.
    EXPECT_EQ(Pixel(dlg, 5 * 22, 5 * 22), red);
    EXPECT_EQ(Pixel(dlg, 5 * 22 + 20, 5 * 22 + 20), red); // right and bottom edges are drawn
    EXPECT_EQ(Pixel(dlg, 5 * 22 + 10, 5 * 22 + 10), (std::vector<int>{255, 0, 51}));
    // Entry 1 is no key and not selected: face outlines; entry 0 is selected: white inner outline.
    EXPECT_EQ(Pixel(dlg, 22, 0), face);
    EXPECT_EQ(Pixel(dlg, 23, 1), face);
    EXPECT_EQ(Pixel(dlg, 1, 1), white);
    EXPECT_EQ(Pixel(dlg, 21, 0), face); // the gap between cells
    // The strip: a one-pixel column of entry i's colour at x = i, rows 362 to 381.
    for (int i : {0, 40, 85, 200, 255}) {
        const std::vector<int> colour = {dlg.m_Red[i], dlg.m_Green[i], dlg.m_Blue[i]};
        EXPECT_EQ(Pixel(dlg, i, 362), colour) << i;
        EXPECT_EQ(Pixel(dlg, i, 381), colour) << i;
    }
    EXPECT_EQ(Pixel(dlg, 300, 370), face);
    EXPECT_EQ(Pixel(dlg, 100, 361), face);

    // A click in cell (column 3, row 2) of the dialog selects entry 35 and moves the white outline.
    dlg.OnLButtonDown(10 + 3 * 22 + 5, 10 + 2 * 22 + 19);
    EXPECT_EQ(dlg.GetSelection(), 35);
    EXPECT_EQ(dlg.GetDlgItemText(CDialogPalette::IDC_SELECTION), "35");
    EXPECT_EQ(Pixel(dlg, 3 * 22 + 1, 2 * 22 + 1), white);
    EXPECT_EQ(Pixel(dlg, 1, 1), face);
    // Clicks on the right or bottom edge, in a gap or outside the grid select nothing.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{10 + 20, 10}, {10, 10 + 20}, {5, 5}, {400, 40}}) {
        dlg.OnLButtonDown(x, y);
        EXPECT_EQ(dlg.GetSelection(), 35) << x << "," << y;
    }
    dlg.OnLButtonDown(10 + 15 * 22, 10 + 15 * 22);
    EXPECT_EQ(dlg.GetSelection(), 255);
}

TEST(PaletteEditor, TooltipsOfTheControls) {
    const auto& tips = CDialogPalette::GetTooltips();
    ASSERT_EQ(tips.size(), 7u);
    EXPECT_EQ(tips[0].first, CDialogPalette::IDC_ADD_NODE);
    EXPECT_STREQ(tips[0].second, "Ramps are calculated from node to node");
    EXPECT_STREQ(tips[2].second, "Delete every node between first and last");
}

TEST(PaletteFile, LoadThenSaveIsByteIdenticalAndTheLoadedKeysTakeEffect) {
    ScratchDir scratch("tesk_palette");
    // A ramp that no interpolation of its keys gives, keys at 0, 77 and 255.
    std::vector<unsigned char> bytes(1024);
    for (int k = 0; k < 256; ++k) {
        bytes[4 * k] = static_cast<unsigned char>((k * 37) % 256);
        bytes[4 * k + 1] = static_cast<unsigned char>(k);
        bytes[4 * k + 2] = static_cast<unsigned char>(255 - (k * 11) % 256);
        bytes[4 * k + 3] = k == 0 || k == 77 || k == 255;
    }
    WriteBytes("in.PAL", bytes);
    FixedChooser load("in.PAL");
    CDialogPalette dlg;
    dlg.OnInitDialog();
    {
        platform::ScopedFileChooser scoped(load);
        dlg.OnLoad();
    }
    FixedChooser save("out.PAL");
    {
        platform::ScopedFileChooser scoped(save);
        dlg.OnSave();
    }
    EXPECT_EQ(ReadBytes("out.PAL"), bytes);
    ASSERT_EQ(dlg.m_Palette.GetKeyPointCount(), 3);
    EXPECT_EQ(dlg.m_Palette.GetKeyPoint(1).position, 77u);
    // The next edit ramps between the loaded keys.
    dlg.SelectEntry(100);
    EXPECT_TRUE(dlg.CanAddNode());
    dlg.OnAddNode();
    double r, g, b;
    dlg.m_Palette.GetColor(100.0, r, g, b);
    EXPECT_NEAR(g, (77 + (255 - 77) * 23.0 / 178.0) / 255.0, 1e-12);

    // A file without flags at the ends gets its end entries as keys.
    std::vector<unsigned char> middle(1024, 9);
    for (int k = 0; k < 256; ++k)
        middle[4 * k + 3] = k == 128;
    WriteBytes("middle.PAL", middle);
    FixedChooser loadMiddle("middle.PAL");
    platform::ScopedFileChooser scoped(loadMiddle);
    dlg.OnLoad();
    std::vector<unsigned> positions;
    for (int k = 0; k < dlg.m_Palette.GetKeyPointCount(); ++k)
        positions.push_back(dlg.m_Palette.GetKeyPoint(k).position);
    EXPECT_EQ(positions, (std::vector<unsigned>{0, 128, 255}));
    EXPECT_EQ(dlg.m_KeyFlags[0], 1);
    EXPECT_EQ(dlg.m_KeyFlags[255], 1);
}

} // namespace
