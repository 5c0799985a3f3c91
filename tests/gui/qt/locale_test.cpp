// Numbers in a comma-decimal locale: the window tests run with the German locale in the environment,
// as a German desktop starts the program. The running program still writes card files with decimal
// points and reads decimal points typed into its dialogs.
#include "tesk_window.h"

#include "gui/dialogs/time_steps_dialog.h"
#include "gui/document/resource.h"

#include "../../gui/model/couette_doc.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cctype>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>

using namespace window_test;
using vykf::testing_support::ScratchDir;

TEST_F(TeskWindow, UnderAGermanLocaleCardFilesAndDialogsKeepTheDecimalPoint) {
    // The environment's locale reached the program: its character type is German ...
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_EQ(ctype.rfind("de_DE", 0), 0u) << "the German locale was not compiled into the build folder";
    // ... and its numbers are the C locale's.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.25);
    EXPECT_STREQ(text, "1.25");

    // A card file written from the running program.
    ScratchDir scratch("tesk_locale");
    EmptyDocument();
    doc_test::BuildCouette(Doc());
    const std::string path = (scratch.dir / "Vyk.dat").string();
    ASSERT_EQ(Doc().ExportFluidInput(path.c_str()), -1);
    std::ifstream in(path);
    std::stringstream cards;
    cards << in.rdbuf();
    EXPECT_NE(cards.str().find(".5"), std::string::npos) << "the node at y = 0.5";
    // No data card holds a decimal comma (comment cards quote the readers' formats, "(2F10.0,2I5)").
    std::string line;
    int dataCards = 0;
    while (std::getline(cards, line)) {
        if (line.rfind("C ", 0) == 0)
            continue;
        ++dataCards;
        bool comma = false;
        for (std::size_t i = 1; i + 1 < line.size(); ++i)
            comma = comma || (line[i] == ',' && std::isdigit(static_cast<unsigned char>(line[i - 1])) &&
                              std::isdigit(static_cast<unsigned char>(line[i + 1])));
        EXPECT_FALSE(comma) << "a decimal comma: " << line;
    }
    EXPECT_GT(dataCards, 20);

    // A step length typed with a decimal point into the time-step dialog.
    program->GetPlatform().GetDialogDriver().SetOnShow([](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::keyClicks(dialog.findChild<QLineEdit*>(ControlName(CDlgEditTimeSteps::IDC_STEPS)), "4");
            auto* duration = dialog.findChild<QLineEdit*>(ControlName(CDlgEditTimeSteps::IDC_DURATION));
            duration->selectAll();
            QTest::keyClicks(duration, "0.125");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(CDlgEditTimeSteps::IDC_ADD)),
                              Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scopedSink(sink);
    const int before = static_cast<int>(Doc().m_FEGeneral.m_TimeSteps.GetCount());
    window->RunCommand(ID_CALCULATION_TIME_STEPS);
    program->GetPlatform().GetDialogDriver().SetOnShow(nullptr);
    EXPECT_TRUE(sink.messages.empty()) << sink.messages.front().text;
    ASSERT_EQ(Doc().m_FEGeneral.m_TimeSteps.GetCount(), before + 1);
    EXPECT_DOUBLE_EQ(Doc().m_FEGeneral.m_TimeSteps.GetStep(before), 0.125);
}
