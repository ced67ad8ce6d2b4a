#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "session/states/spendable/SpendableObject.h"

namespace engine {
class Camera;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace chapters {

// A spendable the player taps to collect in a spendable location: it flies to the middle of the
// view, waits there, then shrinks into the inventory button and reports itself collected.
class TumbraSpendableObject : public session::SpendableObject, public engine::IPointerClickHandler {
public:
    static constexpr float FLY_TO_AIR_TIME = 0.6f;
    static constexpr float FLY_TO_COLLECT_TIME = 0.5f;
    // Seconds the spendable stays in the middle of the view.
    static constexpr float WaitInAirSeconds = 2.0f;

    TumbraSpendableObject() = default;
    TumbraSpendableObject(const TumbraSpendableObject& other) = default;

    engine::Ref<engine::ParticleSystem> particlesRing;
    engine::Ref<engine::ParticleSystem> particlesTrail;
    engine::Ref<engine::SceneObject> arrowObject;

    // The fly-to target, a viewport point (the inventory button's).
    void Init(engine::Vector2 spendablePositionOnInventoryPanel);
    void Collect() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    bool IsCollected() const { return _isCollected; }
    engine::Vector2 SpendablePositionOnInventoryPanel() const { return _spendablePositionOnInventoryPanel; }

    void WhenStarted() override;

private:
    engine::Routine FlyToInventory();
    // The world point at that viewport point and depth; the object's own position without a camera.
    engine::Vector3 ViewportToWorld(float x, float y, float depth) const;

    bool _isCollected = false;
    engine::Ref<engine::Camera> _camera;
    engine::Vector2 _spendablePositionOnInventoryPanel;
};

}  // namespace chapters
