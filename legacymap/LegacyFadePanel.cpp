/*
 * Looks the fader up once at creation and routes creation and both fades through a checked
 * accessor that reports a missing one. The fader's alpha doubles as the panel's visible state, so
 * a panel that is still fading out counts as active until its alpha reaches 0.
 */
#include "legacymap/LegacyFadePanel.h"

#include "core/ui/controls/CanvasFader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace legacymap {

void LegacyFadePanel::WhenCreated() {
    engine::SceneObject* own = GetSceneObject();
    _fader = own ? own->GetComponent<core::CanvasFader>() : nullptr;
    if (core::CanvasFader* fader = FaderOrReport()) fader->SetAlpha(startHidden ? 0.0f : 1.0f);
}

core::CanvasFader* LegacyFadePanel::Fader() const { return _fader.Get(); }

core::CanvasFader* LegacyFadePanel::FaderOrReport() {
    core::CanvasFader* fader = _fader.Get();
    if (!fader && !_reportedMissingFader) {
        _reportedMissingFader = true;
        engine::Debug::LogError(Name() + ": no CanvasFader on the panel's object");
    }
    return fader;
}

bool LegacyFadePanel::IsActive() const {
    // Reads the reference directly, because FaderOrReport is not const and would log from a plain
    // query.
    core::CanvasFader* fader = _fader.Get();
    return fader && fader->Alpha() != 0;
}

void LegacyFadePanel::FadeShow(bool setInteractable) {
    if (core::CanvasFader* fader = FaderOrReport()) fader->FadeIn(fadeTime, 1, setInteractable);
}

void LegacyFadePanel::FadeHide(bool isInstant) {
    if (core::CanvasFader* fader = FaderOrReport()) fader->FadeOut(isInstant ? 0.0f : fadeTime);
}

}  // namespace legacymap
