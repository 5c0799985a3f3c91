// The model view driven as a person drives it: the mouse modes on their keys, a rotation drag, wheel
// steps, the zoom box drawn over the frame, the viewpoints, Zoom All fitting a known model box (the
// camera's numbers and the box's pixels), the title's pixels where the text width says, the image
// read back with its row layout, bitmap files, and custom views saved and loaded in their dialogs.
#include "tesk_window.h"

#include "gui/dialogs/custom_view_dialog.h"
#include "gui/dialogs/title_dialog.h"
#include "gui/document/resource.h"
#include "gui/qt/cursors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

using namespace window_test;
using Math3d::M3d;
using Math3d::MQuat;
using vykf::testing_support::ScratchDir;

namespace {

constexpr int kWidth = 803;
constexpr int kHeight = 600;
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void Drag(QWidget* w, QPoint from, QPoint to) {
    Mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    Mouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void Wheel(QWidget* w, int delta) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &event);
}

void ExpectQuat(const MQuat& q, const MQuat& expected) {
    EXPECT_NEAR(q.x, expected.x, 1e-12);
    EXPECT_NEAR(q.y, expected.y, 1e-12);
    EXPECT_NEAR(q.z, expected.z, 1e-12);
    EXPECT_NEAR(q.w, expected.w, 1e-12);
}

// Pixels of the colour within a rectangle of the image.
int Count(const QImage& image, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

class ModelView : public TeskWindow {
protected:
    void SetUp() override {
        TeskWindow::SetUp();
        EmptyDocument();
        SetViewSize(kWidth, kHeight);
        // A model box of [0, 2] x [0, 1] x [0, 0.5]: one brick with those corners.
        const M3d corners[8] = {{0, 0, 0},   {2, 0, 0},   {2, 1, 0},   {0, 1, 0},
                                {0, 0, 0.5}, {2, 0, 0.5}, {2, 1, 0.5}, {0, 1, 0.5}};
        int nodes[8];
        for (int k = 0; k < 8; ++k)
            Doc().AddNode(nodes[k] = k + 1, 1, 255, corners[k]);
        Doc().AddElement3D(1, 1, 64, nodes, 1);
        QCoreApplication::processEvents();
        View().ZoomAll();
    }
};

TEST_F(ModelView, TheMouseModesFollowTheirKeys) {
    struct Step {
        Qt::Key key;
        int mode;
        UINT cursor;
    };
    // B, A and R switch their mode on and off; one mode replaces another; Esc ends any.
    const Step steps[] = {
        {Qt::Key_B, COpenGLView::MouseZoomBox, IDC_ZOOM_WINDOW},
        {Qt::Key_B, COpenGLView::MouseNone, IDC_ARROW},
        {Qt::Key_A, COpenGLView::MousePan, IDC_HAND_OPEN},
        {Qt::Key_R, COpenGLView::MouseRotate, IDC_ROTATE},
        {Qt::Key_R, COpenGLView::MouseNone, IDC_ARROW},
        {Qt::Key_A, COpenGLView::MousePan, IDC_HAND_OPEN},
        {Qt::Key_A, COpenGLView::MouseNone, IDC_ARROW},
        {Qt::Key_R, COpenGLView::MouseRotate, IDC_ROTATE},
        {Qt::Key_Escape, COpenGLView::MouseNone, IDC_ARROW},
    };
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(View().GetMouseMode(), step.mode) << QKeySequence(step.key).toString().toStdString();
        EXPECT_EQ(GL()->cursor().shape(), CursorOf(step.cursor).shape());
    }
}

TEST_F(ModelView, ARotationDragTurnsTheTrackballAndOtherModesDoNot) {
    const MQuat before = View().m_Camera.m_trackball.GetQuat();
    const QPoint from(400, 300), to(460, 280);
    // Without a mode the drag changes nothing.
    Drag(GL(), from, to);
    ExpectQuat(View().m_Camera.m_trackball.GetQuat(), before);
    // A mouse move without the button changes nothing in rotation mode either.
    Key(Qt::Key_R);
    Mouse(GL(), QEvent::MouseMove, to, Qt::NoButton);
    ExpectQuat(View().m_Camera.m_trackball.GetQuat(), before);
    Drag(GL(), from, to);
    HTrackball expected;
    expected.SetQuat(before);
    expected.Drag(HPixel{to.x(), to.y()}, HPixel{from.x(), from.y()}, kWidth, kHeight);
    ExpectQuat(View().m_Camera.m_trackball.GetQuat(), expected.GetQuat());
    EXPECT_GT(std::fabs(View().m_Camera.m_trackball.GetQuat().y), 0.01);
    // The frame shows the turned box: the box's edges move.
    KeepFrame(Frame(), "view_after_rotation");
}

