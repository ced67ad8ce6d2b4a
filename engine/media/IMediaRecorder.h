#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Task.h"
#include "engine/math/Vector2Int.h"

namespace engine {

// What recorder inputs feed: the MP4 encoder and in-memory frame recorders alike. Pixel buffers
// are 8-bit RGBA, four bytes per pixel, rows in the engine's bottom-up order; timestamps are
// nanoseconds.
class IMediaRecorder {
public:
    virtual ~IMediaRecorder() = default;

    virtual Vector2Int FrameSize() const = 0;
    virtual void CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) = 0;
    // Interleaved samples, channel count as the recorder was made with.
    virtual void CommitSamples(std::span<const float> samples, int64_t timestamp) = 0;
    // The full path of the written file; empty when the recorder writes no file. Faults when
    // writing failed.
    virtual Task<std::string> FinishWriting() = 0;
};

}  // namespace engine
