// The OpenGL facade without a context: the colour-index emulation's texel choice and clear colour,
// the matrices that projection reads back, display lists and glyph lists as they are recorded, and
// the row layout of the image read-back.
#include "platform/gl/recording_gl.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::IndexToTexCoord;
using platform::PaletteSize;
using platform::RecordingGL;

TEST(ColourIndexEmulation, EveryIndexSelectsItsOwnTexel) {
    // Nearest filtering picks texel floor(s x 512): the texel centre of every index is its own, and an
    // interpolated index selects the texel it rounds down to after the half added at the ends.
    for (int i = 0; i < PaletteSize; ++i)
        EXPECT_EQ(static_cast<int>(std::floor(IndexToTexCoord(i) * PaletteSize)), i) << i;
    EXPECT_EQ(static_cast<int>(std::floor(IndexToTexCoord(383.4) * PaletteSize)), 383);
    EXPECT_EQ(static_cast<int>(std::floor(IndexToTexCoord(383.5) * PaletteSize)), 384);
}

TEST(ColourIndexEmulation, APaletteIsOneUploadAndTheClearIndexItsEntry) {
    RecordingGL gl;
    gl.StartColourIndex();
    const int uploads = gl.PaletteUploads();
    platform::Palette palette{};
    palette[6] = {255, 255, 255};
    palette[300] = {51, 102, 204};
    gl.SetPalette(palette);
    EXPECT_EQ(gl.PaletteUploads(), uploads + 1);
    gl.ClearIndex(300);
    EXPECT_EQ(gl.ClearColour(), (std::array<float, 4>{0.2f, 0.4f, 0.8f, 1.0f}));
    // Indices outside the palette clear to its nearest end.
    gl.ClearIndex(-3);
    EXPECT_EQ(gl.ClearColour()[0], 0.0f);
    gl.ClearIndex(PaletteSize + 10);
    EXPECT_EQ(gl.ClearColour(), (std::array<float, 4>{0, 0, 0, 1}));
}

TEST(RecordingGL, ProjectAndUnProjectUseTheMatricesSetUp) {
    RecordingGL gl;
    gl.Viewport(0, 0, 800, 600);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Ortho(-4, 4, -3, 3, -10, 10);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.Translated(1, 0, 0);
    double x, y, z;
    ASSERT_TRUE(gl.Project(0, 0, 0, x, y, z));
    EXPECT_NEAR(x, 500, 1e-9); // one unit right of the centre: 100 pixels a unit
    EXPECT_NEAR(y, 300, 1e-9);
    EXPECT_NEAR(z, 0.5, 1e-12);
    double ox, oy, oz;
    ASSERT_TRUE(gl.UnProject(x, y, z, ox, oy, oz));
    EXPECT_NEAR(ox, 0, 1e-9);
    EXPECT_NEAR(oy, 0, 1e-9);
    // A pushed matrix is restored by the pop.
    gl.PushMatrix();
    gl.Scaled(2, 2, 2);
    gl.PopMatrix();
    ASSERT_TRUE(gl.Project(1, 1, 0, x, y, z));
    EXPECT_NEAR(x, 600, 1e-9);
    EXPECT_NEAR(y, 400, 1e-9);
    // Looking down -Z from (0, 0, 5) in perspective, the axis lands on the viewport's centre.
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Perspective(35, 800.0 / 600.0, 0.1, 500);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.LookAt(0, 0, 5, 0, 0, 0, 0, 1, 0);
    ASSERT_TRUE(gl.Project(0, 0, -7, x, y, z));
    EXPECT_NEAR(x, 400, 1e-9);
    EXPECT_NEAR(y, 300, 1e-9);
}

TEST(RecordingGL, DisplayListsHoldTheirCallsAndLeaveTheStateAlone) {
    RecordingGL gl;
    const unsigned base = gl.GenLists(3);
    gl.NewList(base + 1, GL_COMPILE);
    gl.Translated(5, 0, 0);
    gl.Begin(GL_LINES);
    gl.Vertex3d(0, 0, 0);
    gl.Vertex3d(1, 0, 0);
    gl.End();
    gl.EndList();
    EXPECT_EQ(gl.ModelView()[12], 0.0) << "a compiled translation acts only when replayed";
    EXPECT_EQ(gl.ListCalls(base + 1).size(), 5u);
    // Compiling again replaces the list.
    gl.NewList(base + 1, GL_COMPILE);
    gl.Index(7);
    gl.EndList();
    ASSERT_EQ(gl.ListCalls(base + 1).size(), 1u);
    EXPECT_EQ(gl.ListCalls(base + 1)[0].name, "glIndex");
    EXPECT_EQ(gl.GenLists(2), base + 3);
    EXPECT_EQ(gl.GenLists(0), 0u);
}

TEST(RecordingGL, GlyphListsAreOneBitmapACode) {
    platform::GlyphFont font;
    platform::Glyph& a = font.glyphs['A'];
    a.width = 9;
    a.height = 3;
    a.xOrigin = 1;
    a.yOrigin = 2;
    a.advance = 10;
    a.Set(0, 0);
    a.Set(8, 2);
    EXPECT_TRUE(a.IsSet(8, 2));
    EXPECT_FALSE(a.IsSet(7, 2));
    EXPECT_EQ(a.bits.size(), 6u) << "rows of two bytes";
    RecordingGL gl;
    EXPECT_FALSE(gl.UseFontBitmaps(font, 250, 10, 1000)) << "codes beyond 255";
    ASSERT_TRUE(gl.UseFontBitmaps(font, 0, 256, 1000));
    EXPECT_EQ(gl.CountOf("glBitmap"), 256);
    const auto calls = gl.ListCalls(1000 + 'A');
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{9, 3, 1, 2, 10, 0}));
    // A glyph whose bits do not fill its size draws nothing but still advances.
    font.glyphs['B'].width = 4;
    font.glyphs['B'].height = 4;
    font.glyphs['B'].advance = 5;
    gl.UseFontBitmaps(font, 'B', 1, 1000);
    EXPECT_EQ(gl.ListCalls(1000 + 'B')[0].args, (std::vector<double>{0, 0, 0, 0, 5, 0}));
}

TEST(RecordingGL, ReadPixelsRowsArePaddedToFourBytes) {
    RecordingGL gl;
    const int width = 5, height = 3, stride = 16; // 15 bytes of pixels and one of padding
    std::vector<unsigned char> pixels(stride * height, 0xEE);
    gl.ReadPixelsBGR(0, 0, width, height, pixels.data());
    EXPECT_EQ(pixels[stride + 3 * 4], 4);     // blue: x of the last pixel of row 1
    EXPECT_EQ(pixels[stride + 3 * 4 + 1], 1); // green: the row
    EXPECT_EQ(pixels[stride - 1], 0xEE) << "the padding byte is not written";
}
