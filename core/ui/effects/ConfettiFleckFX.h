#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace core {

// One confetti piece on a rod, driven by `Phase` (0 to 1, set by its owner): over its lifetime
// the piece rolls to its rod angle, the fleck slides out along the rod, turns from its start to
// its target angle and fades by its curves. `RandomizeValues` gives each piece its own look.
class ConfettiFleckFX : public engine::Component {
public:
    float Phase = 0;

    ConfettiFleckFX() = default;
    ConfettiFleckFX(const ConfettiFleckFX& other);

    // Lifetime, rod length and angle, fleck angles, colour, size and scale, drawn uniformly; while
    // the game runs also the fleck material's "_VertUVs".
    void RandomizeValues();

    // Layout.
    void SetParts(engine::RectTransform* fleck, engine::Image* imageFleck);
    void SetCurves(engine::AnimationCurve rodLength, engine::AnimationCurve rodRot,
                   engine::AnimationCurve fleckRot, engine::AnimationCurve fleckAlpha);
    void SetValues(float maxLifetime, float rodTargetLength, float rodTargetAngle, float fleckStartAngle,
                   float fleckTargetAngle);

    float MaxLifetime() const { return _maxLifetime; }
    float RodTargetLength() const { return _rodTargetLength; }
    float RodTargetAngle() const { return _rodTargetAngle; }
    float FleckStartAngle() const { return _fleckStartAngle; }
    float FleckTargetAngle() const { return _fleckTargetAngle; }

    void EachFrame() override;

private:
    float _maxLifetime = 1;
    engine::AnimationCurve _rodLengthCurve;
    engine::AnimationCurve _rodRotCurve;
    engine::AnimationCurve _fleckRotCurve;
    engine::AnimationCurve _fleckAlphaCurve;
    engine::Ref<engine::RectTransform> _fleck;
    engine::Ref<engine::Image> _imageFleck;
    float _rodTargetLength = 800;
    float _rodTargetAngle = -90;
    float _fleckStartAngle = -15;
    float _fleckTargetAngle = -15;
};

}  // namespace core
