// CAviWriter: records 24-bit device-independent bitmaps, one a frame at 25 frames a second, into a
// standard AVI file (FFmpeg's libraries), uncompressed or as Motion JPEG, as the user chooses when
// the file is opened. The recording goes to a scratch file beside the target, which replaces the
// target only when the recording is closed complete, so a failed or abandoned recording never costs
// an older video of that name. Files past the plain AVI size limit take the extended (OpenDML) form.
#pragma once

#include "platform/core/bitmap_info.h"

#include <memory>
#include <string>

namespace platform {

// The compression of a new video: the frames as they are, or each frame a JPEG picture.
enum class VideoCodec { Uncompressed = 0, MotionJpeg = 1 };

// Asks the user for the compression of a video; false when cancelled.
class VideoCodecChooser {
public:
    virtual ~VideoCodecChooser() = default;
    virtual bool Choose(VideoCodec& codec) = 0;
};

// Installs the chooser used from now on (null: none); returns the one it replaces.
VideoCodecChooser* SetVideoCodecChooser(VideoCodecChooser* chooser);

class ScopedVideoCodecChooser {
public:
    explicit ScopedVideoCodecChooser(VideoCodecChooser& chooser)
        : m_previous(SetVideoCodecChooser(&chooser)) {}
    ~ScopedVideoCodecChooser() { SetVideoCodecChooser(m_previous); }
    ScopedVideoCodecChooser(const ScopedVideoCodecChooser&) = delete;
    ScopedVideoCodecChooser& operator=(const ScopedVideoCodecChooser&) = delete;

private:
    VideoCodecChooser* m_previous;
};

// Asks the installed chooser, starting from the given codec; false when cancelled or none is installed.
bool ChooseVideoCodec(VideoCodec& codec);

} // namespace platform

class CAviWriter {
public:
    static constexpr int FramesPerSecond = 25;

    CAviWriter();
    // An open recording is closed (and completed).
    ~CAviWriter();
    CAviWriter(const CAviWriter&) = delete;
    CAviWriter& operator=(const CAviWriter&) = delete;

    // Forgets any recording: an open one is abandoned and its scratch file removed; counter 0.
    void Reset();
    // Asks for the compression, then starts a recording of frames of the header's format (24 bits a
    // pixel, rows padded to 4 bytes, bottom-up for a positive height). False without a message when
    // the compression choice is cancelled (WasCancelled then says so); false after a message when
    // the file cannot be created ("Error
    // saving file"), the stream cannot be made ("Error creating stream", "Error making compressed
    // stream") or the format is refused ("Error setting compressed stream").
    bool Open(const char* path, const BITMAPINFOHEADER& header);
    // Writes one frame, a key frame, at the frame counter's position: byteCount must be the header's
    // image size. False when the writer is not open ("Avi not opened"), the frame is of another size
    // or the write fails; a failed write closes the writer, keeping the frames written before when
    // the file can still be completed (no message: the caller reports it).
    bool WriteFrame(const void* pixels, DWORD byteCount);
    // Completes the file and puts it in place of the target; false (nothing replaced) when it could
    // not be completed. A writer that is not open returns false.
    bool Close();
    void CloseIfOpen() {
        if (IsOpen())
            Close();
    }

    bool IsOpen() const { return m_pState != nullptr; }
    int GetFrameCount() const { return m_nFrames; }
    platform::VideoCodec GetCodec() const { return m_Codec; }
    // The last Open ended because the user cancelled the compression choice.
    bool WasCancelled() const { return m_bCancelled; }

    // The libraries' objects of one recording.
    struct State;

private:
    // Releases the libraries' objects; the scratch file is removed unless kept.
    void Release(bool keepScratch);

    std::unique_ptr<State> m_pState;
    int m_nFrames = 0;
    platform::VideoCodec m_Codec = platform::VideoCodec::Uncompressed;
    bool m_bCancelled = false;
};
