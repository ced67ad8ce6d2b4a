#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class ParticleSystem;
class TextLabel3D;
class Transform;
}  // namespace engine

namespace runner {

// The floating combo multiplier ("x{0}") above the player: for 3 s of game time it rises,
// fades and scales along its curves, with a burst and orbiting particles.
class MultiplierText : public engine::Component {
public:
    static constexpr float _TranslateDistanceY = 0.75f;
    static constexpr float _showDuration = 3;
    static constexpr float _orbitingDuration = 2.5f;

    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::TextLabel3D> _textLabel;
    engine::Ref<engine::ParticleSystem> _emitterBurst;
    engine::Ref<engine::ParticleSystem> _emitterOrbitingParticles;
    engine::AnimationCurve _curvePosY = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve _curveAlpha = engine::AnimationCurve::Linear(0, 1, 1, 0);
    engine::AnimationCurve _curveScale = engine::AnimationCurve::Linear(0, 1, 1, 1);

    void WhenStarted() override;
    void EachFrame() override;

    virtual void Show(int multiplier);
    virtual void Hide();
    bool IsShowing() const { return _on; }

private:
    double _showTimeStart = 0;
    double _showTimeEnd = 0;
    bool _on = false;
};

}  // namespace runner
