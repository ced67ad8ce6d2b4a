/*
 * Throws the disc at what the view's centre points to and brings it back. TryShoot picks the
 * destination or falls back to Miss, both go through Shoot, and Shoot starts the Flight routine if
 * the disc is in hand. Flight moves the disc, raises OnTargetHit at the turning point and sets
 * SpinSpeed and GlowStrength, which EachFrame turns into rotation and material values. The state
 * returns to InHand at the routine's very end, and this is what permits the next throw.
 */
#include "chapters/core/abilities/ChakraFXController.h"

#include <cmath>

#include "core/SceneObjectExtensionMethods.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Random.h"
#include "location/core/IInteractable.h"
#include "location/core/TargetFinder.h"

namespace chapters {

namespace {
constexpr float kConeAngle = 15.0f;
constexpr float kMissSpeedScale = 0.3f;
constexpr float kMissSwerve = 3.0f;

// Rises fast and then levels off: 0.5 gives 0.75.
float QuadOut(float t) { return t * (2 - t); }
float CubicOut(float t) { return (t - 1) * (t - 1) * (t - 1) + 1; }
float QuadInOut(float t) { return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2; }
// Falls from 1 at phase 0 to 0 at phase 1, steeply at first: 0.5 gives about 0.13. The max keeps
// the square root's argument from going negative.
float CircOutFalling(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1))); }

float RandomSide() { return engine::Engine::Current().GetRandom().Range(-1.0f, 1.0f) < 0 ? -1.0f : 1.0f; }

// One leg's phase step: a leg of no length is complete at once, never a division by zero.
float Advance(float p, float speed, float distance, float dt) {
    if (distance <= 0) return 1;
    // Speed is measured along the straight line: 15 over a distance of 3 in a frame of 0.02 adds
    // 0.1. The cap at 1 is what ends the flight loops.
    return std::min(1.0f, p + speed / distance * dt);
}
}  // namespace

void ChakraFXController::WhenCreated() {
    TransformAttachable::WhenCreated();
    // Read at creation because WhenEnabled and the return flight both put the disc back to this
    // place.
    origLocalPos = GetTransform()->LocalPosition();
    hittableLayerMask = core::SceneObjectExtensionMethods::GetPhysicsInteractableLayers(GetSceneObject());
}

void ChakraFXController::WhenStarted() { Start(); }

// Run by Shoot as well, so a throw before the first frame finds the spinning child and the trail
// set up.
void ChakraFXController::Start() {
    if (_started) return;
    _started = true;
    parent = GetTransform()->Parent();
    if (renderer_Glow) material_Glow = renderer_Glow->GetMaterial();
    if (renderer_Blur) material_Blur = renderer_Blur->GetMaterial();
    trans_Spinned = GetTransform()->ChildCount() > 0 ? GetTransform()->GetChild(0) : nullptr;
    if (renderer_Trail) {
        renderer_Trail->SetEnabled(false);
        renderer_Trail->SetEmitting(false);
    }
}

void ChakraFXController::WhenEnabled() {
    GetTransform()->SetLocalPosition(origLocalPos);
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    curState = ChakraState::InHand;
}

void ChakraFXController::EachFrame() {
    const float dt = engine::Engine::Current().DeltaTime();
    if (material_Glow) {
        // Halfway, a strength of 0.5 gives a cutoff of 0.6475 and a scalar of 50.5 with the
        // default limits.
        material_Glow->SetFloat("_FresnelCutoff", engine::Mathf::Lerp(Glow_MinCutoff, Glow_MaxCutoff, GlowStrength));
        material_Glow->SetFloat("_DiffuseScalar", engine::Mathf::Lerp(1, 100, GlowStrength));
    }
    if (material_Blur) material_Blur->SetFloat("_OuterRadius", QuadOut(SpinSpeed));
    if (trans_Spinned)
        trans_Spinned->Rotate(GetTransform()->Up(), dt * engine::Mathf::Lerp(Spin_Slowest, Spin_Fastest, SpinSpeed),
                              engine::Space::World);
}

bool ChakraFXController::TryShoot(float range, float nonTargetRange) {
    // Without a camera above it the disc aims along its own forward axis.
    engine::Ray ray(GetTransform()->Position(), GetTransform()->Forward());
    if (auto* camera = GetComponentInParent<engine::Camera>(true)) ray = camera->ViewportPointToRay({0.5f, 0.5f, 0});
    auto hit = location::TargetFinder::FindTargetInCone(range, nonTargetRange, ray, hittableLayerMask, kConeAngle);
    if (!hit || !hit->IsHit()) {
        // False tells the caller that nothing was found, but a disc in hand still makes its short
        // flight.
        Miss();
        return false;
    }
    const float side = RandomSide();
    engine::Transform* target = hit->IsTarget() ? hit->Transform() : nullptr;
    if (!target) {
        // A hit that is no target has no space to follow, so its point is passed in world
        // coordinates.
        Shoot(nullptr, hit->Position(), FlightSpeed, nullptr, side);
    } else {
        // The point is stored in the target's own space, so that Flight can follow a target that
        // moves.
        Shoot(target, target->InverseTransformPoint(hit->Position()), FlightSpeed,
              target->GetSceneObject()->GetComponent<location::IInteractable>(), side);
    }
    return true;
}

