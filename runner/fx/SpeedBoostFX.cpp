/*
 * Drives a shell material and its trails from two phases between 0 and 1, one for visibility and
 * one for the blink. The setters change flags and the blink's direction, while the frame update
 * moves the phases and writes the resulting colour, widths and lengths. Setup comes first, since
 * it gives the renderer its own material and prepares the trails.
 */
#include "runner/fx/SpeedBoostFX.h"

#include "core/MaterialExtension.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "runner/fx/ManualTrail.h"

namespace runner {

void SpeedBoostFX::Setup() {
    engine::Renderer* renderer = _renderer.Get();
    if (renderer) {
        // The clone keeps the colour changes made here away from other renderers that use the same
        // material.
        std::shared_ptr<engine::Material> shared = renderer->GetSharedMaterial();
        _mat = core::MaterialExtension::Clone(shared.get());
        if (_mat) renderer->SetSharedMaterial(_mat);
    }
    _phaseVisibility = 0;
    if (_mat) {
        engine::Color c = _mat->GetColor();
        c.a = 0;
        _mat->SetColor(c);
    }
    if (renderer) renderer->SetEnabled(false);
    for (auto& ref : _trails)
        if (ManualTrail* trail = ref.Get()) {
            trail->Setup();
            trail->SetTrailWidth(0);
        }
    SetIsVisible(false);
}

void SpeedBoostFX::SetIsVisible(bool visible) {
    // Only a change from hidden gathers the trails; renewing a visible boost leaves them stretched
    // out.
    if (visible && !_isVisible)
        for (auto& ref : _trails)
            if (ManualTrail* trail = ref.Get()) trail->ResetPoints();
    _isVisible = visible;
    _isBlinking = false;
    _directionBlink = -1;
    // Enabled for hiding too, because the fade-out needs the frame updates. The update switches
    // both off again once the alpha is 0.
    SetEnabled(true);
    if (engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(true);
}

void SpeedBoostFX::SetIsBlinking(bool blinking) {
    if (blinking == _isBlinking) return;
    _isBlinking = blinking;
    _directionBlink = blinking ? 1.0f : -1.0f;
}

void SpeedBoostFX::EachFrame() {
    const float dt = engine::Engine::Current().DeltaTime();
    _phaseVisibility = engine::Mathf::Clamp01(_phaseVisibility + dt * (_isVisible ? 2.0f : -2.0f));
    // At 4 per second the blink takes 0.25 s to reach the other colour and as long to return.
    _phaseBlink = engine::Mathf::Clamp01(_phaseBlink + dt * 4.0f * _directionBlink);
    for (auto& ref : _trails) {
        ManualTrail* trail = ref.Get();
        if (!trail) continue;
        // Appearing trails grow in length at full width; disappearing ones keep their length and
        // grow thin.
        if (_isVisible) {
            trail->SetTrailWidth(1);
            trail->SetLengthScalar(_phaseVisibility);
        } else {
            trail->SetTrailWidth(_phaseVisibility);
            trail->SetLengthScalar(1);
        }
    }
    // Clamp01 lands exactly on 0 or 1, so the equality tests do catch both ends.
    if (_isBlinking && (_phaseBlink == 0 || _phaseBlink == 1)) _directionBlink = -_directionBlink;
    engine::Color c = engine::Color::Lerp(_colorNormal, _colorBlink, _phaseBlink);
    c.a *= _phaseVisibility;
    if (_mat) _mat->SetColor(c);
    if (c.a == 0) {
        SetEnabled(false);
        if (engine::Renderer* renderer = _renderer.Get()) renderer->SetEnabled(false);
    }
}

}  // namespace runner
