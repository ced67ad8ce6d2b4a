#pragma once
#include "engine/core/Delegate.h"

namespace core {

// An action scheduled on the update dispatcher; the shared handle is also its cancel handle.
struct TimedAction {
    float time = 0;  // game time in seconds at or after which the action is due
    engine::Handler<void()> action;
};

}  // namespace core
