/*
 * Fixes the end time at construction, so the duration counts from there and not from the first
 * poll. Either condition failing ends the wait.
 */
#include "core/WaitForSecondsOrInput.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace core {

WaitForSecondsOrInput::WaitForSecondsOrInput(float duration, engine::KeyCode key)
    : escapeKey(key), _elapsedTime(static_cast<float>(engine::Time::GameTime()) + duration) {}

bool WaitForSecondsOrInput::KeepWaiting() {
    return static_cast<float>(engine::Time::GameTime()) < _elapsedTime &&
           !engine::Input::GetKeyDown(escapeKey);
}

}  // namespace core
