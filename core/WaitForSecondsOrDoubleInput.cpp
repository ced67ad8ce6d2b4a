/*
 * Decides in each poll whether the wait goes on, from an end time fixed at construction and the
 * time of the last key press.
 */
#include "core/WaitForSecondsOrDoubleInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace core {

WaitForSecondsOrDoubleInput::WaitForSecondsOrDoubleInput(float duration, float interval, engine::KeyCode key)
    : escapeKey(key),
      _elapsedTime(static_cast<float>(engine::Time::GameTime()) + duration),
      _interval(interval) {}

bool WaitForSecondsOrDoubleInput::Tap() {
    if (!engine::Input::GetKeyDown(escapeKey)) return false;
    float now = static_cast<float>(engine::Time::GameTime());
    // With an interval of 0.5, a press at 10.0 is recorded and one at 10.3 ends the wait.
    if (now < lastTap + _interval) return true;
    lastTap = now;
    return false;
}

bool WaitForSecondsOrDoubleInput::KeepWaiting() {
    if (Tap()) return false;
    return static_cast<float>(engine::Time::GameTime()) < _elapsedTime;
}

}  // namespace core
