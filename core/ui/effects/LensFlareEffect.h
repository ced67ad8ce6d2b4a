#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
}

namespace core {

// Two flare images scaled (times their scales at start) and faded by their curves of `_phase`.
// A play activates the object, runs the phase from 0 up past 1 (or from 1 down past 0) over the
// duration in game time, then deactivates the object; a new play stops the running one.
class LensFlareEffect : public engine::Component {
public:
    LensFlareEffect() = default;
    LensFlareEffect(const LensFlareEffect& other);

    void PlayForward(float duration);
    void PlayBackward(float duration);

    // Layout.
    void SetFlares(engine::Image* flareA, engine::Image* flareB);
    void SetCurves(engine::AnimationCurve aScale, engine::AnimationCurve bScale,
                   engine::AnimationCurve aAlpha, engine::AnimationCurve bAlpha);
    float Phase() const { return _phase; }
    void SetPhase(float phase) { _phase = phase; }

    void WhenStarted() override;
    void EachFrame() override;

private:
    void Play(float duration, bool forward);
    engine::Routine Run(float duration, bool forward);

    float _phase = 0;
    engine::AnimationCurve _flareAScale;
    engine::AnimationCurve _flareBScale;
    engine::AnimationCurve _flareAAlpha;
    engine::AnimationCurve _flareBAlpha;
    engine::Ref<engine::Image> _flareA;
    engine::Ref<engine::Image> _flareB;
    engine::Vector3 _startScaleA{1, 1, 1};
    engine::Vector3 _startScaleB{1, 1, 1};
};

}  // namespace core
