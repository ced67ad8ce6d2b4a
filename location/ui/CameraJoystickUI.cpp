/*
 * Builds an on-screen stick and, while it is shown, turns its deflection into camera steps and
 * yaw. The owner must supply a camera before `Show`, and the ground collider too if clamping is
 * wanted, because `Show` is where the ground's size and position are measured; they then stay
 * fixed until the next `Show`. The frame step reads the stick, moves the camera first and turns it
 * afterwards. `Hide` undoes what `Show` attached and switched on.
 */
#include "location/ui/CameraJoystickUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "location/ui/GyroCamAddon.h"
#include "location/ui/JoystickStep.h"

namespace location {

CameraJoystickUI* CameraJoystickUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::FullScreen(parent, "CameraJoystickUI");
    auto* ui = root->AddComponent<CameraJoystickUI>();
    engine::SceneObject* pad = core::PanelLayout::Box(root->GetTransform(), "Joystick", {-230, -420}, {240, 240});
    core::PanelLayout::AddImage(pad, {1, 1, 1, 0.25f});
    auto* stick = pad->AddComponent<engine::OnScreenStick>();
    stick->movementRange = 90;
    engine::SceneObject* knob = core::PanelLayout::Box(pad->GetTransform(), "Knob", {0, 0}, {100, 100});
    core::PanelLayout::AddImage(knob, {1, 1, 1, 0.6f}, false);
    stick->knob = core::PanelLayout::RectOf(knob);
    ui->_joystick = stick;
    ui->_tutorialElement = pad->AddComponent<tutorials::GameplayTutorialElement>();
    // Pad and root both start inactive, so `Show` has to activate each of them before the stick
    // can be seen.
    pad->SetActive(false);
    root->SetActive(false);
    return ui;
}

void CameraJoystickUI::Setup() {
    core::ComponentSetup::Setup();
    _rotX = engine::Vector3::Zero();
    // Returns at once on a fresh panel, which `Create` left inactive; on a shown one it removes
    // the add-on and releases the stick.
    Hide();
}

void CameraJoystickUI::Cleanup() { core::ComponentSetup::Cleanup(); }

void CameraJoystickUI::Show() {
    if (_isActive) return;
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        engine::Debug::LogError("CameraJoystickUI: Show without a camera; the stick stays hidden");
        return;
    }
    _isActive = true;
    engine::SceneObject* cameraObject = camera->GetSceneObject();
    // `_gyro` is set only when the add-on is created here, so `Hide` destroys that one and leaves
    // alone an add-on the camera already had.
    if (!cameraObject->GetComponent<GyroCamAddon>()) _gyro = cameraObject->AddComponent<GyroCamAddon>();
    GetSceneObject()->SetActive(true);
    if (engine::OnScreenStick* stick = _joystick.Get()) stick->GetSceneObject()->SetActive(true);
    if (engine::Collider* ground = _groundCollider.Get()) {
        engine::SceneObject* groundObject = ground->GetSceneObject();
        // An inactive ground is switched on just while its bounds and position are read, then put
        // back as it was.
        const bool wasInactive = !groundObject->ActiveSelf();
        if (wasInactive) groundObject->SetActive(true);
        _groundPlaneSize = ground->GetBounds().Size();
        _groundPlanePosition = groundObject->GetTransform()->Position();
        if (wasInactive) groundObject->SetActive(false);
    }
}

void CameraJoystickUI::Hide() {
    if (!_isActive) return;
    _isActive = false;
    if (engine::SceneObject* o = GetSceneObject()) o->SetActive(false);
    if (GyroCamAddon* gyro = _gyro.Get()) engine::Destroy(gyro);
    _gyro = nullptr;
    if (engine::OnScreenStick* stick = _joystick.Get()) {
        stick->GetSceneObject()->SetActive(false);
        stick->Release();
    }
}

void CameraJoystickUI::ResetRotation() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    engine::Transform* t = camera->GetTransform();
    // Clears the parent's offset and both rotations; the camera's own local position is kept, so
    // it does not return to where its walk began.
    if (engine::Transform* parent = t->Parent()) {
        parent->SetLocalPosition(engine::Vector3::Zero());
        parent->SetLocalRotation(engine::Quaternion::Identity());
    }
    t->SetLocalRotation(engine::Quaternion::Identity());
}

void CameraJoystickUI::EachFrame() {
    engine::Camera* camera = _camera.Get();
    engine::OnScreenStick* stick = _joystick.Get();
    if (!_isActive || !camera || !stick) return;
    const engine::Vector2 input = stick->Direction();
    _isInsideDeadZoneX = joystick::InsideDeadZone(input.x, DEAD_ZONE);
    _isInsideDeadZoneY = joystick::InsideDeadZone(input.y, DEAD_ZONE);
    // With both axes at rest the camera is left untouched, which also means the roll removal at
    // the end does not run.
    if (_isInsideDeadZoneX && _isInsideDeadZoneY) return;
    engine::Transform* t = camera->GetTransform();
    _moveDirection = _isInsideDeadZoneY ? engine::Vector3::Zero() : joystick::WalkDirection(*t, input.y);
    // A fixed angle per frame, not scaled by frame time as the walk is: a deflection of 0.5 turns
    // 2 degrees each frame, while a 0.02 s frame walks 0.03 units.
    _rotX = _isInsideDeadZoneX ? engine::Vector3::Zero() : engine::Vector3{0, input.x * ROT_SPEED, 0};
    _movePosition = t->LocalPosition() + _moveDirection * MOVE_SPEED * engine::Engine::Current().DeltaTime();
    if (_clampCameraToGroundPlane && _groundCollider) {
        t->SetLocalPosition(
            joystick::ClampToGround(_movePosition, t->LocalPosition().y, _groundPlanePosition, _groundPlaneSize));
    } else {
        t->SetLocalPosition(_movePosition);
    }
    // Turned about its own vertical axis per frame, then the roll taken out.
    engine::Vector3 e = (t->Rotation() * engine::Quaternion::Euler(_rotX)).EulerAngles();
    t->SetRotation(engine::Quaternion::Euler(e.x, e.y, 0));
}

}  // namespace location
