// The AVI writer read back as any player reads it: ffprobe gives the codec, frame size, rate and
// frame count, ffmpeg decodes the first frame the right way up; a cancelled choice, an unwritable
// path and an abandoned recording leave an older file of the name as it was.
#include "platform/video/avi_writer.h"

#include "platform/core/messages.h"
#include "probe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using platform::VideoCodec;

namespace {

struct Scratch {
    Scratch() : dir(fs::temp_directory_path() / ("avi_writer_test_" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

struct RecordingSink : platform::MessageSink {
    int Show(const CString& text, const CString&, UINT) override {
        texts.emplace_back(text.GetString());
        return IDOK;
    }
    std::vector<std::string> texts;
};

struct Chooser : platform::VideoCodecChooser {
    bool Choose(VideoCodec& c) override {
        ++asked;
        c = codec;
        return answer;
    }
    VideoCodec codec = VideoCodec::Uncompressed;
    bool answer = true;
    int asked = 0;
};

// A bottom-up 24-bit picture: the lower half blue, the upper half red, and a green column that
// moves with the frame number, so every frame differs.
struct Picture {
    Picture(int w, int h) : width(w), height(h), stride((w * 3 + 3) & ~3), pixels(std::size_t(stride) * h) {
        header.biWidth = w;
        header.biHeight = h;
        header.biBitCount = 24;
        header.biSizeImage = static_cast<DWORD>(pixels.size());
    }
    void Paint(int frame) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = &pixels[std::size_t(y) * stride + 3u * x];
                const bool upper = y >= height / 2;
                const bool column = x / 8 == frame % (width / 8);
                p[0] = column ? 0 : upper ? 0 : 255; // blue
                p[1] = column ? 255 : 0;             // green
                p[2] = column ? 0 : upper ? 255 : 0; // red
            }
    }
    int width, height, stride;
    std::vector<BYTE> pixels;
    BITMAPINFOHEADER header;
};

// The first frame decoded as rows of red, green, blue bytes, top row first.
std::string FirstFrameRgb(const fs::path& file) {
    return video_test::CommandOutput("ffmpeg -v error -i '" + file.string() +
                                     "' -frames:v 1 -f rawvideo -pix_fmt rgb24 -");
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(AviWriter, FramesReadBackWithTheirCodecSizeRateAndOrientation) {
    const struct {
        VideoCodec codec;
        const char* name;
        int width, height;
        int tolerance; // of a decoded colour byte
    } cases[] = {
        {VideoCodec::Uncompressed, "rawvideo", 160, 120, 0},
        {VideoCodec::MotionJpeg, "mjpeg", 160, 120, 12},
        // An odd number of rows, and a width whose rows carry filler bytes.
        {VideoCodec::MotionJpeg, "mjpeg", 84, 61, 12},
        {VideoCodec::Uncompressed, "rawvideo", 82, 61, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        Scratch scratch;
        RecordingSink sink;
        platform::ScopedMessageSink scopedSink(sink);
        Chooser chooser;
        chooser.codec = c.codec;
        platform::ScopedVideoCodecChooser scopedChooser(chooser);
        const fs::path file = scratch.dir / "steps.avi";
        Picture picture(c.width, c.height);
        CAviWriter writer;
        ASSERT_TRUE(writer.Open(file.c_str(), picture.header));
        EXPECT_EQ(chooser.asked, 1);
        for (int frame = 0; frame < 7; ++frame) {
            picture.Paint(frame);
            ASSERT_TRUE(writer.WriteFrame(picture.pixels.data(), picture.header.biSizeImage));
        }
        EXPECT_EQ(writer.GetFrameCount(), 7);
        // The target appears only when the recording is complete.
        EXPECT_FALSE(fs::exists(file));
        ASSERT_TRUE(writer.Close());
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_TRUE(sink.texts.empty());
        EXPECT_FALSE(fs::exists(file.string() + ".part"));

        const std::string probe = video_test::Probe(file);
        EXPECT_NE(probe.find(std::string("codec_name=") + c.name), std::string::npos) << probe;
        EXPECT_NE(probe.find("width=" + std::to_string(c.width)), std::string::npos) << probe;
        EXPECT_NE(probe.find("height=" + std::to_string(c.height)), std::string::npos) << probe;
        EXPECT_NE(probe.find("r_frame_rate=25/1"), std::string::npos) << probe;
        EXPECT_NE(probe.find("nb_read_frames=7"), std::string::npos) << probe;

        // Top of the picture red, bottom blue, the green column at its place in the first frame.
        const std::string rgb = FirstFrameRgb(file);
        ASSERT_EQ(rgb.size(), std::size_t(c.width) * c.height * 3);
        auto at = [&](int x, int y, int k) {
            return static_cast<unsigned char>(rgb[(std::size_t(y) * c.width + x) * 3 + k]);
        };
        const int x = c.width - 3;
        EXPECT_NEAR(at(x, 1, 0), 255, c.tolerance);
        EXPECT_NEAR(at(x, 1, 2), 0, c.tolerance);
        EXPECT_NEAR(at(x, c.height - 2, 0), 0, c.tolerance);
        EXPECT_NEAR(at(x, c.height - 2, 2), 255, c.tolerance);
        EXPECT_NEAR(at(3, c.height / 4, 1), 255, c.tolerance);
    }
}

// Past the plain AVI limit of 1 GB the file continues in extended (OpenDML) chunks with their index,
// and every frame stays readable.
TEST(AviWriter, ALongRecordingTakesTheExtendedForm) {
    Scratch scratch;
    Chooser chooser;
    platform::ScopedVideoCodecChooser scopedChooser(chooser);
    const fs::path file = scratch.dir / "long.avi";
    Picture picture(1024, 1024);
    picture.Paint(0);
    CAviWriter writer;
    ASSERT_TRUE(writer.Open(file.c_str(), picture.header));
    const int frames = 1100 / 3; // 3 MB a frame
    for (int frame = 0; frame < frames; ++frame)
        ASSERT_TRUE(writer.WriteFrame(picture.pixels.data(), picture.header.biSizeImage)) << frame;
    ASSERT_TRUE(writer.Close());
    EXPECT_GT(fs::file_size(file), 1ull << 30);
    const std::string probe = video_test::CommandOutput(
        "ffprobe -v error -count_packets -select_streams v:0 -show_entries stream=nb_read_packets "
        "-of default=nw=1 '" +
        file.string() + "'");
    EXPECT_NE(probe.find("nb_read_packets=" + std::to_string(frames)), std::string::npos) << probe;
    // The second RIFF chunk and the extended index, read from the file's chunk headers.
    std::ifstream in(file, std::ios::binary);
    std::string head(8192, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    EXPECT_NE(head.find("indx"), std::string::npos);
    EXPECT_NE(head.find("odml"), std::string::npos);
    in.seekg(static_cast<std::streamoff>(1ull << 30) - (4 << 20));
    std::string middle(12 << 20, '\0');
    in.read(middle.data(), static_cast<std::streamsize>(middle.size()));
    EXPECT_NE(middle.find("AVIX"), std::string::npos);
}

// A folder with an older video of the name, the messages and the compression answered.
class OlderVideo : public ::testing::Test {
protected:
    OlderVideo() { std::ofstream(file) << "an older video"; }
    Scratch scratch;
    const fs::path file = scratch.dir / "older.avi";
    Picture picture{16, 8};
    RecordingSink sink;
    platform::ScopedMessageSink scopedSink{sink};
    Chooser chooser;
    platform::ScopedVideoCodecChooser scopedChooser{chooser};
    CAviWriter writer;
};

TEST_F(OlderVideo, FailuresToOpenKeepItAndSayWhy) {

    // A cancelled compression choice is no error: nothing is said, and the writer tells why it failed.
    chooser.answer = false;
    EXPECT_FALSE(writer.Open(file.c_str(), picture.header));
    EXPECT_TRUE(writer.WasCancelled());
    chooser.answer = true;
    EXPECT_FALSE(writer.Open((scratch.dir / "no such folder" / "x.avi").c_str(), picture.header));
    BITMAPINFOHEADER grey = picture.header;
    grey.biBitCount = 8;
    EXPECT_FALSE(writer.Open(file.c_str(), grey));
    EXPECT_FALSE(writer.WasCancelled());
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Error saving file", "Error making compressed stream"}));
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(ReadAll(file), "an older video");
    EXPECT_FALSE(fs::exists(file.string() + ".part"));

    // Without a chooser the choice counts as cancelled.
    sink.texts.clear();
    platform::VideoCodecChooser* installed = platform::SetVideoCodecChooser(nullptr);
    EXPECT_FALSE(writer.Open(file.c_str(), picture.header));
    platform::SetVideoCodecChooser(installed);
    EXPECT_TRUE(writer.WasCancelled());
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(OlderVideo, FramesAreRefusedWhenClosedOrOfAnotherSizeAndAnAbandonedRecordingLeavesItAsItWas) {
    EXPECT_FALSE(writer.WriteFrame(picture.pixels.data(), picture.header.biSizeImage));
    EXPECT_EQ(sink.texts, (std::vector<std::string>{"Avi not opened"}));
    EXPECT_FALSE(writer.Close());

    ASSERT_TRUE(writer.Open(file.c_str(), picture.header));
    EXPECT_TRUE(writer.WriteFrame(picture.pixels.data(), picture.header.biSizeImage));
    // A frame of another size (a window resized while recording) is not written.
    EXPECT_FALSE(writer.WriteFrame(picture.pixels.data(), picture.header.biSizeImage - 4));
    EXPECT_EQ(sink.texts.size(), 1u);
    EXPECT_TRUE(fs::exists(file.string() + ".part"));
    writer.Reset();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(writer.GetFrameCount(), 0);
    EXPECT_EQ(ReadAll(file), "an older video");
    EXPECT_FALSE(fs::exists(file.string() + ".part"));

    // A writer destroyed while recording completes its file.
    {
        CAviWriter recording;
        ASSERT_TRUE(recording.Open(file.c_str(), picture.header));
        ASSERT_TRUE(recording.WriteFrame(picture.pixels.data(), picture.header.biSizeImage));
    }
    EXPECT_NE(video_test::Probe(file).find("nb_read_frames=1"), std::string::npos);
}
