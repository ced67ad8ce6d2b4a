/*
 * Takes a prop from whole to debris through three stages. At the start the child bodies are
 * gathered and hidden; the explosion wakes them, hides the prop and starts the routine that
 * shrinks and removes them all. A build-up, a delayed call and a kill each end in Explode, where
 * the stage lets only the first one through.
 */
#include "chapters/core/BreakableFXController.h"

#include <algorithm>
#include <cmath>

#include "chapters/core/FadingOneShotSFX.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/services/Random.h"
#include "location/core/ElectrifiedFXController.h"

namespace chapters {

namespace {
double Now() { return engine::Engine::Current().GameTime(); }

// Takes the shortest turn on each axis, so going from 350 to 10 degrees is +20 and not -340.
engine::Vector3 DeltaAngles(const engine::Vector3& from, const engine::Vector3& to) {
    return {engine::Mathf::DeltaAngle(from.x, to.x), engine::Mathf::DeltaAngle(from.y, to.y),
            engine::Mathf::DeltaAngle(from.z, to.z)};
}
}  // namespace

void BreakableFXController::WhenStarted() {
    detonationStage = DetonationStage::PreDetonation;
    pieces.clear();
    for (engine::Rigidbody* body : GetSceneObject()->GetComponentsInChildren<engine::Rigidbody>(true)) {
        // The search can also return a body on the prop itself, which must not be hidden or thrown
        // as a piece.
        if (body->GetSceneObject() == GetSceneObject()) continue;
        body->SetIsKinematic(true);
        // As triggers the pieces can overlap without pushing each other apart when Explode
        // activates them; PiecesLifetimeRoutine makes them solid later.
        if (auto* collider = body->GetSceneObject()->GetComponent<engine::Collider>()) collider->SetIsTrigger(true);
        body->GetSceneObject()->SetActive(false);
        pieces.emplace_back(body);
    }
}

bool BreakableFXController::IsElectrified() const { return _electrifiedFX && _electrifiedFX->IsShowing(); }

void BreakableFXController::Shock(float duration) { StartRoutine(ShockRoutine(duration)); }

engine::Routine BreakableFXController::ShockRoutine(float duration) {
    // Without an electrified effect there is no wait, and OnShocked fires at once.
    if (_electrifiedFX) {
        _electrifiedFX->Show(duration);
        co_await engine::WaitForSeconds{duration};
    }
    if (OnShocked) OnShocked();
}

void BreakableFXController::BuildUpToExplosion(engine::Vector3 origin, float duration, float explosionForce,
                                               float explosionRadius, float shakeScalar) {
    // Only the first build-up is accepted; a call during one, or after the explosion, does
    // nothing.
    if (detonationStage != DetonationStage::PreDetonation) return;
    detonationStage = DetonationStage::BuildingUp;
    if (OnPreDetonation) OnPreDetonation();
    StartRoutine(BuildUpAndExplode(origin, duration, explosionForce, explosionRadius, shakeScalar));
}

engine::Routine BreakableFXController::BuildUpAndExplode(engine::Vector3 origin, float duration, float explosionForce,
                                                         float explosionRadius, float shakeScalar) {
    // If something else explodes the prop during this wait, the stage check in Explode turns the
    // call below into a no-op.
    co_await StartRoutine(BuildUpIE(duration, shakeScalar));
    Explode(explosionForce, origin, explosionRadius);
}

void BreakableFXController::NewShakeTarget(float phase, float shakeScalar) {
    engine::Random& random = engine::Engine::Current().GetRandom();
    // Each swing begins at the current angles, but its target is measured from the resting
    // _startEuler, so the offsets do not add up and drift.
    _shakeStart = GetTransform()->LocalEulerAngles();
    const engine::Vector3 r{random.Range(-maxShakeAmount.x, maxShakeAmount.x),
                            random.Range(-maxShakeAmount.y, maxShakeAmount.y),
                            random.Range(-maxShakeAmount.z, maxShakeAmount.z)};
    _shakeTarget = _startEuler + r * buildup_Shake.Evaluate(phase) * shakeScalar;
    _shakePhase = 0;
    // Turns degrees per second into phase per second: at 540 degrees per second a span of 90 gives
    // 6, so the swing takes a sixth of a second.
    const float span = DeltaAngles(_shakeStart, _shakeTarget).Magnitude();
    // A target equal to its start is reached at once; a new one is drawn on the next frame.
    _shakeSpeed = span > 0 ? ShakeSpeed / span : INFINITY;
}

engine::Routine BreakableFXController::BuildUpIE(float duration, float shakeScalar) {
    const double start = Now();
    std::shared_ptr<engine::Material> material = renderer_Main ? renderer_Main->GetMaterial() : nullptr;
    _startEuler = GetTransform()->LocalEulerAngles();
    _buildupPhase = 0;
    NewShakeTarget(0, shakeScalar);
    // With a zero duration the body never runs, and BuildUpAndExplode goes straight on to the
    // explosion.
    while (Now() < start + duration) {
        _buildupPhase = duration > 0 ? std::min(1.0f, static_cast<float>(Now() - start) / duration) : 1.0f;
        if (material) material->SetFloat("_DiffuseScalar", buildup_DiffuseScalar.Evaluate(_buildupPhase));
        _shakePhase = std::min(1.0f, _shakePhase + engine::Engine::Current().DeltaTime() * _shakeSpeed);
        const engine::Vector3 delta = DeltaAngles(_shakeStart, _shakeTarget);
        // Adding a part of the shortest delta, instead of blending the raw angles, avoids a spin
        // the long way round at the 0/360 seam.
        GetTransform()->SetLocalEulerAngles(_shakeStart + delta * _shakePhase);
        // The next target uses the current build-up phase, so buildup_Shake sets the strength of
        // each new swing.
        if (_shakePhase >= 1) NewShakeTarget(_buildupPhase, shakeScalar);
        co_await engine::NextFrame{};
    }
}

void BreakableFXController::ExplodeIfNotExplodingWithin(float explosionForce, engine::Vector3 origin,
                                                        float explosionRadius, float delay) {
    // Only an explosion cancels the delayed one; a build-up still running when the delay ends is
    // overtaken by it.
    StartRoutine(ExplodeLater(explosionForce, origin, explosionRadius, delay));
}

engine::Routine BreakableFXController::ExplodeLater(float explosionForce, engine::Vector3 origin, float explosionRadius,
                                                    float delay) {
    co_await engine::WaitForSeconds{delay};
    Explode(explosionForce, origin, explosionRadius);
}

// The largest side of the bounds sets the strength: a 1 x 3 x 2 prop gets force 3 and radius 6.
// Without a renderer both are 0, yet the prop still breaks.
void BreakableFXController::KillInteractable(location::IInteractable*) {
    float s = 0;
    if (renderer_Main) {
        const engine::Vector3 size = renderer_Main->GetBounds().Size();
        s = std::max({size.x, size.y, size.z});
    }
    ExplodeIfNotExplodingWithin(s, GetTransform()->Position(), 2 * s, 0.1f);
}

void BreakableFXController::Explode(float explosionForce, engine::Vector3 origin, float explosionRadius) {
    if (detonationStage == DetonationStage::PostDetonation) return;
    // Set before OnExplode runs, so a listener that calls Explode again returns at the check
    // above.
    detonationStage = DetonationStage::PostDetonation;
    if (_electrifiedFX) _electrifiedFX->Show(0);
    if (OnExplode) OnExplode();

    engine::Random& random = engine::Engine::Current().GetRandom();
    if (sfxPieces) {
        sfxPieces->Play(random.Range(0.0f, 0.5f));
        // Detached with its world placement kept, because the prop is destroyed at the end of the
        // routine and would take a child sound with it.
        sfxPieces->GetTransform()->SetParent(nullptr, true);
    }
    if (auto* collider = GetSceneObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (auto* renderer = GetSceneObject()->GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
    if (auto* particles = GetSceneObject()->GetComponent<engine::ParticleSystem>()) particles->Play();
    for (const auto& piece : pieces) {
        // A piece destroyed in the meantime leaves an empty reference, which each loop over the
        // pieces skips.
        if (!piece) continue;
        piece->GetSceneObject()->SetActive(true);
        // Must come before the force and torque, since a kinematic body does not respond to them.
        piece->SetIsKinematic(false);
        piece->AddExplosionForce(explosionForce, origin, explosionRadius, 2);
        piece->AddTorque({random.Range(-360.0f, 360.0f), random.Range(-360.0f, 360.0f), random.Range(-360.0f, 360.0f)});
        if (auto* particles = piece->GetSceneObject()->GetComponent<engine::ParticleSystem>()) particles->Play();
    }
    // The prop's object stays active with only its collider and renderer off, because this routine
    // still has to run on it.
    StartRoutine(PiecesLifetimeRoutine(Now()));
}

engine::Routine BreakableFXController::PiecesLifetimeRoutine(double explosionTime) {
    co_await engine::WaitForSeconds{PiecesSolidDelay};
    for (const auto& piece : pieces)
        if (piece)
            if (auto* collider = piece->GetSceneObject()->GetComponent<engine::Collider>()) collider->SetIsTrigger(false);
    // Counted from the explosion and not from the moment the wait returned, so a late frame does
    // not lengthen the pieces' life.
    const double shrinkStart = explosionTime + PiecesSolidDelay;
    while (Now() < shrinkStart + PiecesLifetime) {
        // Falls linearly from 1 towards 0: half a second into the 2-second lifetime the scale is
        // 0.75.
        const float scale = 1 - static_cast<float>(Now() - shrinkStart) / PiecesLifetime;
        for (const auto& piece : pieces)
            if (piece) piece->GetTransform()->SetLocalScale(engine::Vector3{1, 1, 1} * scale);
        co_await engine::NextFrame{};
    }
    for (const auto& piece : pieces)
        if (piece) engine::Destroy(piece->GetSceneObject());
    pieces.clear();
    // The prop goes last, once its pieces are dealt with, as it is the owner of this routine.
    engine::Destroy(GetSceneObject());
}

}  // namespace chapters
