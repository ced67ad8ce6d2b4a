#pragma once
#include "engine/core/Routine.h"
#include "engine/input/KeyCode.h"

namespace core {

// A routine wait that ends at now + duration (game time) or in a frame in which the key (or
// pointer button, KeyCode::Mouse0 for a tap) went down. Made new for each wait.
class WaitForSecondsOrInput : public engine::CustomWait {
public:
    WaitForSecondsOrInput(float duration, engine::KeyCode key);
    bool KeepWaiting() override;

    engine::KeyCode escapeKey;

private:
    float _elapsedTime;  // the game time at which the wait ends
};

}  // namespace core
