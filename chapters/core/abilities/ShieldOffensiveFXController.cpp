/*
 * Plays one timed flash on a shield material. Execute resets the timers and starts the particles,
 * EachFrame advances the timer, and Show turns it into curve values on the material.
 * SetShieldHitState can come in the middle of a run and adds the glow from that moment. Hide ends
 * the run and sets the colour alphas to 0.
 */
#include "chapters/core/abilities/ShieldOffensiveFXController.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace chapters {

void ShieldOffensiveFXController::WhenCreated() {
    shieldRenderer = GetComponentInChildren<engine::Renderer>();
    if (!shieldRenderer) shieldRenderer = GetComponent<engine::Renderer>();
    if (!shieldParticles) shieldParticles = GetComponent<engine::ParticleSystem>();
    matShield = shieldRenderer ? shieldRenderer->GetMaterial() : nullptr;
    // Show replaces only z of this vector and Hide writes it back whole, so it must be read before
    // the first Show.
    if (matShield) distortScaleStartValue = matShield->GetVector(DISTORT);
}

void ShieldOffensiveFXController::Execute() {
    isExecuting = true;
    shieldHitState = ShieldHitState::Neutal;
    timer = 0;
    hitMissTimer = 0;
    if (shieldParticles) shieldParticles->Play();
}

void ShieldOffensiveFXController::EachFrame() {
    if (!isExecuting) return;
    timer += engine::Engine::Current().DeltaTime() * speed;
    // The frame that passes 1 ends the run without drawing, so the values of the last Show stay
    // until Hide or another run.
    if (timer <= 1) Show(timer);
    else isExecuting = false;
}

void ShieldOffensiveFXController::Show(float a) {
    if (!matShield) return;
    matShield->SetColor(COLOR, engine::Color(1, 1, 1, ExecuteAlpha.Evaluate(a)));
    matShield->SetFloat(INNER_ALPHA_SCALE, ExecuteInnerAlphaScaler.Evaluate(a));
    matShield->SetVector(DISTORT, engine::Vector4(distortScaleStartValue.x, distortScaleStartValue.y,
                                                  ExecuteDistortScaleZ.Evaluate(a), distortScaleStartValue.w));
    if (shieldHitState == ShieldHitState::Neutal) return;
    // Counts only once a hit or miss is known, so the glow curve plays from its start however late
    // the blow lands.
    hitMissTimer += engine::Engine::Current().DeltaTime() * speed;
    const float glow = HitFX_GlowAlpha.Evaluate(hitMissTimer);
    matShield->SetColor(COLOR_GLOW, shieldHitState == ShieldHitState::Hit ? engine::Color(1, 1, 1, glow)
                                                                          : engine::Color(1, 0, 0, glow));
}

void ShieldOffensiveFXController::Hide() {
    isExecuting = false;
    if (!matShield) return;
    engine::Color color = matShield->GetColor(COLOR);
    color.a = 0;
    matShield->SetColor(COLOR, color);
    matShield->SetFloat(INNER_ALPHA_SCALE, 1);
    matShield->SetVector(DISTORT, distortScaleStartValue);
    matShield->SetColor(COLOR_GLOW, engine::Color(1, 1, 1, 0));
}

}  // namespace chapters
