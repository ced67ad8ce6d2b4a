/*
 * Runs an experience panel entirely through its fader. Visibility is read back from the fader's
 * alpha and not kept in a flag, so the panel still counts as visible while a fade-out is on its
 * way to 0.
 */
#include "core/ui/panels/BaseExperienceUI.h"

#include "core/ui/controls/CanvasFader.h"
#include "engine/core/Log.h"

namespace core {

void BaseExperienceUI::Setup() {
    CanvasFader* f = fader.Get();
    if (!f) {
        engine::Debug::LogError("BaseExperienceUI: \"" + Name() + "\" has no fader");
        return;
    }
    f->SetAlpha(0);
    f->SetInteractable(false);
}

void BaseExperienceUI::Show() {
    if (CanvasFader* f = fader.Get()) f->FadeIn(FadeSeconds, 1, false);
}

void BaseExperienceUI::Hide() {
    if (CanvasFader* f = fader.Get()) f->FadeOut(FadeSeconds, 0);
}

bool BaseExperienceUI::IsVisible() const {
    CanvasFader* f = fader.Get();
    return f && f->Alpha() > 0;
}

void BaseExperienceUI::SetInteractable(bool value) {
    if (CanvasFader* f = fader.Get()) f->SetInteractable(value);
}

}  // namespace core
