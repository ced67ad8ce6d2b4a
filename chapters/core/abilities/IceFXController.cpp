/*
 * Drives the iceball's frost visuals from one value, TrailPhase, which rises from 0 to 1 and stays
 * there. WhenStarted records the base emission rates, the trail material and the first position;
 * EachFrame advances the phase, derives emission, condensation size and trail colour from it, and
 * turns the object along its movement. Explode releases the impact burst.
 */
#include "chapters/core/abilities/IceFXController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace chapters {

IceFXController::PhasingEmissionConfig::PhasingEmissionConfig(engine::ParticleSystem* ps, bool setToZero) : ps(ps) {
    // The base rate is read before any zeroing; read afterwards it would be 0 and the emitter
    // could never open.
    if (ps) baseEmissionRate = ps->RateOverTime().Constant();
    if (setToZero) SetEmissionPhase(0);
}

float IceFXController::PhasingEmissionConfig::EmissionPhase() const {
    // An emitter without emission reads as closed rather than as a division by zero.
    if (!ps || baseEmissionRate == 0) return 0;
    return ps->RateOverTime().Constant() / baseEmissionRate;
}

void IceFXController::PhasingEmissionConfig::SetEmissionPhase(float value) {
    if (ps) ps->SetRateOverTime(engine::MinMaxCurve(baseEmissionRate * value));
}

void IceFXController::WhenStarted() {
    emission_SnowFlakes = PhasingEmissionConfig(emitter_Snowflakes.Get(), true);
    emission_IdleSnowFlakes = PhasingEmissionConfig(emitter_IdleSnowflakes.Get(), false);
    if (renderer_Trail) {
        material_Trail = renderer_Trail->GetMaterial();
        if (material_Trail) trail_ColorRemap = material_Trail->GetVector("_ColorMap");
    }
    oldPos = GetTransform()->LocalPosition();
    TrailPhase = 0;
}

void IceFXController::EachFrame() {
    const float dt = engine::Engine::Current().DeltaTime();
    // At the default 0.25 s, a 0.05 s frame adds 0.2, so the trail is open after five frames; a
    // duration of zero opens it in one.
    const float opening = TrailOpeningDuration > 0 ? dt / TrailOpeningDuration : 1.0f;
    TrailPhase = std::min(1.0f, TrailPhase + opening);
    emission_SnowFlakes.SetEmissionPhase(TrailPhase);
    if (emitter_Condensation)
        emitter_Condensation->GetTransform()->SetLocalScale(engine::Vector3::One() *
                                                            engine::Mathf::Lerp(0.3f, 1.0f, TrailPhase));
    // At phase 0.2 the idle flakes emit at 80% of their base rate and the flight flakes at 20%.
    emission_IdleSnowFlakes.SetEmissionPhase(1 - TrailPhase);
    trail_ColorRemap.x = engine::Mathf::Lerp(trail_ColorRemapMinX, trail_ColorRemapMaxX,
                                             trail_OpeningCurve.Evaluate(TrailPhase));
    if (material_Trail) material_Trail->SetVector("_ColorMap", trail_ColorRemap);

    engine::Transform* t = GetTransform();
    const engine::Vector3 position = t->LocalPosition();
    // Without movement there is no direction to look along, so the last rotation stays.
    if (position != oldPos) t->SetLocalRotation(engine::Quaternion::LookRotation((position - oldPos).Normalized()));
    oldPos = position;
}

void IceFXController::Explode() {
    if (!emitter_Impact) return;
    // Unparenting with the world position kept lets the burst play on after the iceball is
    // destroyed.
    emitter_Impact->GetTransform()->SetParent(nullptr, true);
    emitter_Impact->Play(true);
}

}  // namespace chapters
