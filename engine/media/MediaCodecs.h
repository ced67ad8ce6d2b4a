#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

// The seam between the engine and the media module: the FFmpeg-backed codecs live in a shared
// library of their own (engine/media/codecs), opened when the first video is read or recorded,
// so that a process that never touches video never maps the codec stack. Both sides are built
// together from this header; `kMediaCodecsVersion` turns away a module of another build.
inline constexpr uint32_t kMediaCodecsVersion = 1;
// The entry point the module exports: `const MediaCodecs* GameLayerMediaCodecs()`.
inline constexpr const char* kMediaCodecsEntry = "GameLayerMediaCodecs";

// Video ticks per second of a recording: fine enough for real-time clocks, divisible by the usual
// frame rates, and below the 16-bit limit that MPEG-4 visual puts on its time base.
inline constexpr int kVideoTicksPerSecond = 60000;

// Decoding of one local file's video stream into 8-bit RGBA, bottom row first.
class VideoDecoding {
public:
    virtual ~VideoDecoding() = default;
    // A local path (MP4 family containers only); false with `error` when it cannot be decoded.
    virtual bool Open(const std::string& path, std::string& error) = 0;
    virtual void Close() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The average frame rate, else the nominal one, else 30; never 0.
    virtual float FrameRate() const = 0;
    // Seconds; 0 when the file does not say.
    virtual double Duration() const = 0;
    // Positions the decoder on the key frame at or before `seconds`.
    virtual void Seek(double seconds) = 0;
    // The next decoded frame in presentation order and its time from the stream's start in
    // nanoseconds; false at the end of the stream, with `error` set when decoding failed.
    virtual bool Decode(int64_t& nanos, std::string& error) = 0;
    // Converts the decoded frame into `pixels` (width x height x 4 bytes).
    virtual bool Convert(std::vector<uint8_t>& pixels, std::string& error) = 0;
};

struct EncodingSettings {
    std::string path;
    int width = 0, height = 0, frameRate = 30;
    int sampleRate = 0, channels = 0;  // 0 and 0: no sound
    int videoBitRate = 0;
    int keyFrameInterval = 1;
    bool preferH264 = true;  // libx264 when available, else MPEG-4 visual
};

// An MP4 file being encoded: video frames (RGBA, bottom row first, pts in video ticks) and
// interleaved float samples (pts the sample position). After the first failure every call does
// nothing and `Failure` tells what went wrong.
class VideoEncoding {
public:
    virtual ~VideoEncoding() = default;
    // Makes the encoders and opens the file.
    virtual bool Open(const EncodingSettings& settings) = 0;
    virtual std::string CodecName() const = 0;
    virtual void EncodeVideo(const uint8_t* pixels, int64_t pts) = 0;
    virtual void EncodeAudio(const float* samples, size_t count, int64_t position) = 0;
    // Flushes the encoders and writes the file's index.
    virtual bool Finish() = 0;
    // Frees the encoders and closes the file.
    virtual void Release() = 0;
    virtual const std::string& Failure() const = 0;
};

struct MediaCodecs {
    uint32_t version = kMediaCodecsVersion;
    std::unique_ptr<VideoDecoding> (*makeDecoder)() = nullptr;
    std::unique_ptr<VideoEncoding> (*makeEncoder)() = nullptr;
};

}  // namespace engine::detail
