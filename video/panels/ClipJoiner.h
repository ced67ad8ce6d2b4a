#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"

namespace engine {
class FixedIntervalClock;
class MP4FrameReader;
class MP4Recorder;
}  // namespace engine

namespace video {

// Copies stretches of MP4 files, one after another, into one encoder on a media worker, stamping
// each frame with the next reading of a fixed-interval clock; then finishes the encoder. The
// worker alone owns readers, encoder and clock until it is done (they are released there).
struct ClipJoiner {
    struct Window {
        std::shared_ptr<engine::MP4FrameReader> reader;
        double startTime = 0;
        double duration = -1;  // negative: to the end
    };
    // Completes with the written file's path; faults when a reader is not open or the encoder
    // fails. Call on the main thread.
    static engine::Task<std::string> Run(std::vector<Window> windows, std::shared_ptr<engine::MP4Recorder> encoder,
                                         std::shared_ptr<engine::FixedIntervalClock> clock);
};

}  // namespace video
