/*
 * Animates a shield through three phases, raise, impact and explode, each running between 0 and 1
 * and feeding curves for the pivot's rotation and the material. Raise, Impact and Explode only
 * change flags and values; EachFrame moves the phases and applies them. Setup has to run first to
 * fetch the material, audio source and layer mask. An impact on a fully cracked shield starts the
 * explosion phase, and its end triggers the blast and lowers the shield.
 */
#include "chapters/core/abilities/ShieldFXController.h"

#include "chapters/core/BreakableFXController.h"
#include "core/SceneObjectExtensionMethods.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "location/core/IInteractable.h"

namespace chapters {

namespace {
// A phase moving towards 1 while its flag is set, towards 0 otherwise, over `duration`.
float StepPhase(float phase, bool rising, float duration, float dt) {
    // A duration of 0.5 and a frame of 0.1 give a step of 0.2. A phase at 0.9 is clamped to
    // exactly 1, which the equality tests on phases rely on; a zero duration jumps straight to the
    // end.
    const float rate = duration > 0 ? dt / duration : 1.0f;
    return engine::Mathf::Clamp01(phase + (rising ? rate : -rate));
}
}  // namespace

void ShieldFXController::Setup() {
    transSubPivot = transform_Pivot && transform_Pivot->ChildCount() > 0 ? transform_Pivot->GetChild(0) : nullptr;
    if (renderer_Shield) {
        material_Shield = renderer_Shield->GetMaterial();
        // Read once so that the x and y parts are kept; EachFrame replaces only z and w before
        // writing the vector back.
        if (material_Shield) vDistort = material_Shield->GetVector("_Distort");
    }
    ePivot = engine::Vector3{};
    aSrc = GetComponent<engine::AudioSource>();
    phase_Impact = 0;
    phase_Raise = 0;
    hittableLayerMask = core::SceneObjectExtensionMethods::GetPhysicsInteractableLayers(GetSceneObject());
}

void ShieldFXController::Raise(float explosionRadius) {
    SetEnabled(true);
    IsRaised = true;
    // Kept until the shield explodes, where it sets the reach of the blast.
    _explosionRadius = explosionRadius;
}

void ShieldFXController::PlayOnce(const std::shared_ptr<engine::AudioClip>& clip) {
    if (aSrc) aSrc->PlayOneShot(clip);
}

void ShieldFXController::Impact() {
    PlayOnce(sfx_CrackingImpact);
    IsImpact = true;
    // The first impact only starts the cracking. An impact that comes before the phase has reached
    // 1 adds a sound but does not set off the explosion.
    if (phase_Impact == 1.0f && !IsExplode) IsExplode = true;
}

void ShieldFXController::EachFrame() {
    const float dt = engine::Engine::Current().DeltaTime();
    if (transSubPivot) transSubPivot->Rotate(engine::Vector3{0, (phase_Explode + 30) * dt, 0});
    phase_Raise = StepPhase(phase_Raise, IsRaised, raiseDuration, dt);
    phase_Impact = StepPhase(phase_Impact, IsImpact, impactDuration, dt);
    phase_Explode = StepPhase(phase_Explode, IsExplode, explodeDuration, dt);
    // Done before the curves are applied, because Explode sets the phases back to 0 and the pivot
    // and material then return to their resting look in this same frame.
    if (phase_Explode == 1.0f) Explode();

    if (transform_Pivot) {
        // The three curves add up, so overlapping phases blend instead of replacing one another.
        ePivot.x = curve_RaiseRotation.Evaluate(phase_Raise) + curve_ImpactRotation.Evaluate(phase_Impact) +
                   curve_ExplodeRotation.Evaluate(phase_Explode);
        transform_Pivot->SetLocalEulerAngles(ePivot);
    }
    if (material_Shield) {
        vDistort.z = curve_ImpactDistort.Evaluate(phase_Impact);
        vDistort.w = curve_ImpactGlow.Evaluate(phase_Impact) + curve_ExplodeGlow.Evaluate(phase_Explode);
        material_Shield->SetVector("_Distort", vDistort);
        material_Shield->SetFloat("_InnerAlphaScalar", curve_ImpactInnerAlphaScalar.Evaluate(phase_Impact) +
                                                           curve_ExplodeInnerAlphaScalar.Evaluate(phase_Explode));
    }
    // Stops the updates once the shield is fully lowered or has exploded; Raise enables the
    // component again.
    if (phase_Raise == 0) SetEnabled(false);
}

void ShieldFXController::Explode() {
    PlayOnce(sfx_ExplodingImpact);
    if (emitter_Explosion) emitter_Explosion->Play();
    // Flags and phases are cleared together, otherwise the explosion phase would stay at 1 and the
    // blast would repeat in the next frame.
    IsExplode = IsRaised = IsImpact = false;
    phase_Explode = phase_Raise = phase_Impact = 0;
    const engine::Vector3 origin = GetTransform()->Position();
    for (const engine::Ref<engine::Collider>& ref : engine::Physics::OverlapSphere(origin, _explosionRadius, hittableLayerMask)) {
        engine::Collider* collider = ref.Get();
        if (!collider) continue;  // destroyed by an earlier target's handler
        engine::SceneObject* object = collider->GetSceneObject();
        auto* interactable = object->GetComponent<location::IInteractable>();
        // Needs both the tag and an interactable component; other colliders in range are neither
        // reported nor pushed.
        if (!object->CompareTag("Target") || !interactable) continue;
        if (OnTargetHit) OnTargetHit(interactable);
        if (auto* prop = object->GetComponent<BreakableFXController>()) prop->Explode(ExplosionForce, origin, _explosionRadius);
    }
}

}  // namespace chapters
