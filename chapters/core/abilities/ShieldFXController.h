/*
 * Holds the state and tuning of a shield effect with three phases, raise, impact and explode, each
 * with its own duration, curves and phase value. A caller asks CanExecute, calls Raise with a
 * radius and then hands blows to Impact. IsRaised is the gate for another raise until Lower clears
 * it. Targets go out through OnTargetHit, which leaves the damage to the listener.
 */
#pragma once
#include <memory>

#include "chapters/core/TransformAttachable.h"
#include "engine/core/Delegate.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
class AudioClip;
class AudioSource;
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine
namespace location {
class IInteractable;
}

namespace chapters {

// The player's glass shield in front of the camera: raised, cracked by the first blow it blocks,
// and exploding at the first blow after the crack has fully developed, which kills every target
// around it and lowers it.
class ShieldFXController : public TransformAttachable {
public:
    static constexpr float ExplosionForce = 200.0f;
    // The hidden and shown angles lie 180 - 135 = 45 degrees apart.
    static constexpr float angle_Hidden = 180.0f;
    static constexpr float angle_Shown = 135.0f;

    engine::Ref<engine::Transform> transform_Pivot;
    engine::Ref<engine::Renderer> renderer_Shield;
    std::shared_ptr<engine::Material> material_Shield;
    float raiseDuration = 0.5f;
    engine::AnimationCurve curve_RaiseRotation;
    engine::AnimationCurve curve_RaiseAlpha;
    float impactDuration = 1.0f;
    engine::AnimationCurve curve_ImpactGlow;
    engine::AnimationCurve curve_ImpactDistort;
    engine::AnimationCurve curve_ImpactRotation;
    engine::AnimationCurve curve_ImpactInnerAlphaScalar;
    float explodeDuration = 0.25f;
    engine::AnimationCurve curve_ExplodeGlow;
    engine::AnimationCurve curve_ExplodeInnerAlphaScalar;
    engine::AnimationCurve curve_ExplodeRotation;
    engine::Ref<engine::ParticleSystem> emitter_Explosion;
    std::shared_ptr<engine::AudioClip> sfx_CrackingImpact;
    std::shared_ptr<engine::AudioClip> sfx_ExplodingImpact;
    // ShieldSpendableAbility binds its DealDamageTo here in its own Setup.
    engine::Delegate<void(location::IInteractable*)> OnTargetHit;
    bool IsRaised = false;
    bool IsImpact = false;
    bool IsExplode = false;

    float PhaseRaise() const { return phase_Raise; }
    float PhaseImpact() const { return phase_Impact; }
    float PhaseExplode() const { return phase_Explode; }
    // Looks at IsRaised alone; IsImpact and IsExplode do not hold back a new raise.
    bool CanExecute() const { return !IsRaised; }

    void Setup();
    void Raise(float explosionRadius);
    // Clears the one flag and leaves the phases and the impact and explode flags as they are.
    void Lower() { IsRaised = false; }
    void Impact();
    void Explode();

protected:
    void EachFrame() override;

private:
    // Has the same default as ShieldSpendableAbility::ExplosionRadius, which is passed along with
    // Raise.
    float _explosionRadius = 5.0f;
    engine::Ref<engine::Transform> transSubPivot;
    engine::Ref<engine::AudioSource> aSrc;
    engine::Vector3 ePivot;
    engine::Vector4 vDistort;
    float phase_Impact = 0;
    float phase_Raise = 0;
    float phase_Explode = 0;
    int hittableLayerMask = 0;

    void PlayOnce(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace chapters
