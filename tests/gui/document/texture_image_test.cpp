// The image buffer's layout and header, and the BMP file written from it, checked byte by byte.
#include "gui/document/texture_image.h"

#include "../model/archive_util.h"
#include "../model/doc_test_util.h"
#include "fixtures/solver/scratch_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/resource.h>

namespace {

using model_test::Bytes;
using model_test::Image;
using vykf::testing_support::ScratchDir;

// The 40-byte info header of a 24-bit bottom-up image.
Image InfoHeader(int width, int height, unsigned imageSize) {
    Image h;
    h.u32(40).i32(width).i32(height).u16(1).u16(24).u32(0).u32(imageSize).i32(0).i32(0).u32(0).u32(0);
    return h;
}

TEST(TextureImage, AllocPadsRowsToFourBytesAndFillsTheHeader) {
    const struct {
        unsigned width;
        int height;
        int stride;
    } cases[] = {{1, 1, 4}, {3, 2, 12}, {5, 3, 16}, {803, 10, 2412}, {4, 1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        CTextureImage image;
        ASSERT_EQ(image.Alloc(c.width, c.height, 24), 1);
        EXPECT_EQ(image.m_nStride, c.stride);
        BYTE header[40];
        image.m_Header.ToBytes(header);
        EXPECT_EQ(
            Bytes(header, header + 40),
            InfoHeader(static_cast<int>(c.width), c.height, static_cast<unsigned>(c.stride * c.height)).b);
    }
    // A second allocation replaces buffer and header.
    CTextureImage image;
    ASSERT_EQ(image.Alloc(803, 10, 24), 1);
    EXPECT_EQ(image.m_Header.biSizeImage, 24120u);
    ASSERT_EQ(image.Alloc(2, 3, 24), 1);
    EXPECT_EQ(image.m_nWidth, 2u);
    EXPECT_EQ(image.m_Header.biHeight, 3);
    EXPECT_EQ(image.m_Header.biSizeImage, 24u);
}

TEST(TextureImage, UnobtainableBufferIsReportedAndLeavesTheImageEmpty) {
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CTextureImage image;
    ASSERT_EQ(image.Alloc(4, 4, 24), 1);
    EXPECT_EQ(image.Alloc(0x7FFFFFFFu, 0x7FFFFFFF, 24), 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "CTextureImage::Alloc : Insufisant memory");
    EXPECT_EQ(image.m_pPixels, nullptr);
    EXPECT_EQ(image.m_nWidth, 0u);
    EXPECT_EQ(image.m_nHeight, 0);
    EXPECT_EQ(image.m_nBitsPerPixel, 0u);
}

TEST(TextureImage, BitmapFileOfAnOddWidthIsHeadersThenThePaddedRowsBottomFirst) {
    ScratchDir scratch("tesk_bmp");
    CTextureImage image;
    ASSERT_EQ(image.Alloc(3, 2, 24), 1);
    // Row 0 is the bottom row; every byte distinct, padding included.
    for (int i = 0; i < image.m_nStride * 2; ++i)
        image.GetPixels()[i] = static_cast<BYTE>(i + 1);
    image.PixelAt(2, 1)[2] = 0xEE; // red of the top row's last pixel
    ASSERT_EQ(image.WriteBitmap("odd.bmp"), 1);

    Image expected;
    expected.u8('B').u8('M').u32(24 + 54).u16(0).u16(0).u32(54).bytes(InfoHeader(3, 2, 24).b);
    expected.bytes(Bytes(image.GetPixels(), image.GetPixels() + 24));
    const Bytes file = doc_test::ReadFile("odd.bmp");
    EXPECT_EQ(file, expected.b);
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(file[54 + 12 + 8], 0xEE); // second row, third pixel, third byte

    CTextureImage one;
    ASSERT_EQ(one.Alloc(1, 1, 24), 1);
    ASSERT_EQ(one.WriteBitmap("one.bmp"), 1);
    const Bytes small = doc_test::ReadFile("one.bmp");
    ASSERT_EQ(small.size(), 58u);
    EXPECT_EQ(small[2], 58);
}

TEST(TextureImage, NothingIsWrittenForAnEmptyOrNon24BitImageOrAnUnopenablePath) {
    ScratchDir scratch("tesk_bmp");
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CTextureImage empty;
    EXPECT_EQ(empty.WriteBitmap("empty.bmp"), 0);
    CTextureImage grey;
    ASSERT_EQ(grey.Alloc(4, 4, 8), 1);
    EXPECT_EQ(grey.WriteBitmap("grey.bmp"), 0);
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_FALSE(std::filesystem::exists("empty.bmp"));
    EXPECT_FALSE(std::filesystem::exists("grey.bmp"));

    CTextureImage image;
    ASSERT_EQ(image.Alloc(2, 2, 24), 1);
    EXPECT_EQ(image.WriteBitmap("no_such_dir/x.bmp"), 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Unable to open file for writing");
}

// A write that fails part way (here the file-size limit, as a full disk would) leaves the older
// picture of that name whole and no scratch file beside it.
TEST(TextureImage, AFailedWriteKeepsTheOlderFile) {
    ScratchDir scratch("tesk_bmp");
    doc_test::RecordingSink sink;
    platform::ScopedMessageSink scoped(sink);
    CTextureImage small;
    ASSERT_EQ(small.Alloc(1, 1, 24), 1);
    ASSERT_EQ(small.WriteBitmap("Image.BMP"), 1);
    const Bytes older = doc_test::ReadFile("Image.BMP");

    CTextureImage large;
    ASSERT_EQ(large.Alloc(64, 64, 24), 1);
    std::memset(large.GetPixels(), 0x5A, large.m_Header.biSizeImage);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int written = large.WriteBitmap("Image.BMP");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(written, 0);
    ASSERT_EQ(sink.messages.size(), 1u);
    EXPECT_EQ(sink.messages[0].text, "Error during writing image");
    EXPECT_EQ(doc_test::ReadFile("Image.BMP"), older);
    EXPECT_FALSE(std::filesystem::exists("Image.BMP.part"));
    // Without the limit the new picture replaces the older one.
    ASSERT_EQ(large.WriteBitmap("Image.BMP"), 1);
    EXPECT_EQ(std::filesystem::file_size("Image.BMP"), 54u + large.m_Header.biSizeImage);
}

TEST(TextureImage, ClipboardBlockIsTheHeaderThenThePixels) {
    CTextureImage image;
    ASSERT_EQ(image.Alloc(5, 2, 24), 1);
    for (int i = 0; i < 32; ++i)
        image.GetPixels()[i] = static_cast<BYTE>(200 - i);
    const auto block = image.MakeClipboardDib();
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(
        *block,
        Image().bytes(InfoHeader(5, 2, 32).b).bytes(Bytes(image.GetPixels(), image.GetPixels() + 32)).b);
}

} // namespace
