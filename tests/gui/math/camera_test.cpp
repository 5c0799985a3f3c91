#include "gui/math/camera2d.h"
#include "gui/math/view_camera.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

using Math3d::M3d;
using Math3d::M4x4;

namespace {

// A clock the test moves by hand.
struct DrivenClock {
    std::shared_ptr<std::uint32_t> now = std::make_shared<std::uint32_t>(5000);
    HTickSource source() const {
        auto p = now;
        return [p] { return *p; };
    }
    void advance(std::uint32_t ms) const { *now += ms; }
};

void ExpectNear(const M3d& a, const M3d& b, double tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

} // namespace

TEST(HCamera2D, FirstStepAfterConstructionReachesTheTarget) {
    DrivenClock clock;
    HCamera2D cam(clock.source());
    EXPECT_EQ(cam.m_tick, 5000u - 100000u);
    EXPECT_FALSE(cam.IsAnimating());
    cam.m_targetScale = 2.0;
    cam.m_targetCentreX = 30.0;
    cam.m_targetCentreY = -40.0;
    EXPECT_TRUE(cam.IsAnimating());
    cam.Animate(0.025);
    EXPECT_EQ(cam.m_currentScale, 2.0);
    EXPECT_EQ(cam.m_currentCentreX, 30.0);
    EXPECT_EQ(cam.m_currentCentreY, -40.0);
    EXPECT_FALSE(cam.IsAnimating());
    EXPECT_EQ(cam.m_tick, 5000u);
}

TEST(HCamera2D, GlidesHalfTheRemainingWayEvery40Milliseconds) {
    DrivenClock clock;
    HCamera2D cam(clock.source());
    cam.Animate(0.025);
    cam.m_targetScale = 3.0;
    cam.m_targetCentreX = 100.0;
    clock.advance(40);
    cam.Animate(0.025);
    EXPECT_DOUBLE_EQ(cam.m_currentScale, 2.0);
    EXPECT_DOUBLE_EQ(cam.m_currentCentreX, 50.0);
    clock.advance(80);
    cam.Animate(0.025);
    EXPECT_DOUBLE_EQ(cam.m_currentScale, 2.75);
    EXPECT_DOUBLE_EQ(cam.m_currentCentreX, 87.5);
    EXPECT_TRUE(cam.IsAnimating());
    // No time passed: nothing moves.
    cam.Animate(0.025);
    EXPECT_DOUBLE_EQ(cam.m_currentScale, 2.75);
    // Rate 0 puts everything on its target at once.
    cam.Animate(0.0);
    EXPECT_FALSE(cam.IsAnimating());
}

TEST(HCamera2D, SmallDifferencesSnap) {
    DrivenClock clock;
    HCamera2D cam(clock.source());
    cam.Animate(0.025);
    // Scale within 0.001, centre within 1 / target scale (= 0.5 here).
    cam.m_targetScale = 2.0;
    cam.m_currentScale = 2.0009;
    cam.m_targetCentreX = 0.5;
    cam.m_targetCentreY = -0.4;
    clock.advance(1);
    cam.Animate(0.025);
    EXPECT_EQ(cam.m_currentScale, 2.0);
    EXPECT_EQ(cam.m_currentCentreX, 0.5);
    EXPECT_EQ(cam.m_currentCentreY, -0.4);
}

TEST(HCamera2D, ElapsedTimeSurvivesTheClockWrapping) {
    DrivenClock clock;
    *clock.now = 0xFFFFFFF0u;
    HCamera2D cam(clock.source());
    cam.Animate(0.025);
    cam.m_targetCentreY = 64.0;
    clock.advance(40); // wraps past zero
    cam.Animate(0.025);
    EXPECT_DOUBLE_EQ(cam.m_currentCentreY, 32.0);
}

TEST(HCamera2D, ZoomStepsBySquareRootOfTwo) {
    HCamera2D cam;
    cam.ZoomIn();
    EXPECT_DOUBLE_EQ(cam.m_targetScale, 1.0 / std::numbers::sqrt2);
    EXPECT_EQ(cam.m_currentScale, 1.0);
    cam.ZoomOut();
    cam.ZoomOut();
    EXPECT_DOUBLE_EQ(cam.m_targetScale, std::numbers::sqrt2);
}

TEST(HCamera2D, ZoomToRectFitsTheRectangleToTheWindow) {
    DrivenClock clock;
    HCamera2D cam(clock.source());
    cam.SetClientSize(200, 100);
    cam.Animate(0.0);
    // The rectangle's corners, in world units before the zoom: pixel (px, py) is at
    // (cx + s (px - W/2), cy + s (H/2 - py)).
    cam.ZoomToRect(HPixel{0, 0}, HPixel{20, 10});
    EXPECT_DOUBLE_EQ(cam.m_targetCentreX, -90.0);
    EXPECT_DOUBLE_EQ(cam.m_targetCentreY, 45.0);
    EXPECT_DOUBLE_EQ(cam.m_targetScale, 0.1);
    cam.Animate(0.0);
    // The corner points now project onto the window's corners.
    M4x4 proj, id;
    ASSERT_TRUE(cam.GetProjectionMatrix(proj));
    M3d w;
    ASSERT_TRUE(HProjectPoint(id, proj, 200, 100, M3d(-100, 50, 0), w));
    ExpectNear(w, M3d(0, 100, 0.5), 1e-12);
    ASSERT_TRUE(HProjectPoint(id, proj, 200, 100, M3d(-80, 40, 0), w));
    ExpectNear(w, M3d(200, 0, 0.5), 1e-12);

    // A taller rectangle: the larger of the two ratios wins.
    cam.ZoomToRect(50, 10, 60, 90);
    EXPECT_DOUBLE_EQ(cam.m_targetScale, 0.1 * 0.8);
}

TEST(HCamera2D, ZoomToRectOfZeroSizeOnlyEndsTheAnimation) {
    DrivenClock clock;
    HCamera2D cam(clock.source());
    cam.SetClientSize(200, 100);
    cam.Animate(0.025);
    cam.m_targetScale = 4.0;
    cam.m_targetCentreX = 10.0;
    for (auto r : {std::array{10, 10, 10, 50}, std::array{10, 10, 60, 10}, std::array{5, 5, 5, 5}}) {
        cam.m_currentScale = 1.0;
        cam.ZoomToRect(r[0], r[1], r[2], r[3]);
        EXPECT_EQ(cam.m_targetScale, 4.0);
        EXPECT_EQ(cam.m_targetCentreX, 10.0);
        EXPECT_FALSE(cam.IsAnimating());
    }
    // Without a client size there is nothing to fit into.
    HCamera2D noSize(clock.source());
    noSize.ZoomToRect(0, 0, 10, 10);
    EXPECT_EQ(noSize.m_targetScale, 1.0);
}

TEST(HCamera2D, PanMovesTheTargetAtOnce) {
    DrivenClock clock;
    HCamera2D cam(clock.source());
    cam.Animate(0.0);
    cam.m_targetScale = cam.m_currentScale = 0.5;
    cam.Pan(HPixel{10, 10}, HPixel{30, 50});
    EXPECT_EQ(cam.m_targetCentreX, -10.0);
    EXPECT_EQ(cam.m_targetCentreY, 20.0);
    EXPECT_FALSE(cam.IsAnimating());
}

TEST(HCamera2D, ProjectionsNeedAClientSize) {
    HCamera2D cam;
    M4x4 m;
    m[1] = 42.0;
    const M4x4 before = m;
    EXPECT_FALSE(cam.GetProjectionMatrix(m));
    EXPECT_FALSE(cam.GetPerspectiveMatrix(m));
    EXPECT_EQ(m, before);
    cam.SetClientSize(0, 10);
    EXPECT_FALSE(cam.GetProjectionMatrix(m));
}

TEST(HCamera2D, OrthographicProjectionOfKnownPoints) {
    DrivenClock clock;
    HCamera2D cam(clock.source());
    cam.SetClientSize(400, 300);
    cam.m_targetScale = 0.01;
    cam.m_targetCentreX = 1.0;
    cam.m_targetCentreY = -2.0;
    cam.m_depth = 10.0;
    cam.Animate(0.0);
    M4x4 proj, id;
    ASSERT_TRUE(cam.GetProjectionMatrix(proj));
    M3d w;
    // The centre shows in the middle of the window, at mid depth.
    ASSERT_TRUE(HProjectPoint(id, proj, 400, 300, M3d(1, -2, 0), w));
    ExpectNear(w, M3d(200, 150, 0.5), 1e-12);
    // One world unit is 100 pixels; +depth towards the viewer is the near plane.
    ASSERT_TRUE(HProjectPoint(id, proj, 400, 300, M3d(2, -1.5, 10), w));
    ExpectNear(w, M3d(300, 200, 0.0), 1e-12);
    ASSERT_TRUE(HProjectPoint(id, proj, 400, 300, M3d(1, -2, -10), w));
    EXPECT_NEAR(w.z, 1.0, 1e-12);
}

TEST(HCamera2D, PerspectiveProjectionOfKnownPoints) {
    HCamera2D cam;
    cam.SetClientSize(300, 200);
    M4x4 proj, id;
    ASSERT_TRUE(cam.GetPerspectiveMatrix(proj));
    const double halfFov = 17.5 * std::numbers::pi / 180.0;
    const double aspect = 1.5;
    M3d w;
    ASSERT_TRUE(HProjectPoint(id, proj, 300, 200, M3d(0, 0, -7), w));
    EXPECT_NEAR(w.x, 150, 1e-12);
    EXPECT_NEAR(w.y, 100, 1e-12);
    // The edges of the field of view at any distance.
    ASSERT_TRUE(HProjectPoint(id, proj, 300, 200, M3d(0, 3 * std::tan(halfFov), -3), w));
    EXPECT_NEAR(w.y, 200, 1e-10);
    ASSERT_TRUE(HProjectPoint(id, proj, 300, 200, M3d(-5 * aspect * std::tan(halfFov), 0, -5), w));
    EXPECT_NEAR(w.x, 0, 1e-10);
    // Near and far planes.
    ASSERT_TRUE(HProjectPoint(id, proj, 300, 200, M3d(0, 0, -0.1), w));
    EXPECT_NEAR(w.z, 0.0, 1e-12);
    ASSERT_TRUE(HProjectPoint(id, proj, 300, 200, M3d(0, 0, -500), w));
    EXPECT_NEAR(w.z, 1.0, 1e-12);
    // A point in the eye's plane has no projection.
    EXPECT_FALSE(HProjectPoint(id, proj, 300, 200, M3d(1, 1, 0), w));
}

TEST(HViewCamera, ModelViewScalesShiftsAndTurns) {
    DrivenClock clock;
    HViewCamera vc(clock.source());
    vc.m_modelCentre = M3d(1, 2, 3);
    vc.m_modelScale[0] = vc.m_modelScale[1] = vc.m_modelScale[2] = 2.0;
    M4x4 mv;
    vc.GetModelViewMatrix(mv);
    ExpectNear(mv.TransformPoint(M3d(1, 1, 1)), M3d(1, 0, -1), 1e-15);
    // Looking along +X: the model centre's shifted point (1, 0, -1) shows as (0, -1, -1).
    vc.m_trackball.AlignTo(M3d(1, 0, 0));
    vc.GetModelViewMatrix(mv);
    ExpectNear(mv.TransformPoint(M3d(1, 1, 1)), M3d(0, -1, -1), 1e-15);
    vc.ViewXY();
    vc.ZoomIn();
    EXPECT_DOUBLE_EQ(vc.m_camera.m_targetScale, 1.0 / std::numbers::sqrt2);
    vc.Rotate({60, 50}, {50, 50}, 100, 100);
    EXPECT_NE(vc.m_trackball.GetQuat(), Math3d::MQuat(0, 0, 0, 1));
}
