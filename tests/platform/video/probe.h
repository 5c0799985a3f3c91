// Reading videos back as a player does: ffprobe's view of a file's first video stream.
#pragma once

#include "platform/video/avi_writer.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace video_test {

// What the command writes on its standard output.
inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        std::size_t n;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

// "key=value" lines of the first video stream: codec, size, rate and the frames decoded.
inline std::string Probe(const std::filesystem::path& file) {
    return CommandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                         "stream=codec_name,width,height,r_frame_rate,nb_read_frames -of default=nw=1 '" +
                         file.string() + "'");
}

// The compression choice answered with the codec of the test's choosing, full frames unless told.
struct AnsweredVideoCodec : platform::VideoCodecChooser {
    bool Choose(platform::VideoCodec& codec) override {
        codec = answer;
        return true;
    }
    platform::VideoCodec answer = platform::VideoCodec::Uncompressed;
};

} // namespace video_test
