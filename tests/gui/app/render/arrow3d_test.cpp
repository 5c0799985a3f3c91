#include "gui/app/render/arrow3d.h"
#include "platform/gl/recording_gl.h"

#include <gtest/gtest.h>

#include <vector>

using Math3d::M3d;

TEST(DrawArrow3D, AShaftAndTwoCrossedHeadStrokes) {
    platform::RecordingGL gl;
    DrawArrow3D(gl, M3d(0, 0, 0), M3d(2, 0, 0), 0.125, 0.25);
    // Along X the least aligned axis is Y: the strokes lie in the XY and XZ planes, the head an
    // eighth of the arrow long and its strokes reaching a 32nd of the length to each side.
    const auto vertices = gl.CallsNamed("glVertex3d");
    ASSERT_EQ(vertices.size(), 8u);
    const std::vector<std::vector<double>> expected = {
        {0, 0, 0},          {2, 0, 0},         {1.75, 0.0625, 0}, {2, 0, 0},
        {1.75, -0.0625, 0}, {1.75, 0, 0.0625}, {2, 0, 0},         {1.75, 0, -0.0625},
    };
    for (std::size_t i = 0; i < 8; ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(vertices[i].args[k], expected[i][k], 1e-15) << i;
    EXPECT_EQ(gl.CountOf("glBegin"), 3);
}
