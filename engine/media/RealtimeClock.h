#pragma once
#include <cstdint>

#include "engine/media/IClock.h"

namespace engine {

// Nanoseconds of the engine's real-time clock since the clock was made (simulated in tests, so
// recordings are deterministic). Made and read on the main thread.
class RealtimeClock final : public IClock {
public:
    RealtimeClock();
    int64_t Timestamp() override;

    // A paused clock stands still; on resuming it goes on from where it stood.
    bool Paused() const { return _paused; }
    void SetPaused(bool paused);

private:
    static double Now();

    double _start = 0;
    double _pausedAt = 0;
    bool _paused = false;
};

}  // namespace engine
