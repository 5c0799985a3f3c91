// The function editor: table editing and its button states, the graph it draws, the CSV file (also
// under a German locale), the exports and the equation tabulation, on a working copy.
#include "fixtures/solver/scratch_dir.h"
#include "gui/dialogs/function_csv.h"
#include "gui/dialogs/function_dialog.h"
#include "tests/gui/dialogs/dialog_test_util.h"
#include "tests/gui/dialogs/german_numbers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using Dlg = CDlgEditFunction;
using vykf::testing_support::ScratchDir;

HFunctions Function(int id, const char* title, const std::vector<std::pair<double, double>>& points) {
    HFunctions f;
    f.m_nID = id;
    f.m_nKind = 14;
    f.m_strName = title;
    for (auto [x, y] : points)
        f.AddPoint(0, x, y);
    return f;
}

std::vector<std::pair<double, double>> Points(const HFunctions& f) {
    std::vector<std::pair<double, double>> v;
    for (const FunctionEntry& e : f.m_Points)
        v.emplace_back(e.m_dX, e.m_dY);
    return v;
}

using PointList = std::vector<std::pair<double, double>>;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

bool Enabled(Dlg& d, int id) {
    return d.GetDlgItem(id)->IsWindowEnabled();
}

void Select(Dlg& d, int row) {
    d.m_List.SetCurSel(row);
    d.OnSelchangeList();
}

void Type(Dlg& d, const char* x, const char* y) {
    d.SetDlgItemText(Dlg::IDC_X, x);
    d.SetDlgItemText(Dlg::IDC_Y, y);
}

// Runs the editor on the record with the graph attached and the script; returns the result.
INT_PTR Edit(HFunctions& f, int lock, RecordingGraph& graph, std::function<void(Dlg&)> script,
             ScriptedDialogs* outer = nullptr) {
    std::unique_ptr<ScriptedDialogs> own;
    if (!outer)
        outer = (own = std::make_unique<ScriptedDialogs>()).get();
    outer->On<Dlg>([&](Dlg& d) {
        d.SetGraph(&graph);
        d.RedrawGraph();
        script(d);
    });
    Dlg dlg;
    return dlg.EditFunction(f, lock);
}

TEST(FunctionEditor, AddInsertChangeRemoveOnTheCopyAndTheButtonStates) {
    HFunctions f = Function(3, "Inlet", {{0, 0}, {1, 10}});
    RecordingGraph graph;
    INT_PTR result = Edit(f, 0, graph, [](Dlg& d) {
        EXPECT_TRUE(Enabled(d, Dlg::IDC_ID));
        EXPECT_EQ(d.m_List.GetTabStops(), 80);
        EXPECT_EQ(d.m_List.GetText(1), "1.000000\t10.000000");
        EXPECT_EQ(d.m_List.GetCurSel(), CListBox::LB_ERR);
        // Nothing selected: Insert, Change and Remove do nothing.
        Type(d, "5", "5");
        d.OnInsert();
        d.OnChange();
        d.OnRemove();
        EXPECT_EQ(d.m_Function.m_Points.GetSize(), 2);

        d.OnSetfocusEdit();
        EXPECT_EQ(d.GetDefID(), Dlg::IDC_ADD);
        Type(d, "2", "4"); // equal or decreasing x is kept as entered
        d.OnAdd();
        d.OnKillfocusEdit();
        EXPECT_EQ(d.GetDefID(), IDOK);
        EXPECT_EQ(d.GetFocusId(), Dlg::IDC_X);
        EXPECT_EQ(d.m_List.GetCurSel(), 2);
        EXPECT_TRUE(Enabled(d, Dlg::IDC_REMOVE));
        Type(d, "0.5", "-1");
        d.OnAdd();

        Select(d, 1);
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_X), "1");
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_Y), "10");
        Type(d, "0.25", "7");
        d.OnInsert();
        EXPECT_EQ(d.m_List.GetCurSel(), 1);
        Select(d, 2);
        Type(d, "1", "11");
        d.OnChange();
        EXPECT_EQ(d.m_List.GetText(2), "1.000000\t11.000000");
        EXPECT_EQ(d.m_List.GetCurSel(), 2);

        // Removing inside keeps the index; removing the last row leaves none selected.
        Select(d, 0);
        d.OnRemove();
        EXPECT_EQ(d.m_List.GetCurSel(), 0);
        Select(d, d.m_List.GetCount() - 1);
        d.OnRemove();
        EXPECT_EQ(d.m_List.GetCurSel(), CListBox::LB_ERR);
        EXPECT_FALSE(Enabled(d, Dlg::IDC_REMOVE));
        EXPECT_FALSE(Enabled(d, Dlg::IDC_CHANGE));
        d.OnOK();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Points(f), (PointList{{0.25, 7}, {1, 11}, {2, 4}}));
    EXPECT_EQ(f.m_nKind, 14);
    for (const FunctionEntry& e : f.m_Points)
        EXPECT_EQ(e.m_nIndex, 0);
}

