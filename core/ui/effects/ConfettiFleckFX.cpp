/*
 * Computes the pose of a confetti piece from the phase its owner sets; nothing here advances that
 * phase. Every frame the phase is divided by the lifetime, and the capped result samples four
 * curves for the rod's angle and the fleck's distance, angle and alpha. The targets come from
 * `SetValues` or from `RandomizeValues`, which also colours and sizes the fleck.
 */
#include "core/ui/effects/ConfettiFleckFX.h"

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/services/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace core {

ConfettiFleckFX::ConfettiFleckFX(const ConfettiFleckFX& other) = default;

void ConfettiFleckFX::SetParts(engine::RectTransform* fleck, engine::Image* imageFleck) {
    _fleck = fleck;
    _imageFleck = imageFleck;
}

void ConfettiFleckFX::SetCurves(engine::AnimationCurve rodLength, engine::AnimationCurve rodRot,
                                engine::AnimationCurve fleckRot, engine::AnimationCurve fleckAlpha) {
    _rodLengthCurve = std::move(rodLength);
    _rodRotCurve = std::move(rodRot);
    _fleckRotCurve = std::move(fleckRot);
    _fleckAlphaCurve = std::move(fleckAlpha);
}

void ConfettiFleckFX::SetValues(float maxLifetime, float rodTargetLength, float rodTargetAngle,
                                float fleckStartAngle, float fleckTargetAngle) {
    _maxLifetime = maxLifetime;
    _rodTargetLength = rodTargetLength;
    _rodTargetAngle = rodTargetAngle;
    _fleckStartAngle = fleckStartAngle;
    _fleckTargetAngle = fleckTargetAngle;
}

void ConfettiFleckFX::RandomizeValues() {
    engine::Random& random = engine::Engine::Current().GetRandom();
    // Picks a direction apart from the size of the angle, so the rod angle falls in 15 to 125 or
    // -125 to -15 and is never close to zero.
    auto sign = [&random] { return engine::Mathf::Sign(random.Range(-1.0f, 1.0f)); };
    _maxLifetime = random.Range(0.5f, 1.0f);
    _rodTargetLength = random.Range(350.0f, 900.0f);
    _rodTargetAngle = random.Range(15.0f, 125.0f) * sign();
    _fleckStartAngle = random.Range(-90.0f, 90.0f);
    _fleckTargetAngle = random.Range(45.0f, 360.0f) * sign();
    // The hue is free, but saturation stays at 0.5 or more and value at 0.95 or more, so no fleck
    // comes out grey or dark.
    engine::Color color = engine::Color::HSVToRGB(random.Range(0.0f, 1.0f), random.Range(0.5f, 1.0f),
                                                  random.Range(0.95f, 1.0f));
    float width = random.Range(100.0f, 180.0f);
    float height = random.Range(67.0f, 120.0f);
    float scale = random.Range(0.5f, 1.333f);
    if (engine::Image* image = _imageFleck.Get()) {
        image->SetColor(color);
        if (engine::Engine::Current().IsPlaying())
            if (const auto& material = image->GetMaterial())
                material->SetVector("_VertUVs", {random.Range(0.3f, 0.7f), random.Range(1.0f, 4.0f),
                                                 random.Range(0.7f, 1.1f), random.Range(0.0f, 0.5f)});
    }
    if (engine::RectTransform* fleck = _fleck.Get()) {
        fleck->SetSizeDelta({width, height});
        // One scale for all axes keeps the proportions of the size: 150 x 100 at scale 0.5 appears
        // as 75 x 50.
        fleck->SetLocalScale({scale, scale, scale});
    }
}

void ConfettiFleckFX::EachFrame() {
    // A piece with a shorter lifetime finishes earlier in the same phase: with lifetime 0.5, phase
    // 0.25 gives t = 0.5, and from phase 0.5 on t stays 1. A lifetime of zero or less counts as
    // finished, which also avoids the division.
    float t = _maxLifetime > 0 ? engine::Mathf::Min(1.0f, Phase / _maxLifetime) : 1.0f;
    engine::Transform* own = GetTransform();
    engine::Vector3 euler = own->LocalEulerAngles();
    own->SetLocalEulerAngles({euler.x, euler.y, _rodRotCurve.Evaluate(t) * _rodTargetAngle});
    if (engine::RectTransform* fleck = _fleck.Get()) {
        engine::Vector2 p = fleck->AnchoredPosition();
        fleck->SetAnchoredPosition({p.x, _rodLengthCurve.Evaluate(t) * _rodTargetLength});
        engine::Vector3 fe = fleck->LocalEulerAngles();
        // Unclamped, so a curve that goes above 1 overshoots the target: from -15 to 45, a curve
        // value of 1.1 gives 51 degrees.
        fleck->SetLocalEulerAngles(
            {fe.x, fe.y,
             engine::Mathf::LerpUnclamped(_fleckStartAngle, _fleckTargetAngle, _fleckRotCurve.Evaluate(t))});
    }
    if (engine::Image* image = _imageFleck.Get()) {
        engine::Color c = image->GetColor();
        // Only the alpha is replaced, so the colour drawn by `RandomizeValues` survives the fade.
        c.a = _fleckAlphaCurve.Evaluate(t);
        image->SetColor(c);
    }
}

}  // namespace core
