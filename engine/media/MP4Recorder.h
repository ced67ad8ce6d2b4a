#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/media/IMediaRecorder.h"

namespace engine {

namespace detail {
struct EncoderCore;
}

// Which video codec the MP4 encoder uses. Automatic: H.264 through libx264 when it is available,
// else the built-in MPEG-4 visual encoder. Never a hardware encoder.
enum class MP4VideoCodec { Automatic, Mpeg4 };

// Encodes committed frames (and optionally sound) into an MP4 file in the persistent-data folder.
// Encoding runs on a thread of its own behind a small bounded queue: a commit copies the buffer
// and returns, or waits while the queue is full. The file gets a temporary name
// ("recording_<16 hex digits>.mp4", lower case) that no fixed result name can equal; whoever
// keeps the recording renames it.
//
// Timestamps: the first committed timestamp (of either stream) is the file's time 0. A timestamp
// not after the previous one of its stream is dropped with a warning. Audio is laid out
// contiguously from its first batch's timestamp.
//
// The encoder itself is made on the recorder's thread (the media module is loaded there the first
// time), so making a recorder costs its caller next to nothing; `IsValid`, `Path` and `CodecName`
// wait until the encoder exists or could not be made. A failure to create the encoder is
// logged; such an encoder ignores commits and its finish task faults. Dropping the last handle
// before finishing still finishes the file (nobody waits).
// Create it on the main thread (its thread is registered with the engine, whose teardown stops
// and joins it); after that one owner at a time may commit from any thread.
class MP4Recorder final : public IMediaRecorder {
public:
    static constexpr std::string_view TemporaryFilePrefix = "recording_";

    // `sampleRate` and `channelCount` 0 and 0: no sound. `keyFrameInterval` is the GOP length in
    // frames. Width and height must be even.
    MP4Recorder(int width, int height, int frameRate, int sampleRate, int channelCount, int videoBitRate,
                int keyFrameInterval, MP4VideoCodec codec = MP4VideoCodec::Automatic);
    ~MP4Recorder() override;
    MP4Recorder(const MP4Recorder&) = delete;
    MP4Recorder& operator=(const MP4Recorder&) = delete;

    // Waits until the encoder was made or failed.
    bool IsValid() const;
    Vector2Int FrameSize() const override;
    // `pixels` must hold exactly width x height x 4 bytes; anything else is an error and commits
    // nothing.
    void CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) override;
    void CommitSamples(std::span<const float> samples, int64_t timestamp) override;
    // Completes on the encoder's thread (continuations run on the main thread) with the file's
    // full path. Later calls return the same task.
    Task<std::string> FinishWriting() override;

    // The file being written; empty for an encoder that could not be created.
    std::string Path() const;
    // "libx264" or "mpeg4"; empty for an encoder that could not be created.
    std::string CodecName() const;

private:
    std::shared_ptr<detail::EncoderCore> _core;
};

}  // namespace engine
