// The window layer's pieces that need no window: the file filters of the model code in the form of
// Qt's file dialogs, the clipboard image of a device-independent bitmap, and the message loop's
// posted messages and timers on Qt's event loop.
#include "gui/qt/clipboard.h"
#include "gui/qt/message_loop.h"
#include "gui/qt/qt_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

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
