/*
 * Adds this object's transform to the joystick's pitch targets on enable, either at once or
 * through a waiting routine, and removes it on disable.
 */
#include "location/ui/JoystickAutoPitchTarget.h"

#include "location/ui/JoystickManager.h"

namespace location {

void JoystickAutoPitchTarget::WhenEnabled() {
    if (JoystickManager* joystick = JoystickManager::Instance()) {
        joystick->AddPitchTarget(GetTransform());
        return;
    }
    StartRoutine(RegisterWhenReady());
}

engine::Routine JoystickAutoPitchTarget::RegisterWhenReady() {
    auto ready = [] { return JoystickManager::Instance() != nullptr; };
    co_await engine::WaitUntil(ready);
    // `AddPitchTarget` ignores a transform it already holds, so registering again leaves one
    // entry.
    if (JoystickManager* joystick = JoystickManager::Instance()) joystick->AddPitchTarget(GetTransform());
}

void JoystickAutoPitchTarget::WhenDisabled() {
    if (JoystickManager* joystick = JoystickManager::Instance()) joystick->RemovePitchTarget(GetTransform());
}

}  // namespace location
