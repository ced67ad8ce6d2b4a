/*
 * Plays one timed pop-up at a time. Show stores a start and an end in game time, EachFrame turns
 * the elapsed share into alpha, scale and height, and Hide ends the display once that share
 * reaches 1. A Show during a running display restarts the time with the new number.
 */
#include "runner/hud/MultiplierText.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/TextLabel3D.h"

namespace runner {

void MultiplierText::WhenStarted() {
    if (engine::ParticleSystem* orbit = _emitterOrbitingParticles.Get()) orbit->SetDuration(_orbitingDuration);
    Hide();
}

void MultiplierText::Show(int multiplier) {
    if (engine::TextLabel3D* label = _textLabel.Get()) {
        // Appended, not "c" + a temporary: that makes GCC 12 warn falsely (-Wrestrict).
        label->SetText(std::string("x").append(std::to_string(multiplier)));
        label->GetSceneObject()->SetActive(true);
    }
    if (engine::ParticleSystem* burst = _emitterBurst.Get()) burst->Play();
    if (engine::ParticleSystem* orbit = _emitterOrbitingParticles.Get()) {
        orbit->SetEmissionEnabled(true);
        orbit->Play();
    }
    _showTimeStart = engine::Time::GameTime();
    _showTimeEnd = _showTimeStart + _showDuration;
    _on = true;
}

void MultiplierText::EachFrame() {
    if (!_on) return;
    const double now = engine::Time::GameTime();
    // Halfway, at 1.5 s, u is 0.5: the default curves give alpha 0.5 and a height of 0.375. The
    // clamp keeps a late frame from reading past the curves' end.
    const float u = engine::Mathf::Clamp01(static_cast<float>((now - _showTimeStart) / (_showTimeEnd - _showTimeStart)));
    if (engine::TextLabel3D* label = _textLabel.Get()) {
        label->SetAlpha(_curveAlpha.Evaluate(u));
        const float s = _curveScale.Evaluate(u);
        label->GetSceneObject()->GetTransform()->SetLocalScale({s, s, s});
        // Read after SetAlpha, so the particles follow the label's current color.
        if (engine::ParticleSystem* orbit = _emitterOrbitingParticles.Get()) orbit->SetStartColor(label->GetColor());
    }
    if (engine::Transform* root = _root.Get()) {
        engine::Vector3 p = root->LocalPosition();
        p.y = _curvePosY.Evaluate(u) * _TranslateDistanceY;
        root->SetLocalPosition(p);
    }
    // Checked last, so the end values are applied before the label goes.
    if (u >= 1) Hide();
}

void MultiplierText::Hide() {
    if (engine::TextLabel3D* label = _textLabel.Get()) label->GetSceneObject()->SetActive(false);
    if (engine::ParticleSystem* orbit = _emitterOrbitingParticles.Get()) orbit->Stop();
    _on = false;
}

}  // namespace runner
