#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/BlockUntilComplete.h"
#include "engine/media/MP4FrameReader.h"
#include "engine/media/MP4Recorder.h"

namespace engine::test {

constexpr int kW = 64, kH = 36;

inline std::vector<uint8_t> Solid(uint8_t r, uint8_t g, uint8_t b, int w = kW, int h = kH) {
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    }
    return px;
}

inline int64_t FrameNanos(int index, int fps = 30) {
    return int64_t(index) * 1000000000LL / fps;
}

// Waits for the encoder's own thread to finish the file; empty when it failed.
inline std::string Finish(MP4Recorder& recorder) {
    auto task = recorder.FinishWriting();
    BlockUntilComplete(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
    return task.Result();
}

// Writes a clip of `frames` solid frames, frame i of red i * 8 (wrapping), to `path` (its folder
// must exist). True when the file is there. Needs a current engine.
inline bool WriteTestClip(const std::filesystem::path& path, int frames = 30, int fps = 30, int w = kW,
                          int h = kH) {
    MP4Recorder rec(w, h, fps, 0, 0, 2000000, 3);
    for (int i = 0; i < frames; ++i) rec.CommitFrame(Solid(uint8_t(i * 8), 0, 0, w, h), FrameNanos(i, fps));
    const std::string written = Finish(rec);
    if (written.empty()) return false;
    std::error_code ec;
    std::filesystem::rename(written, path, ec);
    return !ec;
}

inline std::vector<int64_t> ReadTimes(MP4FrameReader& reader, double start = 0, double duration = -1,
                                      int skip = 0) {
    std::vector<int64_t> out;
    for (const auto& f : reader.ReadFrames(start, duration, skip)) out.push_back(f.timestamp);
    return out;
}

inline int CountLogged(Engine& e, LogType type) {
    int n = 0;
    for (auto& [t, msg] : e.Log().Recent()) n += t == type;
    return n;
}

}  // namespace engine::test
