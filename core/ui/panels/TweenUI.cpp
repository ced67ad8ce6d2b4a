/*
 * Runs a panel's show and hide through one held sequence. A tween call kills what is running,
 * prepares the input state, starts a sequence, lets the subclass fill it and then raises its
 * event. Completion leads through the Done step to Show or Hide, which settles the final state.
 */
#include "core/ui/panels/TweenUI.h"

#include "engine/tween/Sequence.h"

namespace core {

void TweenUI::Setup() {
    BaseUI::Setup();
}

void TweenUI::Cleanup() {
    BaseUI::Cleanup();
    KillTween();
}

void TweenUI::Show() {
    KillTween();
    BaseUI::Show();
}

void TweenUI::Hide() {
    KillTween();
    if (!_preventHide)
        BaseUI::Hide();
    else
        _flagVisible = false;
}

void TweenUI::KillTween() {
    if (!_tween.sequence) return;
    // Forget it first: killing may run handlers that start a new tween on this panel.
    std::shared_ptr<engine::Sequence> running = std::move(_tween.sequence);
    _tween.sequence = nullptr;
    running->Kill(false);
}

// Replaces the held pointer without killing what it held, so callers run KillTween first.
std::shared_ptr<engine::Sequence> TweenUI::StartSequence(Callback onComplete) {
    _tween.sequence = engine::Sequence::Create();
    _tween.sequence->SetUpdate(true);
    _tween.sequence->OnComplete(std::move(onComplete));
    return _tween.sequence;
}

void TweenUI::ShowTween(Callback callback) {
    KillTween();
    // On this path the callback runs before ShowTween returns.
    if (IsVisible()) {
        ShowTweenDone(callback);
        return;
    }
    // Set before the move starts, so that a HideTween in the middle of it plays the hide instead
    // of finishing at once.
    _flagVisible = true;
    SetSceneObjectActive(_activeShow());
    SetBlocksRaycastsCanvas(true);
    SetInteractableCanvas(false);
    // The reference is resolved at completion: if the panel is gone by then, neither Show nor the
    // callback runs.
    engine::Ref<TweenUI> self(this);
    std::shared_ptr<engine::Sequence> sequence = StartSequence([self, callback]() {
        if (TweenUI* panel = self.Get()) panel->ShowTweenDone(callback);
    });
    ShowTweenSequence(sequence);
    if (OnShowTween) OnShowTween();
}

void TweenUI::HideTween(Callback callback) {
    KillTween();
    if (!IsVisible()) {
        HideTweenDone(callback);
        return;
    }
    SetInteractableCanvas(false);
    engine::Ref<TweenUI> self(this);
    std::shared_ptr<engine::Sequence> sequence = StartSequence([self, callback]() {
        if (TweenUI* panel = self.Get()) panel->HideTweenDone(callback);
    });
    HideTweenSequence(sequence);
    if (OnHideTween) OnHideTween();
}

// When this runs from the sequence's own completion, Show kills that same sequence, and the local
// pointer in KillTween holds it during the call.
void TweenUI::ShowTweenDone(Callback callback) {
    Show();
    if (callback) callback();
}

// Hide comes first, so a tween started by the callback is not killed by this step.
void TweenUI::HideTweenDone(Callback callback) {
    Hide();
    if (callback) callback();
}

void TweenUI::ShowTweenSequence(const std::shared_ptr<engine::Sequence>&) {}
void TweenUI::HideTweenSequence(const std::shared_ptr<engine::Sequence>&) {}

}  // namespace core
