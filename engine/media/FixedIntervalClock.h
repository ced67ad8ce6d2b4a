#pragma once
#include <cstdint>

#include "engine/media/IClock.h"

namespace engine {

// A clock of frame intervals: the n-th tick is at n / frameRate seconds. With `autoTick` every
// reading gives the current time and then advances one interval (0, 1/fps, 2/fps, ...), so a
// loop that commits frames gets evenly spaced timestamps whatever the real time. Owned by one
// thread at a time.
class FixedIntervalClock final : public IClock {
public:
    // A frame rate that is not positive is logged and taken as 30.
    explicit FixedIntervalClock(double frameRate, bool autoTick = true);

    int64_t Timestamp() override;
    // One interval in nanoseconds (rounded).
    int64_t Interval() const;
    double FrameRate() const { return _frameRate; }
    bool AutoTick() const { return _autoTick; }
    // Advances one interval.
    void Tick() { ++_ticks; }
    long long Ticks() const { return _ticks; }

private:
    double _frameRate;
    bool _autoTick;
    long long _ticks = 0;
};

}  // namespace engine
