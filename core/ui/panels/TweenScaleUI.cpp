/*
 * Scales a panel by factors of the scale read in Setup, at once in Show and Hide or over time on
 * the sequence TweenUI starts. On completion TweenUI calls Show or Hide, which sets the end scale
 * directly.
 */
#include "core/ui/panels/TweenScaleUI.h"

#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"

namespace core {

void TweenScaleUI::Setup() {
    TweenUI::Setup();
    if (engine::Transform* t = GetTransform()) _initialScale = t->LocalScale();
}

void TweenScaleUI::Cleanup() {
    TweenUI::Cleanup();
}

// The factor applies to the stored scale, not the current one, so repeated calls do not add up:
// from (2, 2, 2), 0.5 gives (1, 1, 1) each time.
void TweenScaleUI::SetScale(float factor) {
    if (engine::Transform* t = GetTransform()) t->SetLocalScale(_initialScale * factor);
}

void TweenScaleUI::AppendScale(const std::shared_ptr<engine::Sequence>& sequence, float factor,
                               float duration, float delay, engine::Ease ease) {
    // Without a transform nothing is appended, not even an interval, so duration and delay do not
    // hold back completion.
    if (engine::Transform* t = GetTransform())
        sequence->Append(engine::TweenShortcuts::Scale(*t, _initialScale * factor, duration)
                             ->SetEase(ease)
                             ->SetDelay(delay));
}

void TweenScaleUI::ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    AppendScale(sequence, _showScale(), _showDuration(), _showDelay(), _showEase());
}

void TweenScaleUI::HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    AppendScale(sequence, _hideScale(), _hideDuration(), _hideDelay(), _hideEase());
}

void TweenScaleUI::Show() {
    TweenUI::Show();
    SetScale(_showScale());
}

void TweenScaleUI::Hide() {
    TweenUI::Hide();
    SetScale(_hideScale());
}

}  // namespace core
