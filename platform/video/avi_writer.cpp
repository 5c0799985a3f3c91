#include "platform/video/avi_writer.h"

#include "platform/core/messages.h"

#include <cstring>
#include <filesystem>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace platform {
namespace {
VideoCodecChooser* g_codecChooser = nullptr;
} // namespace

VideoCodecChooser* SetVideoCodecChooser(VideoCodecChooser* chooser) {
    VideoCodecChooser* previous = g_codecChooser;
    g_codecChooser = chooser;
    return previous;
}

bool ChooseVideoCodec(VideoCodec& codec) {
    return g_codecChooser && g_codecChooser->Choose(codec);
}

} // namespace platform

struct CAviWriter::State {
    std::string target;
    std::string scratch;
    AVFormatContext* format = nullptr;
    AVStream* stream = nullptr;
    // Motion JPEG only: the encoder, its picture and the conversion from the bitmap's rows.
    AVCodecContext* encoder = nullptr;
    AVFrame* picture = nullptr;
    SwsContext* convert = nullptr;
    AVPacket* packet = nullptr;
    int width = 0;
    int height = 0; // rows; the bitmap is bottom-up unless flipped
    bool bottomUp = true;
    int stride = 0;
    DWORD imageSize = 0;
};

namespace {

// The stream's packets go out in the file's order; false when the file refuses one.
bool WritePacket(AVFormatContext* format, AVStream* stream, AVPacket* packet, AVRational from) {
    av_packet_rescale_ts(packet, from, stream->time_base);
    packet->stream_index = stream->index;
    return av_interleaved_write_frame(format, packet) >= 0;
}

// Sends the picture (null: the end of the stream) and writes what the encoder gives back.
bool Encode(CAviWriter::State& s, AVFrame* picture) {
    if (avcodec_send_frame(s.encoder, picture) < 0)
        return false;
    for (;;) {
        const int received = avcodec_receive_packet(s.encoder, s.packet);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return true;
        if (received < 0)
            return false;
        s.packet->flags |= AV_PKT_FLAG_KEY;
        if (!WritePacket(s.format, s.stream, s.packet, s.encoder->time_base))
            return false;
    }
}

} // namespace

CAviWriter::CAviWriter() = default;

CAviWriter::~CAviWriter() {
    CloseIfOpen();
}

void CAviWriter::Release(bool keepScratch) {
    if (!m_pState)
        return;
    State& s = *m_pState;
    av_packet_free(&s.packet);
    sws_freeContext(s.convert);
    av_frame_free(&s.picture);
    avcodec_free_context(&s.encoder);
    if (s.format) {
        if (s.format->pb)
            avio_closep(&s.format->pb);
        avformat_free_context(s.format);
    }
    if (!keepScratch) {
        std::error_code ec;
        std::filesystem::remove(s.scratch, ec);
    }
    m_pState.reset();
}

void CAviWriter::Reset() {
    Release(false);
    m_nFrames = 0;
}

