#pragma once
#include "core/ComponentSetup.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/OnScreenStick.h"
#include "tutorials/GameplayTutorialElement.h"

namespace engine {
class Transform;
}

namespace location {

class GyroCamAddon;

// The on-screen stick that walks and turns the play camera when a game runs without AR; while it
// is shown the camera also turns with the device (a gyroscope add-on).
class CameraJoystickUI : public core::ComponentSetup {
public:
    static constexpr float MOVE_SPEED = 1.5f;  // units per second
    static constexpr float ROT_SPEED = 4.0f;   // degrees per frame at full deflection
    static constexpr float DEAD_ZONE = 0.35f;

    // The stick at the lower left, hidden.
    static CameraJoystickUI* Create(engine::Transform* parent);

    void Setup() override;
    void Cleanup() override;
    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void SetCollider(engine::Collider* ground) { _groundCollider = ground; }
    void SetClampCameraToGroundPlane(bool on) { _clampCameraToGroundPlane = on; }
    // Only when hidden. Without a camera: logged, stays hidden.
    void Show();
    // Only when shown: the add-on goes and the stick is released.
    void Hide();
    void ResetRotation();

    bool IsActive() const { return _isActive; }
    engine::Camera* Camera() const { return _camera.Get(); }
    engine::Collider* GroundCollider() const { return _groundCollider.Get(); }
    engine::OnScreenStick* Joystick() const { return _joystick.Get(); }
    void SetJoystick(engine::OnScreenStick* stick) { _joystick = stick; }
    tutorials::GameplayTutorialElement* TutorialElement() const { return _tutorialElement.Get(); }
    void SetTutorialElement(tutorials::GameplayTutorialElement* element) { _tutorialElement = element; }

protected:
    void EachFrame() override;

private:
    engine::Ref<engine::OnScreenStick> _joystick;
    bool _clampCameraToGroundPlane = false;
    engine::Ref<tutorials::GameplayTutorialElement> _tutorialElement;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<GyroCamAddon> _gyro;
    engine::Ref<engine::Collider> _groundCollider;
    engine::Vector3 _moveDirection;
    engine::Vector3 _movePosition;
    engine::Vector3 _groundPlaneSize;
    engine::Vector3 _groundPlanePosition;
    bool _isActive = false;
    bool _isInsideDeadZoneX = true;
    bool _isInsideDeadZoneY = true;
    engine::Vector3 _rotX;
};

}  // namespace location
