#pragma once
#include <limits>

#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"

namespace core {

// A routine wait that ends at now + duration (game time) or on a second press of the key within
// `interval` seconds of the one before.
class WaitForSecondsOrDoubleInput : public engine::CustomWait {
public:
    WaitForSecondsOrDoubleInput(float duration, float interval, engine::KeyCode key);
    bool KeepWaiting() override;
    // True for a press this frame that comes within the interval of the last; otherwise records
    // a press (if any) and gives false.
    bool Tap();

    engine::KeyCode escapeKey;
    // Game time of the last press; the lowest value at first, so a first press is never a second.
    float lastTap = std::numeric_limits<float>::lowest();

private:
    float _elapsedTime;
    float _interval;
};

}  // namespace core
