/*
 * Animates a row of transforms as a travelling wave. Each frame turns the game time and a
 * chevron's index into a phase from 0 to 1, which samples two curves for height, pitch and colour.
 * No progress is stored between frames, so these depend only on the time and the settings.
 */
#include "core/ui/effects/ChevronWaveEffect.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace core {

// Replaces the whole row. The order matters, as the place in the list sets each chevron's phase.
void ChevronWaveEffect::SetChevrons(const std::vector<engine::Transform*>& chevrons) {
    _chevrons.clear();
    for (engine::Transform* t : chevrons) _chevrons.emplace_back(t);
}

void ChevronWaveEffect::SetWave(float updateSpeed, float waveDurationPercent, float updateGap) {
    _updateSpeed = updateSpeed;
    _waveDurationPercent = waveDurationPercent;
    _updateGap = updateGap;
}

void ChevronWaveEffect::SetMotion(float verticalOffset, float pitchAngle,
                                  engine::AnimationCurve translationCurve,
                                  engine::AnimationCurve pitchCurve) {
    _verticalOffset = verticalOffset;
    _pitchAngle = pitchAngle;
    _translationCurve = std::move(translationCurve);
    _pitchCurve = std::move(pitchCurve);
}

void ChevronWaveEffect::SetColors(const engine::Color& muted, const engine::Color& lit) {
    _colorMuted = muted;
    _colorLit = lit;
}

// Takes the fractional part of the scaled time as the place in the cycle, then stretches the
// wave's share of the cycle to 0 to 1. With speed 1, gap 0.25 and duration 0.2, index 1 at time
// 0.85 gives a = 1.1, fraction 0.1 and phase 0.5.
float ChevronWaveEffect::PhaseAt(int index, double time) const {
    double a = (time + static_cast<double>(_updateGap) * index) * _updateSpeed;
    // Subtracting the floor keeps the fraction positive for a negative speed too: a = -0.25 gives
    // 0.75.
    float fraction = static_cast<float>(a - std::floor(a));
    // A wave of no length is over at once.
    if (_waveDurationPercent <= 0) return 1;
    return engine::Mathf::Min(1.0f, fraction / _waveDurationPercent);
}

void ChevronWaveEffect::EachFrame() {
    double now = engine::Time::GameTime();
    for (size_t i = 0; i < _chevrons.size(); ++i) {
        engine::Transform* chevron = _chevrons[i].Get();
        if (!chevron) continue;
        float phase = PhaseAt(static_cast<int>(i), now);
        float lift = _translationCurve.Evaluate(phase);
        engine::Vector3 p = chevron->LocalPosition();
        // The height is set, not added, so the chevron's own local y is overwritten.
        chevron->SetLocalPosition({p.x, lift * _verticalOffset, p.z});
        engine::Vector3 euler = chevron->LocalEulerAngles();
        chevron->SetLocalEulerAngles({_pitchCurve.Evaluate(phase) * _pitchAngle, euler.y, euler.z});
        if (engine::Renderer* renderer = chevron->GetComponent<engine::Renderer>())
            if (auto material = renderer->GetMaterial())
                material->SetColor(engine::Color::Lerp(_colorMuted, _colorLit, lift));
    }
}

}  // namespace core
