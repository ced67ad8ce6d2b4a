#include "engine/media/FixedIntervalClock.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

FixedIntervalClock::FixedIntervalClock(double frameRate, bool autoTick) : _frameRate(frameRate), _autoTick(autoTick) {
    if (!(frameRate > 0) || !std::isfinite(frameRate)) {
        Debug::LogError("FixedIntervalClock: frame rate " + std::to_string(frameRate) + " is not positive; using 30");
        _frameRate = 30;
    }
}

int64_t FixedIntervalClock::Timestamp() {
    // From the tick count, not by summing rounded intervals, so long recordings do not drift.
    const auto t = static_cast<int64_t>(std::llround(static_cast<double>(_ticks) * 1e9 / _frameRate));
    if (_autoTick) ++_ticks;
    return t;
}

int64_t FixedIntervalClock::Interval() const {
    return static_cast<int64_t>(std::llround(1e9 / _frameRate));
}

}  // namespace engine
