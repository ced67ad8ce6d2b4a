/*
 * Moves the rig along one path: a jump and the steps of a glide both go through `SetPosition`,
 * which then raises `OnUpdatePosition`. The running glide is the sequence in `_tween`, and a new
 * move, glided or not, first kills it, so two glides do not compete for the rig.
 */
#include "legacymap/map/MapCameraManager.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace legacymap {

// A copy glides on its own: the running sequence stays with the original.
MapCameraManager::MapCameraManager(const MapCameraManager& other)
    : core::ComponentSetup(other), OnUpdatePosition(other.OnUpdatePosition), _camera(other._camera) {}

MapCameraManager::~MapCameraManager() {
    // The tween's getter and setter capture `this`, so the sequence must not go on running after
    // the rig is gone.
    if (_tween) _tween->Kill();
}

void MapCameraManager::SetCamera(engine::Camera* camera) { _camera = camera; }

bool MapCameraManager::IsGliding() const { return _tween && _tween->IsActive(); }

void MapCameraManager::MoveToTween(const engine::Vector3& position, engine::Delegate<void()> onComplete) {
    KillTween();
    _tween = engine::Sequence::Create();
    _tween->SetTarget(static_cast<const engine::Object*>(this));
    // The sequence has to exist by now: this step appends to `_tween` and does nothing without
    // one.
    MoveToTweenSequence(position);
    _tween->OnComplete(engine::Bind(this, [this, position, onComplete] { MoveToTweenDone(position, onComplete); }));
}

void MapCameraManager::MoveToTweenSequence(const engine::Vector3& position) {
    if (!_tween) return;
    auto move = engine::Tween::To([this] { return GetPosition(); },
                                  [this](engine::Vector3 p) { SetPosition(p); }, position, _moveDuration());
    move->SetTarget(static_cast<const engine::Object*>(this));
    move->SetDelay(_moveDelay());
    move->SetEase(_moveEase());
    _tween->Append(move);
}

void MapCameraManager::MoveToTweenDone(const engine::Vector3& position, const engine::Delegate<void()>& onComplete) {
    // Ends the glide exactly on its target, and clears `_tween` before the callback runs, so a
    // glide started by `onComplete` is not killed here.
    MoveTo(position);
    if (onComplete) onComplete();
}

void MapCameraManager::MoveTo(const engine::Vector3& position) {
    KillTween();
    SetPosition(position);
}

void MapCameraManager::KillTween() {
    if (!_tween) return;
    // Forget it first: a kill may run callbacks that start a new glide.
    auto tween = std::move(_tween);
    _tween = nullptr;
    tween->Kill(false);
}

engine::Vector3 MapCameraManager::GetPosition() const { return GetTransform()->Position(); }

void MapCameraManager::SetPosition(const engine::Vector3& position) {
    engine::Transform* rig = GetTransform();
    // A rig at (0, 50, 0) sent to (10, 3, 20) ends at (10, 50, 20).
    rig->SetPosition({position.x, rig->Position().y, position.z});
    UpdatePosition();
}

void MapCameraManager::UpdatePosition() {
    if (OnUpdatePosition) OnUpdatePosition();
}

engine::Quaternion MapCameraManager::GetRotation() const { return GetTransform()->Rotation(); }

void MapCameraManager::SetRotation(const engine::Quaternion& rotation) { GetTransform()->SetRotation(rotation); }

engine::Vector3 MapCameraManager::GetDirectionRight() const { return GetTransform()->Right(); }

engine::Vector3 MapCameraManager::GetDirectionForward() const { return GetTransform()->Forward(); }

engine::Camera* MapCameraManager::GetCamera() const { return _camera.Get(); }

// Without a camera the zoom reads as 0, and `SetZoom` has no effect.
float MapCameraManager::GetZoom() const { return _camera ? _camera->FieldOfView() : 0; }

void MapCameraManager::SetZoom(float fieldOfView) {
    if (_camera) _camera->SetFieldOfView(fieldOfView);
}

}  // namespace legacymap
