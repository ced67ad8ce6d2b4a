/*
 * Turns the avatar's root about its local y axis while the player drags, and eases it back to its
 * starting angle on request. WhenCreated stores that angle and the root's collider, WhenDragBegins
 * decides whether the drag counts, and WhenDragged applies it. A running reset makes the drag
 * handlers return early, so the two never write the angle in the same period.
 */
#include "avatar/creator/AvatarRotator.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEventData.h"

namespace avatar {

namespace {
// The reach of the hit test: a collider further than this along the ray counts as a miss, and the
// drag then turns the avatar.
constexpr float RayLength = 10;
// Phase gained per second, so a full reset takes about a third of a second.
constexpr float ResetSpeed = 3;

// Maps 0..1 to 0..1, slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float EaseInOutQuad(float phase) {
    const float u = 2 * phase;
    if (u < 1) return u * u / 2;
    return 1 - ((2 - u) * (2 - u)) / 2;
}
}  // namespace

void AvatarRotator::WhenCreated() {
    engine::Transform* root = _rootAvatar.Get();
    if (!root) return;
    _originalEulerY = root->LocalEulerAngles().y;
    _rootCollider = root->GetSceneObject()->GetComponent<engine::Collider>();
}

void AvatarRotator::WhenDragBegins(const engine::PointerEventData& eventData) {
    if (_isResetting()) return;
    if (!preventRotationOnAvatarDrag) {
        _isDragging = true;
        return;
    }
    // A missing camera or collider counts as a miss: the drag is beside the avatar.
    bool onAvatar = false;
    engine::Camera* camera = _camera.Get();
    engine::Collider* collider = _rootCollider.Get();
    if (camera && collider) {
        const engine::Ray ray =
            camera->ScreenPointToRay(engine::Vector3(eventData.pressPosition.x, eventData.pressPosition.y, 0));
        engine::RaycastHit hit;
        onAvatar = collider->Raycast(ray, hit, RayLength);
    }
    _isDragging = !onAvatar;
}

void AvatarRotator::WhenDragged(const engine::PointerEventData& eventData) {
    if (_isResetting() || !_isDragging) return;
    engine::Transform* root = _rootAvatar.Get();
    if (!root) return;
    // Dragging right lowers the angle: 10 pixels in a 0.02 s frame at sensitivity 5 turn it by -1
    // degree.
    SetLocalY(root->LocalEulerAngles().y - engine::Time::DeltaTime() * eventData.delta.x * _sensitivity);
}

void AvatarRotator::WhenDragEnds(const engine::PointerEventData&) {
    if (_isResetting()) return;
    _isDragging = false;
}

void AvatarRotator::ResetOrientation(bool isInstant) {
    if (isInstant) {
        // A running turn has to stop first, or its next frame would overwrite the angle set here.
        if (_resetCR) StopRoutine(_resetCR);
        _resetCR = {};
        SetLocalY(_originalEulerY);
        return;
    }
    if (_isResetting()) return;
    _resetCR = {};
    _resetCR = StartRoutine(ResetRoutine());
}

engine::Routine AvatarRotator::ResetRoutine() {
    engine::Transform* root = _rootAvatar.Get();
    const float start = root ? root->LocalEulerAngles().y : _originalEulerY;
    float phase = 0;
    while (true) {
        // The clamp makes the last step land exactly on phase 1, and so on the original angle,
        // however long the frame was.
        phase = std::min(1.0f, phase + engine::Time::DeltaTime() * ResetSpeed);
        SetLocalY(engine::Mathf::LerpAngle(start, _originalEulerY, EaseInOutQuad(phase)));
        // The wait comes before the exit test, so drags stay ignored until the frame after the
        // final angle was set.
        co_await engine::NextFrame{};
        if (phase >= 1) break;
    }
    _resetCR = {};
}

void AvatarRotator::SetLocalY(float angle) {
    engine::Transform* root = _rootAvatar.Get();
    if (!root) return;
    engine::Vector3 euler = root->LocalEulerAngles();
    euler.y = angle;
    root->SetLocalEulerAngles(euler);
}

}  // namespace avatar
