#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2Int.h"
#include "engine/media/IMediaRecorder.h"
#include "video/frames/Frame.h"

namespace video {

// A media recorder that keeps a short clip in memory instead of encoding it: every kept frame's
// pixels (a copy) with its timestamp, keeping one frame in every frameSkip + 1 committed (the
// first is always kept). Sound is not kept; there is no file. Main thread.
class FrameRecorder final : public engine::IMediaRecorder {
public:
    using Frame = video::Frame;

    // A negative frame skip counts as 0.
    FrameRecorder(int width, int height, int frameSkip);

    engine::Vector2Int FrameSize() const override { return _frameSize; }
    int FrameSkip() const { return _frameSkip; }
    // Frames kept.
    int Count() const { return static_cast<int>(_frames->size()); }
    // An index outside 0..Count()-1 is logged as an error and gives an empty frame.
    const Frame& operator[](int index) const;
    // The kept frames in commit order (live: later commits append to it).
    std::shared_ptr<const std::vector<Frame>> Frames() const { return _frames; }
    // The kept frames as a sequence, read live.
    FrameSequence Sequence() const { return FrameSequence::Of(_frames); }

    // Keeps or drops the frame. A buffer that is not exactly width x height x 4 bytes is an error:
    // logged, neither kept nor counted.
    void CommitFrame(std::span<const uint8_t> pixels, int64_t timestamp) override;
    void CommitFrame(std::span<const engine::Color32> pixels, int64_t timestamp);
    // Audio is not kept.
    void CommitSamples(std::span<const float> samples, int64_t timestamp) override;
    // Already complete, with no path.
    engine::Task<std::string> FinishWriting() override;
    // Forgets the kept frames; the recorder can be committed to again.
    void Dispose();

    std::vector<Frame>::const_iterator begin() const { return _frames->begin(); }
    std::vector<Frame>::const_iterator end() const { return _frames->end(); }

private:
    engine::Vector2Int _frameSize;
    std::shared_ptr<std::vector<Frame>> _frames = std::make_shared<std::vector<Frame>>();
    int _frameSkip;
    int _commits = 0;
};

}  // namespace video
