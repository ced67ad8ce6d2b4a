/*
 * Keeps committed frames in memory, each with its own copy of the pixels, in place of writing a
 * file. Both CommitFrame overloads end in the byte version, which checks the size and then applies
 * the frame skip. The list sits behind a shared pointer, so it can outlive a Dispose.
 */
#include "video/frames/FrameRecorder.h"

#include "engine/core/Log.h"

namespace video {

namespace {
// A static gives the indexing operator something lasting to refer to when the index is out of
// range.
const Frame& NoFrame() {
    static const Frame none;
    return none;
}
}  // namespace

FrameRecorder::FrameRecorder(int width, int height, int frameSkip)
    : _frameSize(width, height), _frameSkip(frameSkip < 0 ? 0 : frameSkip) {}

const Frame& FrameRecorder::operator[](int index) const {
    if (index < 0 || index >= Count()) {
        engine::Debug::LogError("FrameRecorder: index " + std::to_string(index) + " is out of range (0.." +
                                std::to_string(Count() - 1) + ")");
        return NoFrame();
    }
    // Refers into the list itself, so a later commit that makes the list grow can invalidate it.
    return (*_frames)[static_cast<size_t>(index)];
}

void FrameRecorder::CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) {
    const size_t expected = size_t(_frameSize.x > 0 ? _frameSize.x : 0) * size_t(_frameSize.y > 0 ? _frameSize.y : 0) * 4;
    if (pixels.size() != expected) {
        engine::Debug::LogError("FrameRecorder: a frame of " + std::to_string(pixels.size()) + " bytes was committed, " +
                                std::to_string(expected) + " expected; it is not kept");
        return;
    }
    // Only frames of the right size are counted. With a skip of 2, commits 0, 3 and 6 are kept.
    const int c = _commits++;
    if (c % (_frameSkip + 1) != 0) return;
    _frames->push_back({std::make_shared<const std::vector<uint8_t>>(pixels.begin(), pixels.end()), timestamp});
}

void FrameRecorder::CommitFrame(std::span<const engine::Color32> pixels, int64_t timestamp) {
    static_assert(sizeof(engine::Color32) == 4);
    CommitFrame(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(pixels.data()), pixels.size() * 4), timestamp);
}

void FrameRecorder::CommitSamples(std::span<const float>, int64_t) {}

// Already complete, with an empty string because no file is written.
engine::Task<std::string> FrameRecorder::FinishWriting() { return engine::Task<std::string>::FromResult(std::string()); }

void FrameRecorder::Dispose() {
    // A fresh list: sequences and copies made before keep the frames they already hold.
    _frames = std::make_shared<std::vector<Frame>>();
}

}  // namespace video