TEST_F(ModelView, EveryWheelEventIsOneZoomStep) {
    struct Case {
        int delta;
        double factor;
    };
    const Case cases[] = {{120, 1 / std::numbers::sqrt2},
                          {1, 1 / std::numbers::sqrt2},
                          {960, 1 / std::numbers::sqrt2},
                          {-120, std::numbers::sqrt2},
                          {-1, std::numbers::sqrt2}};
    for (const Case& c : cases) {
        const double scale = Camera().m_targetScale;
        Wheel(GL(), c.delta);
        EXPECT_NEAR(Camera().m_targetScale, scale * c.factor, 1e-15 * scale) << c.delta;
    }
    // The keypad keys do the same.
    const double scale = Camera().m_targetScale;
    QTest::keyClick(window, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_NEAR(Camera().m_targetScale, scale / std::numbers::sqrt2, 1e-15 * scale);
    QTest::keyClick(window, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_NEAR(Camera().m_targetScale, scale, 1e-15 * scale);
}

TEST_F(ModelView, TheViewpointKeysGiveTheCoordinatePlanes) {
    const double s = static_cast<double>(static_cast<float>(std::numbers::sqrt2)) / 2.0;
    struct Case {
        Qt::Key key;
        MQuat quat;
    };
    const Case cases[] = {{Qt::Key_2, MQuat(-0.5, -0.5, -0.5, -0.5)},
                          {Qt::Key_3, MQuat(s, 0, 0, s)},
                          {Qt::Key_1, MQuat(0, 0, 0, 1)}};
    for (const Case& c : cases) {
        Key(c.key, Qt::ControlModifier);
        ExpectQuat(View().m_Camera.m_trackball.GetQuat(), c.quat);
    }
}

TEST_F(ModelView, ZoomAllFitsTheModelBoxWithThreePercentMargins) {
    // Zoomed and panned away first, then Ctrl+A.
    Wheel(GL(), 120);
    Key(Qt::Key_A);
    Drag(GL(), QPoint(300, 300), QPoint(200, 250));
    Key(Qt::Key_Escape);
    Key(Qt::Key_A, Qt::ControlModifier);
    // Looking along -Z the box is 2 by 1 on the screen, centred; the tighter side gets 3 % a side.
    const double scale = std::max(2 * 1.06 / kWidth, 1 * 1.06 / kHeight);
    EXPECT_NEAR(Camera().m_targetScale, scale, 1e-15);
    EXPECT_EQ(Camera().m_currentScale, Camera().m_targetScale) << "the fit is shown at once";
    EXPECT_NEAR(Camera().m_targetCentreX, 0, 1e-12);
    EXPECT_NEAR(Camera().m_targetCentreY, 0, 1e-12);
    EXPECT_EQ(View().m_Camera.m_modelCentre, M3d(1, 0.5, 0.25));

    const QImage frame = Frame();
    KeepFrame(frame, "view_zoom_all_box");
    // The brick's outline, in the contrast colour (white on the black background): the side edges
    // 1 / scale pixels from the centre, the top and bottom 0.5 / scale; the rows in between are empty.
    const double cx = kWidth / 2.0, cy = kHeight / 2.0;
    const int left = static_cast<int>(std::floor(cx - 1 / scale)),
              right = static_cast<int>(std::floor(cx + 1 / scale));
    const int top = static_cast<int>(std::floor(cy - 0.5 / scale)),
              bottom = static_cast<int>(std::floor(cy + 0.5 / scale));
    // The box is wider than the view: its width gets the margins, 3 % of the fitted width a side.
    EXPECT_NEAR(left, 0.03 / 1.06 * kWidth, 1.5);
    EXPECT_NEAR(kWidth - right, 0.03 / 1.06 * kWidth, 1.5);
    const QRect leftEdge(left - 1, top + 10, 3, bottom - top - 20),
        rightEdge(right - 1, top + 10, 3, bottom - top - 20);
    const QRect topEdge(left + 10, top - 1, right - left - 20, 3),
        bottomEdge(left + 10, bottom - 1, right - left - 20, 3);
    EXPECT_GE(Count(frame, leftEdge, kWhite), leftEdge.height());
    EXPECT_GE(Count(frame, rightEdge, kWhite), rightEdge.height());
    EXPECT_GE(Count(frame, topEdge, kWhite), topEdge.width());
    EXPECT_GE(Count(frame, bottomEdge, kWhite), bottomEdge.width());
    EXPECT_EQ(Count(frame, QRect(0, top + 10, left - 3, 40), kWhite), 0) << "nothing white left of the box";
    EXPECT_EQ(Count(frame, QRect(right + 3, top + 10, kWidth - right - 3, 40), kWhite), 0);
}

TEST_F(ModelView, TheZoomBoxIsDrawnOverTheFrameAndZoomsOnRelease) {
    Key(Qt::Key_B);
    const QPoint a(200, 150), b(500, 350);
    const double scale = Camera().m_targetScale;
    Mouse(GL(), QEvent::MouseButtonPress, a, Qt::LeftButton);
    Mouse(GL(), QEvent::MouseMove, b, Qt::LeftButton);
    const QImage dragging = Frame();
    KeepFrame(dragging, "view_zoom_box_drag");
    const QRgb band = qRgb(170, 170, 170);
    // Dotted: about half the pixels of each side (within a pixel of the corners), and none inside.
    EXPECT_GT(Count(dragging, QRect(a.x() + 5, a.y() - 1, b.x() - a.x() - 10, 3), band), 100);
    EXPECT_GT(Count(dragging, QRect(a.x() - 1, a.y() + 5, 3, b.y() - a.y() - 10), band), 70);
    EXPECT_GT(Count(dragging, QRect(b.x() - 1, a.y() + 5, 3, b.y() - a.y() - 10), band), 70);
    EXPECT_EQ(Count(dragging, QRect(a.x() + 5, a.y() + 5, b.x() - a.x() - 10, b.y() - a.y() - 10), band), 0);
    EXPECT_EQ(Camera().m_targetScale, scale) << "nothing zooms before the release";
    Mouse(GL(), QEvent::MouseButtonRelease, b, Qt::NoButton);
    EXPECT_NEAR(Camera().m_targetScale, scale * std::max(300.0 / kWidth, 200.0 / kHeight), 1e-15);
    EXPECT_NEAR(Camera().m_targetCentreX, scale * (a.x() + b.x() - kWidth) / 2.0, 1e-12);
    EXPECT_NEAR(Camera().m_targetCentreY, scale * (kHeight - a.y() - b.y()) / 2.0, 1e-12);
    EXPECT_EQ(Count(Frame(), QRect(0, 0, kWidth, kHeight), band), 0) << "the band is gone after the release";
    EXPECT_EQ(View().GetMouseMode(), COpenGLView::MouseZoomBox) << "the mode stays";
}

TEST_F(ModelView, TheTitleIsDrawnWhereTheTextWidthSaysAndTheContrastColourFollowsTheBackground) {
    const QImage withTitle = Frame();
    KeepFrame(withTitle, "view_title");
    const char* text = "Finite element model";
    const int width = View().TextWidth(text);
    ASSERT_GT(width, 60);
    // Above the model only the title is drawn: its ink lies where the text width says.
    int ink = 0, outside = 0, rightmost = 0;
    const QRect label(10, 20 - 14, width, 18); // from above the capitals to below the baseline
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (withTitle.pixel(x, y) != kBlack) {
                ++ink;
                outside += !label.contains(x, y);
                rightmost = std::max(rightmost, x);
                EXPECT_EQ(withTitle.pixel(x, y), kWhite);
            }
    EXPECT_GT(ink, 80);
    EXPECT_EQ(outside, 0);
    EXPECT_GE(rightmost, 10 + width - View().TextWidth("l") - 3) << "the ink reaches the last character";
    EXPECT_EQ(View().GetContrastColour(), 6);

    // A white background: the contrast colour becomes black, and the title is drawn in it.
    Doc().m_ViewOptions.m_nBackground = 6;
    SendMessage(&View(), WM_VIEW_OPTIONS_CHANGED, 0, 0);
    EXPECT_EQ(View().GetContrastColour(), 0);
    const QImage white = Frame();
    KeepFrame(white, "view_white_background");
    EXPECT_EQ(white.pixel(kWidth - 2, kHeight / 2), kWhite);
    EXPECT_GT(Count(white, label, kBlack), 80);
}

TEST_F(ModelView, ReadPixelsGivesBottomUpBgrRowsPaddedToFourBytes) {
    const QImage frame = Frame();
    CTextureImage image;
    ASSERT_TRUE(View().ReadPixels(image));
    EXPECT_EQ(image.m_nWidth, unsigned(kWidth));
    EXPECT_EQ(image.m_nHeight, kHeight);
    EXPECT_EQ(image.m_nStride, 2412); // 803 x 3 = 2409, rounded up to a multiple of 4
    CTextureImage video;
    ASSERT_TRUE(View().ReadPixels(video, true));
    EXPECT_EQ(video.m_nWidth, 800u) << "video frames take the width down to a multiple of 4";
    EXPECT_EQ(video.m_nStride, 2400);
    // The same pixels as the frame, rows from the bottom, blue first.
    int compared = 0;
    for (int y = 0; y < kHeight; y += 7)
        for (int x = 0; x < 800; x += 5) {
            const QRgb p = frame.pixel(x, kHeight - 1 - y);
            const BYTE* a = image.PixelAt(x, y);
            const BYTE* b = video.PixelAt(x, y);
            ASSERT_EQ(a[0], qBlue(p)) << x << "," << y;
            ASSERT_EQ(a[1], qGreen(p));
            ASSERT_EQ(a[2], qRed(p));
            ASSERT_TRUE(std::equal(a, a + 3, b));
            ++compared;
        }
    EXPECT_GT(compared, 10000);
}

TEST_F(ModelView, BitmapFilesAndTheClipboardHoldTheViewsImage) {
    ScratchDir scratch("tesk_bitmap");
    const std::string path = (scratch.dir / "view.bmp").string();
    doc_test::ScriptedChooser chooser;
    platform::ScopedFileChooser scoped(chooser);
    chooser.answer = path;
    const QImage frame = Frame();
    window->RunCommand(ID_FILE_EXPORT_BMP);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_FALSE(chooser.requests[0].open);
    EXPECT_EQ(chooser.requests[0].filter, "BMP files (*.BMP)|*.BMP|");
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "bmp");
    const QImage read = reader.read();
    ASSERT_FALSE(read.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(read.size(), QSize(kWidth, kHeight));
    int differ = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            differ += read.pixel(x, y) != frame.pixel(x, y);
    EXPECT_EQ(differ, 0);

    // Ctrl+C puts the same image on the clipboard.
    QGuiApplication::clipboard()->clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), QSize(kWidth, kHeight));
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), frame.convertToFormat(QImage::Format_RGB32));

    // Printing renders the view into an image file the same way.
    const std::string printed = (scratch.dir / "printed.bmp").string();
    chooser.answer = printed;
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(QImageReader(QString::fromStdString(printed)).read().size(), QSize(kWidth, kHeight));
}

