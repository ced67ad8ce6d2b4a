#pragma once
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/OnScreenStick.h"
#include "host/bridge/legacy/IJoystickManager.h"
#include "tutorials/TutorialElement.h"

namespace engine {
class Transform;
}

namespace location {

class ARController;
class GyroCamAddon;

// The camera stick of the older map game: walks the camera at 1.5 units per second and turns it at
// up to 90 degrees per second, optionally kept over the ground plane, with the device's rotation
// turning it too while shown.
class JoystickManager : public core::Singleton<JoystickManager>, public host::IJoystickManager {
public:
    static constexpr float MOVE_SPEED = 1.5f;
    static constexpr float ROT_SPEED = 90.0f;
    static constexpr float DEAD_ZONE = 0.35f;

    bool _enableJoystickOnEditor = false;
    std::vector<engine::Ref<tutorials::TutorialElement>> TutorialElements;

    void SetJoystick(engine::OnScreenStick* stick) { _joystick = stick; }
    engine::OnScreenStick* Joystick() const { return _joystick.Get(); }
    void SetCamera(engine::Camera* camera);
    // Needs the camera and an object tagged "GroundPlane" with a collider; otherwise logged and
    // stays hidden.
    void Show();
    void Hide() override;
    void SetClampCameraToGroundPlane(bool state) { _clampCameraToGroundPlane = state; }
    void ResetRotation();
    void AddPitchTarget(engine::Transform* target);
    void RemovePitchTarget(engine::Transform* target);

    bool IsActive() const { return _isActive; }
    GyroCamAddon* Gyro() const { return _gyro.Get(); }
    const std::vector<engine::Ref<engine::Transform>>& PitchTargets() const { return _pitchTargets; }

protected:
    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Ref<engine::OnScreenStick> _joystick;
    engine::Ref<ARController> _arController;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<GyroCamAddon> _gyro;
    engine::Vector3 _moveDirection;
    engine::Vector3 _movePosition;
    engine::Vector3 _groundPlaneSize;
    engine::Vector3 _groundPlanePosition;
    bool _clampCameraToGroundPlane = false;
    bool _isActive = false;
    bool _isInsideDeadZoneX = true;
    bool _isInsideDeadZoneY = true;
    engine::Vector3 _rotX;
    engine::Ref<engine::Collider> _groundPlaneCollider;
    std::vector<engine::Ref<engine::Transform>> _pitchTargets;
    engine::Ref<engine::Transform> lockedTarget;
    double lastTimeOutOfDeadZone = 0;
};

}  // namespace location
