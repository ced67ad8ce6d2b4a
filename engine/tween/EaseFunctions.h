#pragma once
#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;

// The easing formulas, usable on raw numbers as well as by tweens. `t` is the linear progress,
// normally in [0, 1]; values outside are not clamped, so the formulas extrapolate.
struct EaseFunctions {
    static constexpr float DefaultOvershoot = 1.70158f;

    // Canonical parameters: back overshoot 1.70158, elastic amplitude 1 with period 0.3 (0.45
    // for InOutElastic). `Unset` evaluates as OutQuad, the tween manager's initial default.
    static float Evaluate(Ease ease, float t);
    // With explicit parameters: `overshootOrAmplitude` is the back overshoot or the elastic
    // amplitude; `period` (elastic only) <= 0 means the canonical one.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);
    // Time t in [0, 1] mapped onto the curve's key range (first key time .. last key time).
    static float Evaluate(const AnimationCurve& curve, float t);
    // `elapsed` of `duration` seconds; a zero duration counts as finished.
    static float Evaluate(Ease ease, float elapsed, float duration);

    static float OutBounce(float t);
};

}  // namespace engine
