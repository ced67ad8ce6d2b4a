/*
 * Runs the collect animation as a chain: Collect starts the flight to the middle of the view, the
 * end of that tween starts FlyToInventory, and the end of its tween hides the object and calls
 * Collected. Init has to supply the inventory point before the second flight, which is where it is
 * read.
 */
#include "chapters/game/TumbraSpendableObject.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TweenShortcuts.h"

namespace chapters {

namespace {
// Depth in front of the camera at which the spendable shows in the middle of the view.
constexpr float kAirDepth = 0.5f;
// How far past the near clip plane the spendable ends, so that it is still drawn.
constexpr float kCollectDepthPastNear = 0.02f;
constexpr float kCollectedScale = 0.1f;
}  // namespace

void TumbraSpendableObject::WhenStarted() {
    _camera = engine::Camera::Main();
    if (engine::ParticleSystem* trail = particlesTrail.Get()) trail->Stop();
}

void TumbraSpendableObject::Init(engine::Vector2 spendablePositionOnInventoryPanel) {
    _spendablePositionOnInventoryPanel = spendablePositionOnInventoryPanel;
}

void TumbraSpendableObject::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (!_isCollected) Collect();
}

engine::Vector3 TumbraSpendableObject::ViewportToWorld(float x, float y, float depth) const {
    engine::Camera* camera = _camera.Get();
    if (!camera) return GetTransform()->Position();
    return camera->ViewportToWorldPoint({x, y, depth});
}

void TumbraSpendableObject::Collect() {
    // A tap that reaches a collected spendable again (or a second call) changes nothing.
    if (_isCollected) return;
    session::SpendableObject::Collect();
    // Set before the first tween starts, so a tap during the flight cannot start a second
    // animation.
    _isCollected = true;
    if (engine::ParticleSystem* ring = particlesRing.Get()) ring->Stop();
    if (engine::ParticleSystem* trail = particlesTrail.Get()) trail->Play();
    if (engine::SceneObject* arrow = arrowObject.Get()) arrow->SetActive(false);
    // Looked up again in case there was no main camera yet when WhenStarted ran.
    if (!_camera) _camera = engine::Camera::Main();
    engine::Transform& t = *GetTransform();
    engine::TweenShortcuts::Scale(t, engine::Vector3(1, 1, 1), FLY_TO_AIR_TIME);
    // The target is computed once, so a camera that turns during the flight does not bend its
    // path.
    engine::TweenShortcuts::Move(t, ViewportToWorld(0.5f, 0.5f, kAirDepth), FLY_TO_AIR_TIME)
        ->SetEase(engine::Ease::OutQuad)
        ->OnComplete(engine::Bind(this, [this] { StartRoutine(FlyToInventory()); }));
}

engine::Routine TumbraSpendableObject::FlyToInventory() {
    // The whole way from tap to report takes about 0.6 + 2 + 0.5 = 3.1 seconds.
    co_await engine::WaitForSeconds{WaitInAirSeconds};
    engine::Camera* camera = _camera.Get();
    // With a near plane at 0.1 the flight ends at depth 0.12. Without a camera the depth does not
    // matter: ViewportToWorld returns the object's own position, and it shrinks in place.
    const float depth = (camera ? camera->NearClipPlane() : 0.0f) + kCollectDepthPastNear;
    engine::Transform& t = *GetTransform();
    engine::TweenShortcuts::Scale(t, kCollectedScale, FLY_TO_COLLECT_TIME);
    engine::TweenShortcuts::Move(
        t, ViewportToWorld(_spendablePositionOnInventoryPanel.x, _spendablePositionOnInventoryPanel.y, depth),
        FLY_TO_COLLECT_TIME)
        ->SetEase(engine::Ease::OutQuad)
        ->OnComplete(engine::Bind(this, [this] {
            if (engine::SceneObject* object = GetSceneObject()) object->SetActive(false);
            Collected();
        }));
}

}  // namespace chapters
