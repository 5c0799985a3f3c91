// The window layer's pieces that need no window of the program: the file filters of the model code
// in the form of Qt's file dialogs and the filter a user chooses, the font records and Qt's fonts,
// the clipboard image of a device-independent bitmap and the image buffer, and the message loop's
// posted messages and timers on Qt's event loop.
#include "gui/qt/clipboard.h"
#include "gui/qt/font_rasterizer.h"
#include "gui/qt/message_loop.h"
#include "gui/qt/qt_messages.h"
#include "gui/qt/texture_images.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

// The first shown top-level window of the class, once the event loop runs it.
template <class W> W* ShownWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

} // namespace

TEST(FileChooser, TellsTheFilterTheUserChose) {
    platform::FileRequest request;
    request.open = false;
    request.filter = "Comma separated values  (*.csv)|*.csv|Bitmap  (*.bmp)|*.bmp|";
    const QString path = QString::fromStdString(testing::TempDir() + "graph.bmp");
    QStringList offered;
    QTimer::singleShot(0, [&] {
        auto* dialog = ShownWindow<QFileDialog>();
        ASSERT_NE(dialog, nullptr);
        offered = dialog->nameFilters();
        dialog->selectNameFilter(offered.value(1));
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    CQtFileChooser chooser;
    std::vector<CString> paths;
    int filter = 0;
    ASSERT_TRUE(chooser.ChooseWithFilter(request, paths, filter));
    EXPECT_EQ(offered, (QStringList{"Comma separated values (*.csv)", "Bitmap (*.bmp)"}));
    EXPECT_EQ(filter, 2);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(QString::fromLocal8Bit(paths[0].GetString()), path);
}

TEST(FontChooser, RecordsAndQtFontsCarryFaceSizeAndEffects) {
    struct Case {
        const char* face;
        int points; // tenths of a point
        LONG weight;
        BYTE italic, underline, strikeOut;
    };
    const Case cases[] = {
        {"Arial", 90, FW_DONTCARE, 0, 0, 0},
        {"DejaVu Sans", 120, FW_BOLD, 1, 0, 0},
        {"Courier New", 100, FW_NORMAL, 0, 1, 1},
    };
    for (const Case& c : cases) {
        LOGFONT record = MakePointFont(c.points, c.face);
        record.lfWeight = c.weight;
        record.lfItalic = c.italic;
        record.lfUnderline = c.underline;
        record.lfStrikeOut = c.strikeOut;
        const LOGFONT back = CQtFontChooser::RecordOf(CQtFontRasterizer::FontOf(record), record);
        EXPECT_STREQ(back.lfFaceName, c.face);
        EXPECT_EQ(back.lfHeight, record.lfHeight) << c.face;
        EXPECT_EQ(back.lfWeight >= FW_BOLD, c.weight >= FW_BOLD) << c.face;
        EXPECT_EQ(back.lfItalic, c.italic);
        EXPECT_EQ(back.lfUnderline, c.underline);
        EXPECT_EQ(back.lfStrikeOut, c.strikeOut);
        EXPECT_EQ(back.lfCharSet, record.lfCharSet);
    }
    // A size in points is taken at the screen's 96 pixels an inch; a long face is cut to 31 characters.
    QFont points(QString(40, 'F'));
    points.setPointSize(12);
    const LOGFONT fromPoints = CQtFontChooser::RecordOf(points, LOGFONT{});
    EXPECT_EQ(fromPoints.lfHeight, -16);
    EXPECT_EQ(std::strlen(fromPoints.lfFaceName), 31u);

    // The dialog itself: the font chosen there is the record given back; Cancel leaves the record.
    CQtFontChooser chooser;
    LOGFONT chosen = MakePointFont(90, "Arial");
    QTimer::singleShot(0, [] {
        auto* dialog = ShownWindow<QFontDialog>();
        ASSERT_NE(dialog, nullptr);
        QFont f("DejaVu Sans");
        f.setPixelSize(20);
        f.setItalic(true);
        dialog->setCurrentFont(f);
        dialog->accept();
    });
    ASSERT_TRUE(chooser.Choose(chosen, platform::CF_SCREENFONTS | platform::CF_EFFECTS));
    EXPECT_STREQ(chosen.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(chosen.lfItalic, 1);
    QTimer::singleShot(0, [] {
        if (auto* dialog = ShownWindow<QFontDialog>())
            dialog->reject();
    });
    const LOGFONT before = chosen;
    EXPECT_FALSE(chooser.Choose(chosen, 0));
    EXPECT_EQ(std::memcmp(&before, &chosen, sizeof chosen), 0);
}

TEST(TextureImages, TheBufferAndQtsImageHoldTheSamePixels) {
    QImage image(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgb(40 * x, 100 + y, 250 - x - y));
    CTextureImage texture;
    ASSERT_TRUE(CopyToTexture(image, texture));
    ASSERT_EQ(texture.m_nWidth, 5u);
    EXPECT_EQ(texture.m_nStride, 16); // 15 bytes padded to four
    // The buffer is bottom-up, blue first: the top row of the image is the last row of the buffer.
    const BYTE* topLeft = texture.PixelAt(0, 2);
    EXPECT_EQ((std::vector<int>{topLeft[0], topLeft[1], topLeft[2]}), (std::vector<int>{250, 100, 0}));
    EXPECT_EQ(ImageOf(texture).convertToFormat(QImage::Format_RGB32), image);
    EXPECT_TRUE(ImageOf(CTextureImage()).isNull());
}

TEST(FileFilters, TheDescribedFiltersBecomeQtFilters) {
    struct Case {
        const char* filter;
        const char* expected;
    };
    const Case cases[] = {
        {"BMP files (*.BMP)|*.BMP|", "BMP files (*.BMP)"},
        {"Palette files (*.PAL)|*.PAL|", "Palette files (*.PAL)"},
        {"VYK DAT Files  (*.dat)|*.dat||", "VYK DAT Files (*.dat)"},
        {"Universal (*.unv;*.UNV)|*.unv;*.UNV|All Files (*.*)|*.*||",
         "Universal (*.unv *.UNV);;All Files (*.*)"},
        {"Text|*.txt|", "Text (*.txt)"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertFileFilter(c.filter).toStdString(), c.expected) << c.filter;
}

TEST(Clipboard, ADibBlockBecomesTheImageItHolds) {
    // A 3 x 2 image: rows of 9 bytes padded to 12, the bottom row first, blue-green-red.
    CTextureImage image;
    ASSERT_TRUE(image.Alloc(3, 2, 24));
    for (int y = 0; y < 2; ++y)
        for (unsigned x = 0; x < 3; ++x) {
            BYTE* p = image.PixelAt(x, y);
            p[0] = static_cast<BYTE>(10 * x);      // blue
            p[1] = static_cast<BYTE>(100 + y);     // green
            p[2] = static_cast<BYTE>(200 + x + y); // red
        }
    const auto block = image.MakeClipboardDib();
    ASSERT_TRUE(block);
    const QImage q = CQtClipboard::ImageOfDib(*block);
    ASSERT_EQ(q.size(), QSize(3, 2));
    EXPECT_EQ(q.pixel(0, 1), qRgb(200, 100, 0));  // the bottom row, first pixel
    EXPECT_EQ(q.pixel(2, 0), qRgb(203, 101, 20)); // the top row, last pixel
    // A truncated block or one of another depth is no image.
    std::vector<BYTE> shortBlock(block->begin(), block->end() - 1);
    EXPECT_TRUE(CQtClipboard::ImageOfDib(shortBlock).isNull());
    std::vector<BYTE> deep = *block;
    deep[14] = 32;
    EXPECT_TRUE(CQtClipboard::ImageOfDib(deep).isNull());
}

TEST(QtMessageLoop, TimersTickOnTheEventLoopUntilKilled) {
    CQtMessageLoop loop;
    platform::MessageLoop* previous = platform::SetMessageLoop(&loop);
    struct Ticks : CMessageTarget {
        LRESULT WindowProc(UINT message, WPARAM id, LPARAM) override {
            if (message == WM_TIMER && id == 3 && ++count == 2)
                KillTimer(this, 3); // from its own tick
            return 0;
        }
        int count = 0;
    } target;
    SetTimer(&target, 3, 10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return target.count >= 2; }, 2000));
    QTest::qWait(60);
    EXPECT_EQ(target.count, 2) << "no tick after the kill";
    // A posted message arrives once the loop runs.
    struct Posted : CMessageTarget {
        LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
            got = message;
            return 0;
        }
        UINT got = 0;
    } posted;
    PostMessage(&posted, WM_USER + 1, 0, 0);
    EXPECT_EQ(posted.got, 0u);
    QCoreApplication::processEvents();
    EXPECT_EQ(posted.got, WM_USER + 1);
    platform::SetMessageLoop(previous);
}

// A listing shown in the program's own text window: all of it, and the user cannot change it.
TEST(TextWindow, ShowsTheTextReadOnly) {
    CQtMessageSink sink;
    bool shown = false, readOnly = false;
    QString text, title;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(w);
            if (!dialog || !dialog->isVisible() || dialog->objectName() != "TextWindow")
                continue;
            shown = true;
            title = dialog->windowTitle();
            if (auto* editor = dialog->findChild<QPlainTextEdit*>()) {
                readOnly = editor->isReadOnly();
                text = editor->toPlainText();
            }
            dialog->reject();
        }
    });
    sink.ShowText(" B A S I C    D A T A\n line two\n", "/opt/tesk/VYKF/Vyk.lst");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(readOnly);
    EXPECT_EQ(title, "/opt/tesk/VYKF/Vyk.lst");
    EXPECT_EQ(text, " B A S I C    D A T A\n line two\n");
}
