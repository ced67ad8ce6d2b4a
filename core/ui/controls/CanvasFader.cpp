/*
 * Runs a fade by switching the component itself on and off: a fade stores its start alpha, end
 * alpha and length, and the per-frame update interpolates between them until the time is up. Both
 * fade directions share one start routine and differ only in their defaults and interactability.
 * Setting the alpha directly ends a running fade first.
 */
#include "core/ui/controls/CanvasFader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/ui/CanvasGroup.h"

namespace core {

CanvasFader::CanvasFader(const CanvasFader& other) = default;

void CanvasFader::WhenCreated() {
    fader = GetComponent<engine::CanvasGroup>();
    SetEnabled(false);
    endAlpha = 1;
    elapsed = 0;
    currAlpha = fader ? fader->Alpha() : 0;
}

engine::CanvasGroup* CanvasFader::Group() {
    // Layouts may add the group after the fader; look again before giving up.
    if (!fader) fader = GetComponent<engine::CanvasGroup>();
    if (!fader && !_reportedMissingGroup) {
        _reportedMissingGroup = true;
        engine::Debug::LogError("CanvasFader: \"" + Name() + "\" has no canvas group");
    }
    return fader.Get();
}

void CanvasFader::StartFade(float seconds, float toAlpha, bool interactable) {
    engine::CanvasGroup* group = Group();
    if (!group) return;
    group->SetInteractable(interactable);
    group->SetBlocksRaycasts(interactable);
    // Starting from the alpha now shown lets a new fade interrupt a running one without a jump.
    currAlpha = group->Alpha();
    endAlpha = toAlpha;
    elapsed = 0;
    duration = seconds;
    // Returning here also keeps a zero duration out of the division in `EachFrame`.
    if (seconds <= 0) {
        group->SetAlpha(toAlpha);
        SetEnabled(false);
        return;
    }
    SetEnabled(true);
}

void CanvasFader::FadeIn(float seconds, float toAlpha, bool setInteractable) {
    StartFade(seconds, toAlpha, setInteractable);
}

void CanvasFader::FadeOut(float seconds, float toAlpha) {
    StartFade(seconds, toAlpha, false);
}

void CanvasFader::SetAlpha(float alpha) {
    SetEnabled(false);
    engine::CanvasGroup* group = Group();
    if (!group) return;
    group->SetAlpha(alpha);
    currAlpha = endAlpha = alpha;
    SetInteractable(alpha > 0);
}

void CanvasFader::SetInteractable(bool state) {
    if (engine::CanvasGroup* group = Group()) {
        group->SetInteractable(state);
        group->SetBlocksRaycasts(state);
    }
}

int CanvasFader::FadingState() const {
    if (!IsFading()) return 0;
    // Only the end alpha decides: a fade from 1 down to 0.3 still reports 1.
    return endAlpha == 0 ? -1 : 1;
}

float CanvasFader::Alpha() const {
    engine::CanvasGroup* group = fader ? fader.Get() : GetComponent<engine::CanvasGroup>();
    return group ? group->Alpha() : 0;
}

void CanvasFader::EachFrame() {
    engine::CanvasGroup* group = fader.Get();
    if (!group) {
        SetEnabled(false);
        return;
    }
    elapsed += engine::Time::DeltaTime();
    // `currAlpha` stays at the start value during the fade. From 0.2 to 1 over 2 s, at 0.5 s the
    // alpha is 0.2 + 0.8 * 0.25 = 0.4. The cap at 1 stops a long last frame from overshooting.
    group->SetAlpha(currAlpha + (endAlpha - currAlpha) * engine::Mathf::Min(1.0f, elapsed / duration));
    if (elapsed >= duration) {
        elapsed = duration;
        SetEnabled(false);
    }
}

}  // namespace core
