/*
 * Keeps the curves, material and timers of a shield flash. Execute starts a run that the frames
 * carry on, and the hit state, set from outside, decides the glow.
 */
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector4.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace chapters {

// Neutal stands for no result yet: Execute returns to it and Show then leaves the glow colour
// alone.
enum class ShieldHitState { Neutal = 0, Hit = 1, Miss = 2 };

// The glow of the heroine's shield swing, tinted white on a hit and red on a miss.
class ShieldOffensiveFXController : public engine::Component {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* COLOR_GLOW = "_ColorGlow";
    static constexpr const char* DISTORT = "_Distort";
    static constexpr const char* INNER_ALPHA_SCALE = "_InnerAlphaScaler";

    bool startVisible = false;
    // Scales both timers. A run lasts 1 / speed seconds, so 0.5 s at 2.
    float speed = 2.0f;
    engine::AnimationCurve ExecuteAlpha;
    engine::AnimationCurve ExecuteDistortScaleZ;
    engine::AnimationCurve ExecuteInnerAlphaScaler;
    engine::AnimationCurve HitFX_GlowAlpha;
    engine::Ref<engine::ParticleSystem> shieldParticles;

    bool IsExecuting() const { return isExecuting; }
    ShieldHitState HitState() const { return shieldHitState; }
    void Execute();
    // Takes the curve position, 0 to 1 from EachFrame. With a hit or miss set it also advances the
    // glow timer by a frame, so a second call in one frame speeds up the glow.
    void Show(float a);
    void Hide();
    void SetShieldHitState(ShieldHitState state) { shieldHitState = state; }

protected:
    void WhenCreated() override;
    void EachFrame() override;

private:
    engine::Ref<engine::Renderer> shieldRenderer;
    std::shared_ptr<engine::Material> matShield;
    engine::Vector4 distortScaleStartValue;
    bool isExecuting = false;
    float timer = 0;
    float hitMissTimer = 0;
    ShieldHitState shieldHitState = ShieldHitState::Neutal;
};

}  // namespace chapters