void ChakraFXController::Miss() {
    // By default this flies at 4.5 instead of 15 towards a point 2 ahead in the parent's space.
    // The side factor of 3 triples both the bulge and the banking.
    Shoot(parent.Get(), {0, 0, 2}, FlightSpeed * kMissSpeedScale, nullptr, kMissSwerve * RandomSide());
}

void ChakraFXController::Shoot(engine::Transform* space, engine::Vector3 dest, float speed,
                               location::IInteractable* targetHit, float side) {
    // A throw while the disc is away is dropped silently, which keeps a second Flight from moving
    // the same transform.
    if (curState != ChakraState::InHand) return;
    Start();
    engine::Collider* hitCollider = trans_Spinned ? trans_Spinned->GetSceneObject()->GetComponent<engine::Collider>() : nullptr;
    if (auto* audio = GetComponent<engine::AudioSource>()) audio->Play();
    // The two flags record whether a space and a target were given at all. An empty reference
    // alone could not tell Flight that from one that vanished on the way.
    StartRoutine(Flight(space, space != nullptr, dest, speed, targetHit, targetHit != nullptr, side, hitCollider));
}

engine::Routine ChakraFXController::Flight(engine::Ref<engine::Transform> space, bool hasSpace, engine::Vector3 dest,
                                           float speed, engine::Ref<location::IInteractable> target, bool hasTarget,
                                           float side, engine::Ref<engine::Collider> hitCollider) {
    engine::Engine& engine = engine::Engine::Current();
    engine::Transform* t = GetTransform();
    if (hitCollider) hitCollider->SetEnabled(true);
    if (renderer_Trail) {
        renderer_Trail->SetEnabled(true);
        renderer_Trail->SetEmitting(true);
    }
    const engine::Vector3 home = origLocalPos;
    const engine::Vector3 start = t->Position();
    const engine::Vector3 up = engine::Vector3::Up();
    // Starting here covers a space that is gone before the first step: the leg then has no length
    // and completes at once.
    engine::Vector3 destination = start;
    curState = ChakraState::FlyingOut;
    float p = 0;
    engine::Vector3 previous = start;

    // One point of a leg from `from` to `to` at phase p, banked by `bank`.
    auto Place = [&](engine::Vector3 from, engine::Vector3 to, float (*bank)(float)) {
        const float d = engine::Vector3::Distance(from, to);
        const engine::Vector3 side_axis = engine::Vector3::Cross(up, (to - from).Normalized()) * side;
        p = Advance(p, speed, d, engine.DeltaTime());
        // Zero at both ends and 1 in the middle, so the bulge vanishes where a leg starts and
        // ends. On a leg of 10 with the default push and a side of 1, the offset is -0.75 at a
        // quarter of the way and -1 at the middle.
        const float k = 1 - std::fabs(0.5f - p) * 2;
        const engine::Vector3 position =
            engine::Vector3::Lerp(from, to, p) + side_axis * (d * FlightToTargetRightPush) * QuadOut(k);
        // Without movement there is no direction to look along, so the last rotation stays.
        if (position != previous) t->SetRotation(engine::Quaternion::LookRotation((position - previous).Normalized(), up));
        engine::Vector3 euler = t->LocalEulerAngles();
        euler.z = bank(k) * FlightToTargetMaxYaw * side;
        t->SetLocalEulerAngles(euler);
        previous = position;
        t->SetPosition(position);
    };

    // The destination is worked out anew on every frame, so the curve bends after a moving target.
    do {
        // A target that is gone leaves the disc its last destination.
        if (!hasSpace) destination = dest;
        else if (space) destination = space->TransformPoint(dest);
        Place(start, destination, CubicOut);
        SpinSpeed = p;
        co_await engine::NextFrame();
    } while (p < 1);

    // Stored before the handler is called, so that the handler can read ImpactPosition.
    _impactPosition = t->Position();
    // A target that disappeared during the flight is not reported, though the disc still completes
    // the trip.
    if (hasTarget && target) {
        if (particles_Impact) particles_Impact->Play();
        if (OnTargetHit) OnTargetHit(target.Get());
    }
    GlowStrength = 1;
    curState = ChakraState::FlyingBack;
    // Place advances this shared phase, so it must be back at zero or the return leg would end on
    // its first step.
    p = 0;
    do {
        // The disc's place is converted on each pass because the parent may move while the disc is
        // away.
        const engine::Vector3 back = parent ? parent->TransformPoint(home) : home;
        Place(destination, back, QuadInOut);
        GlowStrength = std::min(GlowStrength, CircOutFalling(p));
        co_await engine::NextFrame();
    } while (p < 1);

    // Sets the local pose exactly, removing the tilt left over from the flight.
    t->SetLocalPosition(home);
    t->SetLocalRotation(engine::Quaternion::Identity());
    if (hitCollider) hitCollider->SetEnabled(false);
    if (renderer_Trail) {
        renderer_Trail->SetEmitting(false);
        // Emission has stopped, and the wait lets the remaining trail run out before its renderer
        // is switched off. The disc cannot be thrown again until then.
        co_await engine::WaitForSeconds(renderer_Trail->Time());
        if (renderer_Trail) renderer_Trail->SetEnabled(false);
    }
    curState = ChakraState::InHand;
}

}  // namespace chapters
