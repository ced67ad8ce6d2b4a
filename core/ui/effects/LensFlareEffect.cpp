/*
 * Plays a flare by splitting the work: a routine moves `_phase` through time, and `EachFrame`
 * turns the phase into scale and alpha for both images. Set the images before the component
 * starts, because their base scales are read then.
 */
#include "core/ui/effects/LensFlareEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace core {

LensFlareEffect::LensFlareEffect(const LensFlareEffect& other) = default;

void LensFlareEffect::SetFlares(engine::Image* flareA, engine::Image* flareB) {
    _flareA = flareA;
    _flareB = flareB;
}

void LensFlareEffect::SetCurves(engine::AnimationCurve aScale, engine::AnimationCurve bScale,
                                engine::AnimationCurve aAlpha, engine::AnimationCurve bAlpha) {
    _flareAScale = std::move(aScale);
    _flareBScale = std::move(bScale);
    _flareAAlpha = std::move(aAlpha);
    _flareBAlpha = std::move(bAlpha);
}

void LensFlareEffect::WhenStarted() {
    if (engine::Image* a = _flareA.Get()) _startScaleA = a->GetTransform()->LocalScale();
    if (engine::Image* b = _flareB.Get()) _startScaleB = b->GetTransform()->LocalScale();
}

void LensFlareEffect::EachFrame() {
    // Multiplies the recorded start scale rather than the current one, so the scaling does not
    // compound. Only the alpha of the colour changes.
    auto apply = [this](engine::Image* image, const engine::Vector3& start,
                        const engine::AnimationCurve& scale, const engine::AnimationCurve& alpha) {
        if (!image) return;
        image->GetTransform()->SetLocalScale(start * scale.Evaluate(_phase));
        engine::Color c = image->GetColor();
        c.a = alpha.Evaluate(_phase);
        image->SetColor(c);
    };
    apply(_flareA.Get(), _startScaleA, _flareAScale, _flareAAlpha);
    apply(_flareB.Get(), _startScaleB, _flareBScale, _flareBAlpha);
}

void LensFlareEffect::PlayForward(float duration) {
    Play(duration, true);
}

void LensFlareEffect::PlayBackward(float duration) {
    Play(duration, false);
}

void LensFlareEffect::Play(float duration, bool forward) {
    // The routine switches the object off when it ends, so a replay has to switch it on again
    // first.
    GetSceneObject()->SetActive(true);
    // Two routines at once would both write `_phase`, and the first to finish would deactivate the
    // object under the other.
    StopAllRoutines();
    StartRoutine(Run(duration, forward));
}

engine::Routine LensFlareEffect::Run(float duration, bool forward) {
    float t = forward ? 0.0f : 1.0f;
    while (forward ? t <= 1 : t >= 0) {
        // A play of no length is over in its first frame.
        float step = duration > 0 ? engine::Time::DeltaTime() / duration : 2.0f;
        // Steps before storing, so the last stored phase can lie past the end. With a duration of
        // 0.5 s and frames of 0.1 s the step is 0.2; with no duration the phase goes straight to
        // 2, or to -1 when playing backward, and the loop ends after one frame.
        t += forward ? step : -step;
        _phase = t;
        co_await engine::NextFrame{};
    }
    // Comes a frame after the final phase was stored, because the loop waits before it tests `t`
    // again.
    GetSceneObject()->SetActive(false);
}

}  // namespace core
