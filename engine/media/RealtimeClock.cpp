/*
 * Turns engine seconds into nanoseconds since a start point and removes pauses by moving that
 * point: started at 10, paused at 12 and resumed at 15, the start becomes 13 and the clock reads 2
 * seconds.
 */
#include "engine/media/RealtimeClock.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

double RealtimeClock::Now() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->RealtimeSinceStartup() : 0.0;
}

RealtimeClock::RealtimeClock() : _start(Now()) {}

int64_t RealtimeClock::Timestamp() {
    const double now = _paused ? _pausedAt : Now();
    const double seconds = now - _start;
    return seconds > 0 ? static_cast<int64_t>(std::llround(seconds * 1e9)) : 0;
}

void RealtimeClock::SetPaused(bool paused) {
    if (paused == _paused) return;
    if (paused) {
        _pausedAt = Now();
    } else {
        // The paused stretch does not count.
        _start += Now() - _pausedAt;
    }
    _paused = paused;
}

}  // namespace engine
