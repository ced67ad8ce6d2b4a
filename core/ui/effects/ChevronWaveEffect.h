#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace core {

// A wave along a row of chevrons: each cycle (1 / `_updateSpeed` s of game time) every chevron
// runs through its curves during the first `_waveDurationPercent` of the cycle and holds their end
// values for the rest, `_updateGap` of a cycle ahead of the one before it. A chevron rises by
// translation curve x `_verticalOffset`, pitches by pitch curve x `_pitchAngle` degrees, and its
// material blends from the muted to the lit colour by the translation curve.
class ChevronWaveEffect : public engine::Component {
public:
    // Layout.
    void SetChevrons(const std::vector<engine::Transform*>& chevrons);
    void SetWave(float updateSpeed, float waveDurationPercent, float updateGap);
    void SetMotion(float verticalOffset, float pitchAngle, engine::AnimationCurve translationCurve,
                   engine::AnimationCurve pitchCurve);
    void SetColors(const engine::Color& muted, const engine::Color& lit);

    // The phase of chevron `index` at game time `time`.
    float PhaseAt(int index, double time) const;

    void EachFrame() override;

private:
    std::vector<engine::Ref<engine::Transform>> _chevrons;
    float _updateSpeed = 1;
    float _waveDurationPercent = 0.2f;
    float _updateGap = 0.25f;
    float _verticalOffset = 0.5f;
    float _pitchAngle = 33;
    engine::Color _colorMuted = engine::Color::Gray();
    engine::Color _colorLit = engine::Color::White();
    engine::AnimationCurve _translationCurve;
    engine::AnimationCurve _pitchCurve;
};

}  // namespace core
