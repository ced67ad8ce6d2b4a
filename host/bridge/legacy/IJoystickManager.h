#pragma once

namespace host {

// The on-screen joystick as the legacy bridge's clean-ups reach it. It belongs to the location and
// AR subsystem, not built yet; its component will implement this and is found in the loaded
// scenes. Until then there is no joystick to hide.
class IJoystickManager {
public:
    virtual ~IJoystickManager() = default;
    // Switches an active joystick off; nothing when it is not active.
    virtual void Hide() = 0;
};

}  // namespace host
