#pragma once
#include <memory>

#include "video/frames/Frame.h"

namespace engine {
class MP4FrameReader;
}

namespace video {

// What the frame tools need of a video reader: its frame rate and the decoded frames of a
// stretch in presentation order. The reader may hand out one buffer for every frame.
class IFrameReader {
public:
    virtual ~IFrameReader() = default;
    // Frames per second.
    virtual float FrameRate() const = 0;
    // The frames with start <= t < start + duration (seconds; a negative duration reads to the
    // end), keeping one in every frameSkip + 1.
    virtual std::unique_ptr<IFrameEnumerator> Read(double startTime, double duration, int frameSkip) = 0;

    // The engine's MP4 reader behind this interface (shared: the sequences keep it open).
    static std::shared_ptr<IFrameReader> FromMP4(std::shared_ptr<engine::MP4FrameReader> reader);
};

}  // namespace video
