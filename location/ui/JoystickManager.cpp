/*
 * Walks and turns a camera from an on-screen stick, optionally held over the tagged ground plane.
 * `SetCamera` has to come before each `Show`, because `Hide` forgets the camera. `Show` finds the
 * ground and attaches the gyroscope add-on, and the frame step then moves the camera until `Hide`.
 * Pitch targets live in a list of their own that showing and hiding do not touch.
 */
#include "location/ui/JoystickManager.h"

#include <algorithm>

#include "engine/core/FindObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "location/ui/ARController.h"
#include "location/ui/GyroCamAddon.h"
#include "location/ui/JoystickStep.h"

namespace location {

void JoystickManager::WhenStarted() {
    _rotX = engine::Vector3::Zero();
    _arController = engine::FindObjectOfType<ARController>();
    // If `Show` ran before this hook, the stick is hidden again and the camera forgotten;
    // otherwise this changes nothing.
    Hide();
}

void JoystickManager::SetCamera(engine::Camera* camera) {
    _cameraTransform = camera ? camera->GetTransform() : nullptr;
}

void JoystickManager::Show() {
    if (_isActive) return;
    engine::Transform* camera = _cameraTransform.Get();
    if (!camera) {
        engine::Debug::LogError("Joystick error: no camera set");
        return;
    }
    // The ground is looked up before any state changes, so a failed `Show` leaves everything as it
    // was and can be tried again.
    engine::SceneObject* ground = engine::SceneObject::FindWithTag("GroundPlane");
    engine::Collider* collider = ground ? ground->GetComponent<engine::Collider>() : nullptr;
    if (!collider) {
        engine::Debug::LogError("Joystick error: Ground plane not found");
        return;
    }
    _groundPlaneCollider = collider;
    _isActive = true;
    if (!_gyro) _gyro = camera->GetSceneObject()->AddComponent<GyroCamAddon>();
    if (engine::OnScreenStick* stick = _joystick.Get()) stick->GetSceneObject()->SetActive(true);
    _groundPlaneSize = collider->GetBounds().Size();
    _groundPlanePosition = ground->GetTransform()->Position();
}

void JoystickManager::Hide() {
    if (!_isActive) return;
    if (GyroCamAddon* gyro = _gyro.Get()) engine::Destroy(gyro);
    _gyro = nullptr;
    _isActive = false;
    if (engine::OnScreenStick* stick = _joystick.Get()) {
        stick->Release();
        stick->GetSceneObject()->SetActive(false);
    }
    // The next `Show` logs an error until `SetCamera` is called again. `ResetRotation` also needs
    // the camera, so call it before hiding.
    _cameraTransform = nullptr;
}

void JoystickManager::ResetRotation() {
    engine::Transform* camera = _cameraTransform.Get();
    if (!camera) return;
    if (engine::Transform* parent = camera->Parent()) {
        parent->SetLocalPosition(engine::Vector3::Zero());
        parent->SetLocalRotation(engine::Quaternion::Identity());
    }
    camera->SetLocalRotation(engine::Quaternion::Identity());
}

void JoystickManager::AddPitchTarget(engine::Transform* target) {
    if (!target) return;
    // Keeps each transform in the list once, however often it is enabled.
    for (const auto& t : _pitchTargets)
        if (t.Get() == target) return;
    _pitchTargets.emplace_back(target);
}

void JoystickManager::RemovePitchTarget(engine::Transform* target) {
    _pitchTargets.erase(std::remove_if(_pitchTargets.begin(), _pitchTargets.end(),
                                       [target](const engine::Ref<engine::Transform>& t) { return t.Get() == target; }),
                        _pitchTargets.end());
}

void JoystickManager::EachFrame() {
    engine::Transform* camera = _cameraTransform.Get();
    engine::OnScreenStick* stick = _joystick.Get();
    if (!_isActive || !camera || !stick) return;
    // No registered target steers the pitch: the gyroscope add-on owns it.
    lockedTarget = nullptr;
    const engine::Vector2 input = stick->Direction();
    _isInsideDeadZoneX = joystick::InsideDeadZone(input.x, DEAD_ZONE);
    _isInsideDeadZoneY = joystick::InsideDeadZone(input.y, DEAD_ZONE);
    if (_isInsideDeadZoneX && _isInsideDeadZoneY) {
        // Stops the turn only; the last walk direction and position stay stored, but no step is
        // applied while both axes rest.
        _rotX.y = 0;
        return;
    }
    engine::Engine& e = engine::Engine::Current();
    lastTimeOutOfDeadZone = e.GameTime();
    _moveDirection = _isInsideDeadZoneY ? engine::Vector3::Zero() : joystick::WalkDirection(*camera, input.y);
    // Degrees per second, scaled by frame time below: a deflection of 0.5 gives 45, which is 0.9
    // degrees in a 0.02 s frame.
    _rotX.y = _isInsideDeadZoneX ? 0 : input.x * ROT_SPEED;
    const float dt = e.DeltaTime();
    _movePosition = camera->LocalPosition() + _moveDirection * MOVE_SPEED * dt;
    engine::Collider* ground = _groundPlaneCollider.Get();
    if (!_clampCameraToGroundPlane || !ground) {
        camera->SetLocalPosition(_movePosition);
    } else {
        // The size is read afresh so that a resized ground counts at once, while the position
        // stays as `Show` measured it.
        _groundPlaneSize = ground->GetBounds().Size();
        camera->SetLocalPosition(
            joystick::ClampToGround(_movePosition, camera->LocalPosition().y, _groundPlanePosition, _groundPlaneSize));
    }
    engine::Vector3 angles = camera->LocalEulerAngles();
    // Only yaw changes here; pitch and roll are written back as read, which preserves the pitch
    // the gyroscope add-on sets.
    camera->SetLocalEulerAngles({angles.x, angles.y + _rotX.y * dt, angles.z});
}

}  // namespace location