TEST(FunctionEditor, CancelKeepsTheRecordBadEntriesDoNothing) {
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {Dlg::IDC_ID, "0", "Enter an integer between 1 and 4294967295."},
        {Dlg::IDC_ID, "4294967295", ""},
        {Dlg::IDC_ID, "id", "Enter an integer."},
        {Dlg::IDC_X, "1,5", "Enter a number."},
        {Dlg::IDC_Y, "", "Enter a number."},
    };
    for (const Case& c : cases) {
        HFunctions f = Function(3, "Inlet", {{0, 0}});
        RecordingGraph graph;
        ScopedRecordingSink sink;
        Edit(f, 0, graph, [&](Dlg& d) {
            Type(d, "1", "2");
            d.SetDlgItemText(c.id, c.text);
            d.OnAdd();
            EXPECT_EQ(d.m_Function.m_Points.GetSize(), *c.message ? 1 : 2) << c.text;
            d.OnCancel();
        });
        EXPECT_EQ(sink.texts, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.text;
        EXPECT_EQ(Points(f), (PointList{{0, 0}}));
        EXPECT_EQ(f.m_nID, 3);
    }
}

TEST(FunctionEditor, ALockedIdOfZeroStillFailsOnOkAndOnEveryEdit) {
    HFunctions f = Function(0, "New", {});
    RecordingGraph graph;
    ScopedRecordingSink sink;
    EXPECT_EQ(Edit(f, 1, graph,
                   [](Dlg& d) {
                       EXPECT_FALSE(Enabled(d, Dlg::IDC_ID));
                       Type(d, "1", "1");
                       d.OnAdd();
                       d.OnOK();
                       EXPECT_TRUE(d.IsRunning());
                       d.OnCancel();
                   }),
              IDCANCEL);
    EXPECT_EQ(sink.Count("Enter an integer between 1 and 4294967295."), 2);
}

TEST(FunctionEditor, TheGraphGetsTitlePointsAndARangeForEveryTable) {
    struct Case {
        PointList points;
        std::string range;
    };
    const std::vector<Case> cases = {
        {{}, "range 0 1 0 1"},
        {{{2, 3}}, "range 1 3 2 4"},
        {{{1, 5}, {-2, 7}, {4, -1}}, "range -2 4 -1 7"},
    };
    for (const Case& c : cases) {
        HFunctions f = Function(1, "Pulse", c.points);
        RecordingGraph graph;
        Edit(f, 0, graph, [&](Dlg& d) {
            std::vector<std::string> expected = {"clear", "title Pulse"};
            for (auto [x, y] : c.points)
                expected.push_back("point " + RecordingGraph::Num(x) + " " + RecordingGraph::Num(y));
            expected.push_back(c.range);
            expected.push_back("redraw");
            EXPECT_EQ(graph.LastDrawing(), expected);
            d.SetDlgItemText(Dlg::IDC_TITLE, "Pulse 2");
            d.OnChangeName();
            EXPECT_EQ(graph.calls[graph.calls.size() - 2], "title Pulse 2");
            EXPECT_EQ(d.m_Function.m_strName, "Pulse 2");
            Type(d, "10", "20");
            d.OnAdd();
            EXPECT_EQ(graph.LastDrawing()[1], "title Pulse 2");
            EXPECT_EQ(graph.LastDrawing()[graph.LastDrawing().size() - 3], "point 10 20");
            d.OnCancel();
        });
    }
}

