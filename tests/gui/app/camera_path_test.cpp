// Central-line files as they come (blank lines, tabs, CR LF, a decimal comma, garbage) and the camera
// path sampled from them: its points along the curve and the directions ahead, whatever the sample
// count, the look-ahead step or repeated points.
#include "gui/app/camera_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using Math3d::M3d;

TEST(CentralLine, ThreeNumbersALineAndTheFirstBadLineNamed) {
    const struct {
        const char* what;
        const char* text;
        std::size_t points;
        const char* error; // empty: read whole
    } cases[] = {
        {"plain", "0 0 0\n1 0 0\n1 1 0\n", 3, ""},
        {"blank lines, tabs, CR LF and exponents", "\r\n  0\t0\t0\r\n\n1e0 -2.5E-1 +3\r\n   \n", 2, ""},
        {"no final line end", "0 0 0\n1 2 3", 2, ""},
        {"empty file", "", 0, ""},
        {"two numbers", "0 0 0\n1 2\n3 3 3\n", 1,
         "Line 2 of the central line does not hold three numbers x y z: \"1 2\""},
        {"four numbers", "0 0 0 0\n", 0,
         "Line 1 of the central line does not hold three numbers x y z: \"0 0 0 0\""},
        {"commas", "0,0,0\n", 0, "Line 1 of the central line does not hold three numbers x y z: \"0,0,0\""},
        {"decimal comma", "0 0 0\n1,5 2 3\n", 1,
         "Line 2 of the central line does not hold three numbers x y z: \"1,5 2 3\""},
        {"words", "x y z\n", 0, "Line 1 of the central line does not hold three numbers x y z: \"x y z\""},
        {"not a number", "nan 0 0\n", 0,
         "Line 1 of the central line does not hold three numbers x y z: \"nan 0 0\""},
        {"too large", "1e400 0 0\n", 0,
         "Line 1 of the central line does not hold three numbers x y z: \"1e400 0 0\""},
        {"too large for a path", "1e100 0 -1e100\n-1e308 0 0\n", 1,
         "Line 2 of the central line does not hold three numbers x y z: \"-1e308 0 0\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.text);
        std::vector<M3d> points;
        std::string error;
        EXPECT_EQ(ReadCentralLine(in, points, error), std::string(c.error).empty());
        EXPECT_EQ(points.size(), c.points);
        EXPECT_EQ(error, c.error);
    }
    std::istringstream in("\r\n  0\t0\t0\r\n\n1e0 -2.5E-1 +3\r\n");
    std::vector<M3d> points;
    std::string error;
    ASSERT_TRUE(ReadCentralLine(in, points, error));
    EXPECT_EQ(points[1], M3d(1, -0.25, 3));
    // A long bad line is shown in part.
    std::istringstream longLine(std::string(200, '#'));
    points.clear();
    EXPECT_FALSE(ReadCentralLine(longLine, points, error));
    EXPECT_EQ(error, "Line 1 of the central line does not hold three numbers x y z: \"" +
                         std::string(60, '#') + "...\"");
}

namespace {

C3DPolyLine Curve(std::initializer_list<M3d> points) {
    C3DPolyLine curve;
    for (M3d p : points)
        curve.m_points.Add(p);
    curve.UpdateLengths();
    return curve;
}

} // namespace

// 3 points, 1000 samples: 1001 points evenly along the length and a unit direction at each; the
// look-ahead step is clamped, repeated or all but coincident points keep the direction before them.
TEST(CameraPath, SamplesAlongTheCurveWithTheDirectionsAhead) {
    const C3DPolyLine curve = Curve({M3d(0, 0, 0), M3d(1, 0, 0), M3d(1, 1, 0)});
    std::vector<M3d> points, directions;
    BuildCameraPath(curve, 1000, 1, points, directions);
    ASSERT_EQ(points.size(), 1001u);
    ASSERT_EQ(directions.size(), 1001u);
    EXPECT_EQ(points.front(), M3d(0, 0, 0));
    EXPECT_NEAR((points.back() - M3d(1, 1, 0)).Length(), 0.0, 1e-12);
    EXPECT_NEAR((points[500] - M3d(1, 0, 0)).Length(), 0.0, 1e-12);
    for (std::size_t i = 0; i < directions.size(); ++i)
        ASSERT_NEAR(directions[i].Length(), 1.0, 1e-12) << i;
    EXPECT_NEAR((directions[1] - M3d(1, 0, 0)).Length(), 0.0, 1e-12);
    EXPECT_NEAR((directions[900] - M3d(0, 1, 0)).Length(), 0.0, 1e-12);

    const struct {
        unsigned count, lookAhead;
        std::size_t points;
        M3d first; // direction at the first point
    } cases[] = {
        {4, 2, 5, M3d(1, 0, 0)},                           // towards the sample 2 ahead, the corner
        {4, 4000, 5, M3d(1, 1, 0) * (1 / std::sqrt(2.0))}, // clamped to the last sample
        {0, 0, 2, M3d(1, 1, 0) * (1 / std::sqrt(2.0))},    // at least one segment and one step ahead
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " ahead " + std::to_string(c.lookAhead));
        BuildCameraPath(curve, c.count, c.lookAhead, points, directions);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_NEAR((directions[0] - c.first).Length(), 0.0, 1e-12);
        for (const M3d& d : directions)
            EXPECT_NEAR(d.Length(), 1.0, 1e-12);
    }

    // A curve of one repeated point and then a step along z: samples that coincide keep (0, 0, 1).
    const C3DPolyLine still = Curve({M3d(2, 2, 2), M3d(2, 2, 2)});
    BuildCameraPath(still, 3, 1, points, directions);
    for (const M3d& d : directions)
        EXPECT_EQ(d, M3d(0, 0, 1));
    const C3DPolyLine repeated = Curve({M3d(0, 0, 0), M3d(0, 0, 0), M3d(3, 0, 0)});
    BuildCameraPath(repeated, 6, 1, points, directions);
    for (const M3d& d : directions)
        EXPECT_NEAR((d - M3d(1, 0, 0)).Length(), 0.0, 1e-12);
    // Points 1e-31 apart are distinct, but too close for a direction between them: the samples keep
    // (0, 0, 1) too, as a unit vector.
    const C3DPolyLine close = Curve({M3d(0.5, -1e-31, 2), M3d(0.5, 0, 2)});
    BuildCameraPath(close, 5, 1, points, directions);
    for (const M3d& d : directions)
        EXPECT_EQ(d, M3d(0, 0, 1));
    // The largest coordinates the reader takes, scaled by the largest factor, give a path of finite
    // points.
    const C3DPolyLine far = Curve({M3d(1e106, -1e106, 1e106), M3d(-1e106, 1e106, -1e106), M3d(0, 0, 0)});
    BuildCameraPath(far, 5, 1, points, directions);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_TRUE(std::isfinite(points[i].x + points[i].y + points[i].z)) << i;
        EXPECT_NEAR(directions[i].Length(), 1.0, 1e-12) << i;
    }
}
