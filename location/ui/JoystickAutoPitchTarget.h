#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace location {

// Registers its transform with the joystick while enabled (waiting a frame at a time for the
// joystick to exist).
class JoystickAutoPitchTarget : public engine::Component {
protected:
    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    engine::Routine RegisterWhenReady();
};

}  // namespace location