TEST_F(ModelView, CustomViewsSaveAndLoadTheCamera) {
    auto& driver = program->GetPlatform().GetDialogDriver();
    // Save: the name typed into the title dialog.
    Key(Qt::Key_3, Qt::ControlModifier);
    Wheel(GL(), 120);
    Camera().Animate(0.0);
    const MQuat savedQuat = View().m_Camera.m_trackball.GetQuat();
    const double savedScale = Camera().m_targetScale;
    driver.SetOnShow([](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto* edit = dialog.findChild<QLineEdit*>(ControlName(CDlgEditTitle::IDC_TITLE));
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, "From the side");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    window->RunCommand(ID_VIEW_CUSTOM_VIEWS_SAVE);
    ASSERT_EQ(Doc().m_CustomViews.GetSize(), 1);
    EXPECT_EQ(Doc().m_CustomViews[0].m_strName, "From the side");
    EXPECT_TRUE(window->ActionOf(ID_VIEW_CUSTOM_VIEWS_LOAD)->isEnabled());

    // Elsewhere, then Load: the chooser's first row, shown at once without gliding.
    Key(Qt::Key_1, Qt::ControlModifier);
    Key(Qt::Key_A, Qt::ControlModifier);
    driver.SetOnShow([](QDialog& dialog, CDialog&) {
        QTimer::singleShot(0, &dialog, [&dialog] {
            auto* list = dialog.findChild<QListWidget*>(ControlName(CDlgChooseCustomView::IDC_LIST));
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->count(), 1);
            EXPECT_EQ(list->item(0)->text(), "From the side");
            QTest::mouseClick(dialog.findChild<QPushButton*>(ControlName(IDOK)), Qt::LeftButton);
        });
    });
    window->RunCommand(ID_VIEW_CUSTOM_VIEWS_LOAD);
    driver.SetOnShow(nullptr);
    ExpectQuat(View().m_Camera.m_trackball.GetQuat(), savedQuat);
    EXPECT_DOUBLE_EQ(Camera().m_targetScale, savedScale);
    EXPECT_DOUBLE_EQ(Camera().m_currentScale, savedScale);
    EXPECT_FALSE(Camera().IsAnimating());
}
