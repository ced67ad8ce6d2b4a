#pragma once
#include "engine/render/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "core/ui/panels/BaseUI.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Collider;
class SceneObject;
}  // namespace engine

namespace location {

// The on-screen stick that moves the play camera over the ground, with the device's gyroscope
// turning it. The stick's input arrives through `PressJoystick` / `ReleaseJoystick` (the stick's
// pointer handlers, the host simulator and tests).
class CameraJoystickUI : public core::BaseUI {
public:
    // Keeps the moved camera above the ground collider's top.
    bool clampCameraToGroundPlane = false;
    engine::Ref<engine::Collider> groundCollider;
    engine::Ref<engine::Camera> camera;
    // Metres per second at full deflection.
    float moveSpeed = 1.5f;

    // No-op while the panel's object is active. Otherwise activates the panel and the stick, adds
    // the gyro add-on to the camera and records the ground collider's size and position.
    void Show() override;
    // No-op while inactive. Otherwise removes the gyro add-on, hides the stick, releases its
    // pointer and hides the panel.
    void Hide() override;
    void Cleanup() override;

    // The stick held at `direction` (each axis clamped to [-1, 1]); released by `ReleaseJoystick`.
    void PressJoystick(engine::Vector2 direction);
    void ReleaseJoystick();
    bool IsJoystickHeld() const { return _held; }
    engine::Vector2 JoystickValue() const { return _held ? _value : engine::Vector2{}; }

    engine::Vector3 GroundSize() const { return _groundSize; }
    engine::Vector3 GroundPosition() const { return _groundPosition; }

    void SetJoystick(engine::SceneObject* stick) { _joystick = stick; }
    engine::SceneObject* Joystick() const { return _joystick.Get(); }

    // Moves the camera in its horizontal plane while the stick is held, then clamps it.
    void EachFrame() override;

private:
    void RemoveGyroAddOn();

    engine::Ref<engine::SceneObject> _joystick;
    engine::Vector2 _value;
    bool _held = false;
    engine::Vector3 _groundSize;
    engine::Vector3 _groundPosition;
};

}  // namespace location
