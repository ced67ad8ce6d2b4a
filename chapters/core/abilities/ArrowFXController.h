/*
 * Holds the state and settings of one arrow, which the bow loads and later fires through Shoot.
 * The component is also an interactable, so code that deals in interactables can ask it for its
 * object and transform, while the action, attack and animation calls do nothing. The flight runs
 * from WhenStarted or Shoot through EachFrame to Burst.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "location/core/IInteractable.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace chapters {

class BreakableFXController;
class FadingOneShotSFX;

// An arrow of the bow: it flies under gravity, sticks into the first thing it hits and bursts,
// hitting every target near its tip. It answers as an interactable only for its own object.
class ArrowFXController : public engine::Component, public location::IInteractable {
public:
    // Shoot moves InBow to Flying, and the first hit ends Flying as InTarget for an object tagged
    // "Target" or as Missed for anything else.
    enum class ArrowState { InBow = 0, Flying = 1, InTarget = 2, Missed = 3 };
    using TargetHit = engine::Delegate<void(location::IInteractable*)>;

    engine::Ref<engine::Renderer> renderer_Glow;
    engine::Ref<engine::ParticleSystem> particles_ImpactBurst;
    std::vector<engine::Ref<engine::ParticleSystem>> particles_Explosion;
    engine::Ref<FadingOneShotSFX> sfx_ShardsFall;
    // Distance added beyond the contact point, along the flight direction.
    float PenetrationAmount = 0.04f;
    float ExplosionForce = 175.0f;
    // Handed to the prop's Explode together with the force; it does not choose which targets are
    // hit.
    float ExplosionRadius = 2.0f;
    // Radius of the sphere in which Burst looks for targets. With the defaults a target 1.8 away
    // lies inside ExplosionRadius but is not searched for.
    float ExplosionDamageRadius = 1.5f;
    // Replaced as a whole by Shoot, so handlers added before the shot are lost.
    TargetHit OnTargetHit;

    ArrowState State() const { return curState; }
    engine::Vector3 Velocity() const { return velocity; }
    void Shoot(float strength, const TargetHit& onTargetHit);

    // Both bases offer this accessor; the override settles them on the component's own object.
    engine::SceneObject* GetSceneObject() const override { return engine::Component::GetSceneObject(); }
    engine::Transform* GetTransform() const override { return engine::Component::GetTransform(); }
    location::Interactable* GetInteractable() override { return nullptr; }
    std::string GetSceneObjectName() const override;
    void OnEnterCollision(location::IInteractable*) override {}
    void OnExitCollision(location::IInteractable*) override {}
    bool CanExecute() const override { return false; }
    void Execute() override {}
    void TargetReached(location::IInteractable*) override {}
    void KillInteractable(location::IInteractable*) override {}
    // The callback is dropped, so a caller must not wait for it. The same holds for both
    // OnAnimationFinished overloads.
    void Attack(location::IInteractable*, Finished) override {}
    void Pause() override {}
    void Resume() override {}
    void OnAnimationFinished(const std::string&, bool, AnimationFinished) override {}
    void OnAnimationFinished(const std::string&, float, bool, AnimationFinished) override {}
    bool IsAnimationPlaying(const std::string&) const override { return false; }
    float GetAnimationProgress(const std::string&) const override { return 0; }
    std::string TypeName() const override { return engine::Object::TypeName(); }

protected:
    engine::SceneObject* ComponentHost() const override { return engine::Component::GetSceneObject(); }
    void WhenStarted() override;
    void EachFrame() override;

private:
    std::shared_ptr<engine::Material> material_Glow;
    engine::Vector2 material_Glow_Offset{0, 1};
    engine::Ref<engine::Rigidbody> _rigidbody;
    ArrowState curState = ArrowState::InBow;
    // World-space units per second, changed by gravity on every flying frame.
    engine::Vector3 velocity;
    engine::Ref<BreakableFXController> breakable_hitTarget;
    std::shared_ptr<engine::Material> mat_hitTarget;
    double timeAtHit = 0;
    // Filled in by Start; a mask of zero selects no layer, so it must be set before the first
    // raycast.
    int hittableLayerMask = 0;
    bool _started = false;

    void Start();
    void Burst();
};

}  // namespace chapters