TEST(FunctionCsv, ReadsTwoNumbersALineAndReportsTheRest) {
    const std::string text = "0,1\n"           // 1
                             "2.5,  -3e2\r\n"  // 2
                             "\n"              // 3 blank: silently skipped
                             " 4,5 trailing\n" // 4 text after the second number is ignored
                             "6 ,7\n"          // 5 blank before the comma
                             "x,8\n"           // 6
                             "9;10\n"          // 7
                             "nan,1\n"         // 8
                             "1,inf\n"         // 9
                             "11,\n"           // 10
                             "1e400,1\n"       // 11 too large
                             "12,13";          // 12 no line break at the end
    FunctionCsvTable t = ReadFunctionCsv(text);
    std::vector<std::pair<double, double>> got;
    for (const FunctionCsvPoint& p : t.points)
        got.emplace_back(p.x, p.y);
    EXPECT_EQ(got, (PointList{{0, 1}, {2.5, -300}, {4, 5}, {12, 13}}));
    EXPECT_EQ(t.badLines, (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(ReadFunctionCsv("").points.empty());
    EXPECT_TRUE(ReadFunctionCsv("").badLines.empty());
    EXPECT_EQ(ReadFunctionCsv(std::string("1,2\0\n3,4", 9)).points.size(), 2u);
    EXPECT_EQ(ReadFunctionCsv(std::string("1,\0"
                                          "2\n",
                                          5))
                  .badLines,
              (std::vector<int>{1}));
}

TEST(FunctionCsv, WrittenAndReadWithADecimalPointUnderAGermanLocale) {
    GermanNumbers german;
    if (!GermanNumbers::Active())
        GTEST_SKIP() << "no German locale can be had";
    HFunctions f = Function(1, "T", {{1, 2}, {3, 4}, {-0.5, 1e-7}});
    EXPECT_EQ(WriteFunctionCsv(f.m_Points), "1.000000, 2.000000\n3.000000, 4.000000\n-0.500000, 0.000000\n");
    FunctionCsvTable t = ReadFunctionCsv("0.5,1.25\n0,5,1\n");
    ASSERT_EQ(t.points.size(), 2u);
    EXPECT_EQ(t.points[0].x, 0.5);
    EXPECT_EQ(t.points[0].y, 1.25);
    EXPECT_EQ(t.points[1].x, 0.0); // "0,5,1" is x 0 and y 5
    EXPECT_EQ(t.points[1].y, 5.0);

    // The editor's edits take a decimal point too.
    RecordingGraph graph;
    Edit(f, 0, graph, [](Dlg& d) {
        Select(d, 2);
        EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_X), "-0.5");
        Type(d, "0.75", "2.5e-1");
        d.OnAdd();
        EXPECT_EQ(d.m_List.GetText(3), "0.750000\t0.250000");
        d.OnOK();
    });
    EXPECT_EQ(f.m_Points[3].m_dX, 0.75);
}

TEST(FunctionEditor, ImportReplacesTheTableAndNamesTheSkippedLines) {
    ScratchDir scratch("tesk_function");
    WriteText("table.csv", "0, 0\nbad\n1, 1\n2;2\n");
    WriteText("empty.csv", "");
    HFunctions f = Function(2, "Flow", {{5, 5}, {6, 6}});
    ScriptedFiles files;
    files.Give("table.csv");
    files.Give("missing.csv");
    files.Give("empty.csv");
    files.Give(""); // cancelled
    ScopedRecordingSink sink;
    RecordingGraph graph;
    Edit(f, 0, graph, [&](Dlg& d) {
        d.OnImport();
        EXPECT_EQ(Points(d.m_Function), (PointList{{0, 0}, {1, 1}}));
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_NE(sink.texts[0].find("table.csv"), std::string::npos);
        EXPECT_NE(sink.texts[0].find("skipped: 2, 4."), std::string::npos) << sink.texts[0];
        EXPECT_EQ(graph.LastDrawing().size(), 6u);
        d.OnImport();
        EXPECT_EQ(sink.texts.back(), "Error in opening the file.");
        EXPECT_EQ(d.m_Function.m_Points.GetSize(), 2);
        d.OnImport();
        EXPECT_EQ(d.m_Function.m_Points.GetSize(), 0);
        EXPECT_EQ(d.m_List.GetCount(), 0);
        d.OnImport();
        d.OnCancel();
    });
    EXPECT_EQ(files.requests[0].filter, "CSV Files  (*.csv)|*.csv||");
    EXPECT_EQ(files.requests[0].defaultExt, "csv");
    EXPECT_TRUE(files.requests[0].open);
    EXPECT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(Points(f), (PointList{{5, 5}, {6, 6}}));
}

