/*
 * Supplies the fades that the tween base plays for showing and hiding, and makes the immediate
 * `Show` and `Hide` end on the same alpha values as the animated ones.
 */
#include "core/ui/panels/TweenFadeUI.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"

namespace core {

void TweenFadeUI::AppendFade(const std::shared_ptr<engine::Sequence>& sequence, float alpha, float duration,
                             float delay, engine::Ease ease) {
    if (engine::CanvasGroup* group = GetCanvasGroup())
        sequence->Append(engine::UiTweens::Fade(*group, alpha, duration)->SetEase(ease)->SetDelay(delay));
    else
        sequence->AppendInterval(delay + duration);
}

void TweenFadeUI::ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    AppendFade(sequence, _showAlpha(), _showDuration(), _showDelay(), _showEase());
}

void TweenFadeUI::HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    AppendFade(sequence, _hideAlpha(), _hideDuration(), _hideDelay(), _hideEase());
}

void TweenFadeUI::Show() {
    TweenUI::Show();
    SetAlpha(_showAlpha());
}

void TweenFadeUI::Hide() {
    TweenUI::Hide();
    SetAlpha(_hideAlpha());
}

}  // namespace core
