/*
 * Moves a shot arrow by its own integration of velocity and gravity and turns the first thing in
 * its way into a burst. Shoot detaches the arrow and sets its velocity, EachFrame then advances it
 * along a raycast of the frame's step, and a hit sets the final state and calls Burst. Burst
 * reports the targets near the arrow through OnTargetHit, breaks their props and destroys the
 * arrow's object, so nothing may rely on the arrow after it.
 */
#include "chapters/core/abilities/ArrowFXController.h"

#include "chapters/core/BreakableFXController.h"
#include "chapters/core/FadingOneShotSFX.h"
#include "core/SceneObjectExtensionMethods.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"

namespace chapters {

namespace {
location::IInteractable* InteractableOn(engine::SceneObject* o) { return o->GetComponent<location::IInteractable>(); }
}  // namespace

std::string ArrowFXController::GetSceneObjectName() const { return GetSceneObject()->Name(); }

void ArrowFXController::WhenStarted() { Start(); }

// Reached from both WhenStarted and Shoot, whichever comes first. The guard matters: a second run
// after Shoot would put curState back to InBow and EachFrame would stop moving the arrow.
void ArrowFXController::Start() {
    if (_started) return;
    _started = true;
    _rigidbody = engine::Component::GetComponent<engine::Rigidbody>();
    curState = ArrowState::InBow;
    if (renderer_Glow) {
        material_Glow = renderer_Glow->GetMaterial();
        if (material_Glow) material_Glow->SetTextureOffset("_MainTex", material_Glow_Offset);
        renderer_Glow->SetEnabled(false);
    }
    hittableLayerMask = core::SceneObjectExtensionMethods::GetPhysicsInteractableLayers(GetSceneObject());
}

void ArrowFXController::Shoot(float strength, const TargetHit& onTargetHit) {
    Start();  // shot before its first frame: take what it needs now
    GetTransform()->SetParent(nullptr, true);
    curState = ArrowState::Flying;
    // The strength becomes the launch speed along the forward axis, so the arrow must already
    // point where it is to go.
    velocity = GetTransform()->Forward() * strength;
    OnTargetHit = onTargetHit;
}

void ArrowFXController::EachFrame() {
    if (curState != ArrowState::Flying) return;
    const float dt = engine::Engine::Current().DeltaTime();
    engine::Transform* t = GetTransform();
    // Velocity is updated before position, the same order as in BowFXController::UpdateTrajectory.
    // Changing it in one place alone would pull the drawn line and the real flight apart.
    velocity += engine::Physics::Gravity() * dt;
    const engine::Vector3 from = t->Position();
    const engine::Vector3 next = from + velocity * dt;
    const float length = engine::Vector3::Distance(from, next);
    // A step of no length has no direction to normalize or cast along. The gravity added above is
    // kept, so the next frame can move.
    if (length == 0) return;
    const engine::Vector3 direction = (next - from).Normalized();
    engine::RaycastHit hit;
    // The ray spans exactly this frame's step, so a fast arrow cannot jump over a thin collider
    // between two frames.
    if (!engine::Physics::Raycast(from, direction, hit, length, hittableLayerMask)) {
        t->SetPosition(next);
        t->SetRotation(engine::Quaternion::LookRotation(direction));
        return;
    }
    engine::SceneObject* hitObject = hit.collider ? hit.collider->GetSceneObject() : nullptr;
    if (hitObject && hitObject->CompareTag("Target")) {
        if (OnTargetHit) OnTargetHit(InteractableOn(hitObject));
        if (auto* prop = hitObject->GetComponent<BreakableFXController>()) {
            if (particles_ImpactBurst) particles_ImpactBurst->Play();
            t->SetParent(hitObject->GetTransform(), true);
            breakable_hitTarget = prop;
            if (auto* r = hitObject->GetComponent<engine::Renderer>()) mat_hitTarget = r->GetSharedMaterial();
            prop->Explode(ExplosionForce, t->Position(), ExplosionRadius);
        }
        curState = ArrowState::InTarget;
        timeAtHit = engine::Engine::Current().GameTime();
        // Sinks the tip past the contact point: a hit at distance 0.5 with the default 0.04 places
        // the arrow 0.54 along the ray.
        t->SetPosition(from + direction * (hit.distance + PenetrationAmount));
        t->SetRotation(engine::Quaternion::LookRotation(direction));
    } else {
        curState = ArrowState::Missed;
        if (_rigidbody) {
            _rigidbody->SetIsKinematic(false);
            _rigidbody->SetVelocity(velocity);
        }
    }
    Burst();
}

void ArrowFXController::Burst() {
    for (const engine::Ref<engine::ParticleSystem>& ref : particles_Explosion) {
        engine::ParticleSystem* emitter = ref.Get();
        if (!emitter) continue;
        // Detached before playing, because children are destroyed together with the arrow at the
        // end of this method.
        emitter->GetTransform()->SetParent(nullptr, true);
        emitter->Play();
        if (auto* audio = emitter->GetSceneObject()->GetComponent<engine::AudioSource>()) audio->Play();
    }
    if (FadingOneShotSFX* shards = sfx_ShardsFall.Get()) {
        engine::Transform* st = shards->GetTransform();
        st->SetLocalPosition(st->LocalPosition() - engine::Vector3{0, 1, 0});
        st->SetParent(nullptr, true);
        shards->Play(engine::Engine::Current().GetRandom().Range(0.3f, 1.0f));
    }
    // For a target this is the sunken tip. On a miss EachFrame has not moved the arrow, so the
    // sphere is centred on the start of the last step.
    const engine::Vector3 origin = GetTransform()->Position();
    for (const engine::Ref<engine::Collider>& ref : engine::Physics::OverlapSphere(origin, ExplosionDamageRadius, hittableLayerMask)) {
        engine::Collider* collider = ref.Get();
        // A handler called for an earlier collider may have destroyed this one, so the reference
        // is checked at its turn.
        if (!collider) continue;
        engine::SceneObject* o = collider->GetSceneObject();
        location::IInteractable* interactable = InteractableOn(o);
        if (!o->CompareTag("Target") || !interactable) continue;
        if (OnTargetHit) OnTargetHit(interactable);
        if (auto* prop = o->GetComponent<BreakableFXController>()) prop->Explode(ExplosionForce, origin, ExplosionRadius);
    }
    engine::Destroy(GetSceneObject());
}

}  // namespace chapters