TEST(FunctionEditor, ExportNamesTheFileByTheChosenFilter) {
    ScratchDir scratch("tesk_function");
    std::filesystem::create_directory("run.v1");
    struct Case {
        std::string chosen;
        int filter;
        std::string written; // empty: nothing written
        const char* message;
    };
    const std::vector<Case> cases = {
        {"data", 1, "data.csv", ""},
        {"other.csv", 1, "other.csv", ""},
        {"run.v1/table", 1, "run.v1/table.csv", ""},
        {"plot", 2, "plot.bmp", ""},
        {"plot.csv", 3, "", "Unknown extension."},
        {"no_such_folder/x", 1, "", "Error in opening the file."},
    };
    const HFunctions f = Function(1, "a/b", {{1, 2}, {3, 4}});
    for (const Case& c : cases) {
        HFunctions copy = f;
        ScriptedFiles files;
        files.Give(c.chosen, c.filter);
        ScopedRecordingSink sink;
        RecordingGraph graph;
        Edit(copy, 0, graph, [](Dlg& d) {
            d.OnExport();
            d.OnCancel();
        });
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].fileName, "ab");
        EXPECT_FALSE(files.requests[0].open);
        EXPECT_EQ(files.requests[0].filter, "Comma separated values  (*.csv)|*.csv|Bitmap  (*.bmp)|*.bmp|");
        EXPECT_EQ(sink.texts, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
            << c.chosen;
        if (c.written.empty())
            continue;
        const std::string bytes = ReadText(c.written);
        if (c.filter == 1) {
            EXPECT_EQ(bytes, "1.000000, 2.000000\n3.000000, 4.000000\n") << c.chosen;
        } else {
            // A BMP of the graph's 3 x 2 image: 14 + 40 header bytes and two rows of 12 bytes.
            ASSERT_EQ(bytes.size(), 54u + 24u);
            EXPECT_EQ(bytes.substr(0, 2), "BM");
            EXPECT_EQ(static_cast<unsigned char>(bytes[54 + 12 + 2]), 255); // red, top-left pixel
        }
    }
}

TEST(FunctionEditor, EquationTabulationReplacesTheTableOnlyWhenDiscrete) {
    for (int discrete : {1, 0}) {
        HFunctions f = Function(4, "Ramp", {{9, 9}});
        RecordingGraph graph;
        ScriptedDialogs dialogs;
        dialogs.On<CDlgEquation>([&](CDlgEquation& e) {
            e.m_Type.SetCurSel(0);
            e.OnSelchangeType();
            e.SetDlgItemText(CDlgEquation::IDC_A, "2");
            e.SetDlgItemText(CDlgEquation::IDC_B, "1");
            e.SetDlgItemText(CDlgEquation::IDC_POINTS, "3");
            e.CheckDlgButton(CDlgEquation::IDC_DISCRETE, discrete);
            e.OnOK();
        });
        Edit(
            f, 0, graph,
            [&](Dlg& d) {
                d.CheckRadioButton(Dlg::IDC_EQUATION);
                d.OnEquation();
                EXPECT_FALSE(Enabled(d, Dlg::IDC_ADD));
                EXPECT_TRUE(Enabled(d, Dlg::IDC_EQUATION_DIALOG));
                d.OnEquationDialog();
                EXPECT_EQ(d.GetDlgItemText(Dlg::IDC_EQUATION_TEXT), "2.000000*x + 1.000000");
                d.OnOK();
            },
            &dialogs);
        EXPECT_EQ(dialogs.runs, (std::vector<UINT>{Dlg::IDD, CDlgEquation::IDD}));
        const PointList expected = discrete ? PointList{{0, 1}, {0.5, 2}, {1, 3}} : PointList{{9, 9}};
        EXPECT_EQ(Points(f), expected);
    }
}

} // namespace
