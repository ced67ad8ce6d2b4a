#pragma once
#include <cstdint>
#include <memory>

#include "video/frames/Frame.h"
#include "video/frames/IFrameReader.h"

namespace video {

// Lazy sequences over a video reader that play a stretch backwards, several times in a row, or
// forwards then backwards, with timestamps rewritten to keep increasing across the joins, so the
// result can be fed to a recorder or a player as one clip. Every read uses frame skip 0. The
// sequences keep the reader; enumerate one at a time (a reader has one position). A reader that
// fails to read yields no frames (its error is logged by the reader).
class FrameReaderExtensions {
public:
    // The stretch's pictures in reverse order, stamped with the stretch's timestamps in forward
    // order. Each enumeration reads and copies the whole stretch first.
    static FrameSequence ReverseRead(std::shared_ptr<IFrameReader> reader, float startTime, float duration);
    // The stretch `loops` times (none for loops <= 0); pass k + 1 starts one frame interval after
    // the last frame of pass k. Buffers are the reader's, not copies.
    static FrameSequence LoopRead(std::shared_ptr<IFrameReader> reader, int64_t loops, float startTime,
                                  float duration);
    // The stretch forwards (the reader's buffers), then backwards (copies), the backward half
    // stamped from one frame interval after the last forward frame. An empty stretch yields nothing.
    static FrameSequence BoomerangRead(std::shared_ptr<IFrameReader> reader, float startTime, float duration);

    // 10^9 / frame rate in double precision, truncated; 0 for a frame rate that is not positive
    // (logged).
    static int64_t TimeStep(const IFrameReader& reader);
};

}  // namespace video
