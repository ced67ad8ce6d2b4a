#include "location/ui/CameraJoystickUI.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "location/ui/GyroCameraAddOn.h"

namespace location {

void CameraJoystickUI::Show() {
    if (engine::SceneObject* o = GetSceneObject(); o && o->ActiveSelf() && IsVisible()) return;
    core::BaseUI::Show();
    if (engine::SceneObject* stick = _joystick.Get()) stick->SetActive(true);
    if (engine::Camera* cam = camera.Get()) {
        if (!cam->GetSceneObject()->GetComponent<GyroCameraAddOn>())
            cam->GetSceneObject()->AddComponent<GyroCameraAddOn>();
    }
    if (engine::Collider* ground = groundCollider.Get()) {
        engine::Bounds bounds = ground->GetBounds();
        _groundSize = bounds.Size();
        _groundPosition = ground->GetTransform()->Position();
    }
}

void CameraJoystickUI::Hide() {
    engine::SceneObject* o = GetSceneObject();
    if (!o || !o->ActiveSelf()) return;
    RemoveGyroAddOn();
    if (engine::SceneObject* stick = _joystick.Get()) stick->SetActive(false);
    ReleaseJoystick();
    core::BaseUI::Hide();
}

void CameraJoystickUI::Cleanup() {
    core::BaseUI::Cleanup();
    RemoveGyroAddOn();
    ReleaseJoystick();
}

void CameraJoystickUI::RemoveGyroAddOn() {
    engine::Camera* cam = camera.Get();
    if (!cam || !cam->GetSceneObject()) return;
    if (GyroCameraAddOn* gyro = cam->GetSceneObject()->GetComponent<GyroCameraAddOn>())
        engine::Destroy(gyro);
}

void CameraJoystickUI::PressJoystick(engine::Vector2 direction) {
    _value = {std::clamp(direction.x, -1.0f, 1.0f), std::clamp(direction.y, -1.0f, 1.0f)};
    _held = true;
}

void CameraJoystickUI::ReleaseJoystick() {
    _held = false;
    _value = {};
}

void CameraJoystickUI::EachFrame() {
    engine::Camera* cam = camera.Get();
    if (!cam || !IsVisible()) return;
    engine::Transform* t = cam->GetTransform();
    engine::Vector3 position = t->Position();
    if (_held) {
        engine::Vector3 forward = t->Forward();
        forward.y = 0;
        engine::Vector3 right = t->Right();
        right.y = 0;
        float step = moveSpeed * engine::Engine::Current().DeltaTime();
        position = position + (forward.Normalized() * _value.y + right.Normalized() * _value.x) * step;
    }
    if (clampCameraToGroundPlane) {
        if (engine::Collider* ground = groundCollider.Get()) position.y = std::max(position.y, ground->GetBounds().Max().y);
    }
    t->SetPosition(position);
}

}  // namespace location