bool CAviWriter::Open(const char* path, const BITMAPINFOHEADER& header) {
    Reset();
    platform::VideoCodec codec = m_Codec;
    m_bCancelled = !platform::ChooseVideoCodec(codec);
    if (m_bCancelled)
        return false;
    m_Codec = codec;
    av_log_set_level(AV_LOG_ERROR);

    m_pState = std::make_unique<State>();
    State& s = *m_pState;
    s.target = path ? path : "";
    s.scratch = s.target + ".part";
    s.width = header.biWidth;
    s.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    s.bottomUp = header.biHeight > 0;
    s.stride = static_cast<int>((static_cast<long long>(s.width) * 3 + 3) & ~3ll);
    s.imageSize = static_cast<DWORD>(static_cast<long long>(s.stride) * s.height);
    auto fail = [this](const char* message) {
        Release(false);
        AfxMessageBox(message);
        return false;
    };

    if (avformat_alloc_output_context2(&s.format, nullptr, "avi", s.scratch.c_str()) < 0 || !s.format ||
        avio_open(&s.format->pb, s.scratch.c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("Error saving file");
    s.stream = avformat_new_stream(s.format, nullptr);
    if (!s.stream)
        return fail("Error creating stream");
    s.stream->time_base = AVRational{1, FramesPerSecond};
    s.stream->avg_frame_rate = AVRational{FramesPerSecond, 1};
    s.stream->r_frame_rate = s.stream->avg_frame_rate;

    // Only 24-bit pictures of a size the codecs take are recorded.
    const bool supported = header.biBitCount == 24 && header.biCompression == 0 && s.width > 0 &&
                           s.height > 0 && s.width <= 16384 && s.height <= 16384;
    AVCodecParameters* par = s.stream->codecpar;
    s.packet = av_packet_alloc();
    if (!supported || !s.packet)
        return fail("Error making compressed stream");
    if (codec == platform::VideoCodec::Uncompressed) {
        // The bitmap's rows as they are: bottom-up, padded to 4 bytes, blue-green-red; the header says
        // bottom-up with a positive height.
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->codec_id = AV_CODEC_ID_RAWVIDEO;
        par->codec_tag = 0;
        par->format = AV_PIX_FMT_BGR24;
        par->width = s.width;
        par->height = s.height;
        par->bits_per_coded_sample = 24;
        static const char bottomUp[9] = "BottomUp";
        par->extradata = static_cast<uint8_t*>(av_mallocz(sizeof bottomUp + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!par->extradata)
            return fail("Error making compressed stream");
        std::memcpy(par->extradata, bottomUp, sizeof bottomUp);
        par->extradata_size = sizeof bottomUp;
    } else {
        const AVCodec* mjpeg = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        s.encoder = mjpeg ? avcodec_alloc_context3(mjpeg) : nullptr;
        if (!s.encoder)
            return fail("Error making compressed stream");
        s.encoder->width = s.width;
        s.encoder->height = s.height;
        s.encoder->time_base = AVRational{1, FramesPerSecond};
        s.encoder->framerate = AVRational{FramesPerSecond, 1};
        s.encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
        s.encoder->color_range = AVCOL_RANGE_JPEG;
        s.encoder->flags |= AV_CODEC_FLAG_QSCALE;
        s.encoder->global_quality = FF_QP2LAMBDA * 3;
        if (s.format->oformat->flags & AVFMT_GLOBALHEADER)
            s.encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(s.encoder, mjpeg, nullptr) < 0 ||
            avcodec_parameters_from_context(par, s.encoder) < 0)
            return fail("Error making compressed stream");
        s.picture = av_frame_alloc();
        if (!s.picture)
            return fail("Error making compressed stream");
        s.picture->format = s.encoder->pix_fmt;
        s.picture->width = s.width;
        s.picture->height = s.height;
        s.picture->color_range = AVCOL_RANGE_JPEG;
        s.convert = sws_getContext(s.width, s.height, AV_PIX_FMT_BGR24, s.width, s.height, s.encoder->pix_fmt,
                                   SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (av_frame_get_buffer(s.picture, 0) < 0 || !s.convert)
            return fail("Error making compressed stream");
    }
    if (avformat_write_header(s.format, nullptr) < 0)
        return fail("Error setting compressed stream");
    return true;
}

bool CAviWriter::WriteFrame(const void* pixels, DWORD byteCount) {
    if (!m_pState) {
        AfxMessageBox("Avi not opened");
        return false;
    }
    State& s = *m_pState;
    if (!pixels || byteCount != s.imageSize)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    bool written = false;
    if (!s.encoder) {
        written = av_new_packet(s.packet, static_cast<int>(byteCount)) == 0;
        if (written) {
            std::memcpy(s.packet->data, bytes, byteCount);
            s.packet->pts = s.packet->dts = m_nFrames;
            s.packet->duration = 1;
            s.packet->flags |= AV_PKT_FLAG_KEY;
            written = WritePacket(s.format, s.stream, s.packet, AVRational{1, FramesPerSecond});
        }
        av_packet_unref(s.packet);
    } else {
        // The picture's top row is the bitmap's last row when the bitmap is bottom-up.
        const uint8_t* source[1] = {s.bottomUp ? bytes + static_cast<std::size_t>(s.height - 1) * s.stride
                                               : bytes};
        const int strides[1] = {s.bottomUp ? -s.stride : s.stride};
        written = av_frame_make_writable(s.picture) >= 0 &&
                  sws_scale(s.convert, source, strides, 0, s.height, s.picture->data, s.picture->linesize) ==
                      s.height;
        if (written) {
            s.picture->pts = m_nFrames;
            s.picture->quality = s.encoder->global_quality;
            written = Encode(s, s.picture);
        }
    }
    if (!written) {
        Close();
        return false;
    }
    ++m_nFrames;
    return true;
}

bool CAviWriter::Close() {
    if (!m_pState)
        return false;
    State& s = *m_pState;
    bool complete = !s.encoder || Encode(s, nullptr);
    complete = av_write_trailer(s.format) == 0 && complete;
    complete = avio_closep(&s.format->pb) == 0 && complete;
    const std::string scratch = s.scratch, target = s.target;
    Release(complete);
    m_nFrames = 0;
    if (!complete)
        return false;
    std::error_code ec;
    std::filesystem::rename(scratch, target, ec);
    if (ec) {
        std::filesystem::remove(scratch, ec);
        return false;
    }
    return true;
}
