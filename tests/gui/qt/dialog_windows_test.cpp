// The dialogs' windows: the index-colour selector as a picker (a cell clicked in the drawn ramp is
// the entry returned, the edit buttons stay off), and the About box with its texts.
#include "gui/app/about_dialog.h"
#include "gui/dialogs/palette_dialog.h"
#include "gui/qt/dialog_views.h"

#include "tesk_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using window_test::KeepFrame;

namespace {

// Runs the dialogs through the window driver, handing each window to the test's hook.
class WindowDriver : public ::testing::Test {
protected:
    void SetUp() override { scoped = std::make_unique<platform::ScopedDialogDriver>(driver); }
    CQtDialogDriver driver;
    std::unique_ptr<platform::ScopedDialogDriver> scoped;
};

CColorPalette Ramp() {
    CColorPalette palette;
    palette.AddKeyPoint(0, 0, 0, 1);
    palette.AddKeyPoint(255, 1, 0, 0);
    return palette;
}

} // namespace

TEST_F(WindowDriver, ThePickerReturnsTheCellClickedInTheRamp) {
    CDialogPalette picker;
    const int entry = 16 * 5 + 3; // row 5, column 3
    driver.SetOnShow([&](QDialog& dialog, CDialog&) {
        EXPECT_EQ(dialog.windowTitle(), "Index color selector");
        QTimer::singleShot(0, &dialog, [&] {
            QWidget* ramp = dialog.findChild<QWidget*>("Ramp");
            ASSERT_NE(ramp, nullptr);
            const int pitch = picker.m_nWidth + picker.m_nGap;
            const QPoint cell(3 * pitch + picker.m_nWidth / 2, 5 * pitch + picker.m_nHeight / 2);
            QTest::mouseClick(ramp, Qt::LeftButton, {}, cell);
            const QImage drawn = ramp->grab().toImage();
            KeepFrame(drawn, "palette_picker");
            // The cell's inside is the entry's colour, the strip below shows every entry.
            EXPECT_EQ(drawn.pixel(cell),
                      qRgb(picker.m_Red[entry], picker.m_Green[entry], picker.m_Blue[entry]));
            const int strip = 16 * (picker.m_nGap + picker.m_nHeight) + 20;
            EXPECT_EQ(drawn.pixel(255, strip), qRgb(255, 0, 0));
            EXPECT_EQ(drawn.pixel(0, strip), qRgb(0, 0, 255));
            EXPECT_EQ(dialog.findChild<QLineEdit*>(ControlName(CDialogPalette::IDC_SELECTION))->text(),
                      QString::number(entry));
            for (int id : {CDialogPalette::IDC_ADD_NODE, CDialogPalette::IDC_DELETE_NODE,
                           CDialogPalette::IDC_CHANGE_COLOUR, CDialogPalette::IDC_DELETE_ALL})
                EXPECT_FALSE(dialog.findChild<QPushButton*>(ControlName(id))->isEnabled()) << id;
            EXPECT_TRUE(dialog.findChild<QPushButton*>(ControlName(CDialogPalette::IDC_SAVE))->isEnabled());
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    EXPECT_EQ(picker.ChooseIndex(Ramp()), IDOK);
    EXPECT_EQ(picker.GetSelection(), entry);
}

TEST_F(WindowDriver, EscapeCancelsADialog) {
    CDialogPalette picker;
    driver.SetOnShow([](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    });
    EXPECT_EQ(picker.ChooseIndex(Ramp()), IDCANCEL);
}

TEST_F(WindowDriver, TheAboutBoxShowsTheProgramAndEndsWithOk) {
    CAboutDlg about;
    QStringList texts;
    driver.SetOnShow([&](QDialog& dialog, CDialog&) {
        EXPECT_EQ(dialog.windowTitle(), "About Vantora");
        for (QLabel* label : dialog.findChildren<QLabel*>())
            texts << label->text();
        QTimer::singleShot(0, &dialog, [&dialog] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    EXPECT_EQ(about.DoModal(), IDOK);
    EXPECT_TRUE(texts.contains("Vantora 1.0"));
    EXPECT_TRUE(texts.contains(CAboutDlg::Origin[0]));
}
