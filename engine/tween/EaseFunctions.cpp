/*
 * Turns linear progress into eased progress. The overloads of Evaluate that take an ease all end
 * in the switch over the four-argument form, after filling in default parameters or dividing
 * elapsed time by duration; the curve overload samples the curve instead. The elastic shapes share
 * one phase helper, and the three bounce shapes are built from OutBounce. The functions keep no
 * state, so the result depends on the arguments alone.
 */
#include "engine/tween/EaseFunctions.h"

#include <cmath>
#include <numbers>

#include "engine/math/AnimationCurve.h"

namespace engine {

namespace {
constexpr float Pi = std::numbers::pi_v<float>;
constexpr float HalfPi = Pi / 2.0f;
constexpr float TwoPi = Pi * 2.0f;

float Pow2(float x) {
    return x * x;
}

// The shared elastic shape: a sine wave of `period` under an exponential envelope. Amplitudes
// below 1 would leave the curve short of its end, so they count as 1.
float ElasticPhase(float amplitude, float period, float& a) {
    // With amplitude 1 the arcsine below is a quarter turn, which is why the phase is a quarter of
    // the period.
    if (amplitude < 1.0f) {
        a = 1.0f;
        return period / 4.0f;
    }
    a = amplitude;
    // The phase makes a * sin(-s * 2pi / period) equal -1, which joins the curve to its resting
    // value. For amplitude 2, asin(0.5) is pi/6, so the phase is period / 12.
    return period / TwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
    // The envelope is still 2^-10 at the far end, so the formula would miss 0 slightly; both ends
    // are returned exactly instead.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    if (period <= 0.0f) period = 0.3f;
    float a;
    float s = ElasticPhase(amplitude, period, a);
    float u = t - 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u - s) * TwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    if (period <= 0.0f) period = 0.3f;
    float a;
    float s = ElasticPhase(amplitude, period, a);
    return a * std::exp2(-10.0f * t) * std::sin((t - s) * TwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    if (period <= 0.0f) period = 0.45f;
    float a;
    float s = ElasticPhase(amplitude, period, a);
    float u = 2.0f * t - 1.0f;
    // u runs from -1 to 1 and the envelope peaks in the middle. At u = 0 the sine term is -1 / a,
    // so both halves give 0.5 and meet without a step.
    if (u < 0.0f) return -0.5f * a * std::exp2(10.0f * u) * std::sin((u - s) * TwoPi / period);
    return 0.5f * a * std::exp2(-10.0f * u) * std::sin((u - s) * TwoPi / period) + 1.0f;
}
}  // namespace

float EaseFunctions::OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    // Four parabolas with the same steepness, each meeting the next at 1. The first reaches 7.5625
    // / 2.75^2 = 1 at t = 1/2.75; the later ones dip to 0.75, 0.9375 and 0.984375, and the last is
    // back at 1 when t = 1.
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float EaseFunctions::Evaluate(Ease ease, float t) {
    // The third parameter means amplitude for elastic eases and overshoot for back eases, so its
    // default depends on the ease. The period of 0 makes the elastic helpers pick their own.
    bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    return Evaluate(ease, t, elastic ? 1.0f : DefaultOvershoot, 0.0f);
}

float EaseFunctions::Evaluate(Ease ease, float elapsed, float duration) {
    return Evaluate(ease, duration > 0.0f ? elapsed / duration : 1.0f);
}

float EaseFunctions::Evaluate(const AnimationCurve& curve, float t) {
    const auto& keys = curve.Keys();
    // A curve without keys leaves progress linear, and front() and back() need at least one key.
    if (keys.empty()) return t;
    float start = keys.front().time;
    float end = keys.back().time;
    // With keys from time 2 to 6, t = 0.25 samples the curve at 3.
    return curve.Evaluate(start + (end - start) * t);
}

float EaseFunctions::Evaluate(Ease ease, float t, float s, float period) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * HalfPi);
        case Ease::OutSine:
            return std::sin(t * HalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(Pi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first around (0.5, 0.5): t = 0.75 gives 1 - 0.5 * 0.25 =
            // 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 0.5f * Pow2(-2.0f * t + 2.0f);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 0.5f * std::pow(-2.0f * t + 2.0f, 3.0f);
        case Ease::InQuart:
            return Pow2(t * t);
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * Pow2(t * t) : 1.0f - 0.5f * std::pow(-2.0f * t + 2.0f, 4.0f);
        case Ease::InQuint:
            return Pow2(t * t) * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * Pow2(t * t) * t : 1.0f - 0.5f * std::pow(-2.0f * t + 2.0f, 5.0f);
        case Ease::InExpo:
            // The exponential is 2^-10 at t = 0, so the start needs its own case to be exactly 0.
            return t == 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t == 0.0f) return 0.0f;
            if (t == 1.0f) return 1.0f;
            return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                            : 0.5f * (2.0f - std::exp2(-20.0f * t + 10.0f));
        case Ease::InCirc:
            // Clamping the radicand keeps a t slightly outside the range from producing NaN.
            return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc:
            return std::sqrt(std::fmax(0.0f, 1.0f - Pow2(t - 1.0f)));
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - Pow2(2.0f * t))))
                            : 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - Pow2(-2.0f * t + 2.0f))) + 1.0f);
        case Ease::InElastic:
            return InElastic(t, s, period);
        case Ease::OutElastic:
            return OutElastic(t, s, period);
        case Ease::InOutElastic:
            return InOutElastic(t, s, period);
        case Ease::InBack:
            // The squared term outweighs the cubic one early on, so progress first goes negative:
            // about -0.088 at t = 0.5 with the default overshoot.
            return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            float k = s * 1.525f;
            float u = 2.0f * t;
            // At u = 1 both halves give 0.5 whatever k is, so the overshoot can change without
            // opening a gap in the middle.
            if (u < 1.0f) return 0.5f * (u * u * ((k + 1.0f) * u - k));
            u -= 2.0f;
            return 0.5f * (u * u * ((k + 1.0f) * u + k) + 2.0f);
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached for a value outside the enumerators; progress then stays linear.
    return t;
}

}  // namespace engine
