/*
 * Gives tests small videos with known content: solid RGBA frames, an MP4 clip in which red rises
 * with the frame number, and a recorder that keeps frames in memory rather than encoding them.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/tests/TestEngine.h"
#include "engine/media/BlockUntilComplete.h"
#include "engine/media/IMediaRecorder.h"
#include "engine/media/MP4Recorder.h"

namespace video::test {

// A pixel buffer of one colour.
inline std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    // Widened to size_t before multiplying, so that a large frame does not overflow int.
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return px;
}

// Writes a clip of `frames` solid frames at 30 fps (frame i has red = 8 * i) and returns its path.
inline std::string WriteClip(int frames, int w = 64, int h = 36) {
    engine::MP4Recorder recorder(w, h, 30, 0, 0, 400000, 3, engine::MP4VideoCodec::Mpeg4);
    // Timestamps are nanoseconds, multiplied before the division so that rounding does not add up:
    // frame 1 is at 33333333, frame 3 at exactly 100000000. Red wraps to 0 at frame 32, as 8 * 32
    // = 256.
    for (int i = 0; i < frames; ++i)
        recorder.CommitFrame(Solid(w, h, uint8_t(8 * i), 40, 200), int64_t(i) * 1000000000LL / 30);
    auto task = recorder.FinishWriting();
    engine::BlockUntilComplete(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
    return task.Result();
}

// Records what it is given.
class RecordingSink final : public engine::IMediaRecorder {
public:
    RecordingSink(int w, int h) : size(w, h) {}
    engine::Vector2Int FrameSize() const override { return size; }
    void CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) override {
        // The span only borrows the caller's pixels, so they are copied to outlast the call.
        frames.emplace_back(pixels.begin(), pixels.end());
        timestamps.push_back(timestamp);
    }
    void CommitSamples(std::span<const float>, int64_t) override {}
    engine::Task<std::string> FinishWriting() override { return engine::Task<std::string>::FromResult(""); }

    engine::Vector2Int size;
    std::vector<std::vector<uint8_t>> frames;
    std::vector<int64_t> timestamps;
};

}  // namespace video::test
