/*
 * Plays a splash as one sequence whose steps raise the stage callbacks between the fades, and
 * hides the panel when the sequence ends. It shares the fade settings and the single running tween
 * with the ordinary show and hide animations.
 */
#include "core/ui/panels/TweenFadeSplashUI.h"

#include "engine/tween/Sequence.h"

namespace core {

void TweenFadeSplashUI::Setup() {
    TweenFadeUI::Setup();
    // Must follow the base set-up, which caches the canvas group; earlier, the alpha change would
    // be lost.
    Hide();
}

void TweenFadeSplashUI::Cleanup() {
    TweenFadeUI::Cleanup();
}

void TweenFadeSplashUI::SplashTween(Callback callback) {
    KillTween();
    // The object is activated by hand because `Show` is not called; touches are blocked
    // throughout, while the panel's own controls stay off.
    SetSceneObjectActive(true);
    SetInteractableCanvas(false);
    SetBlocksRaycastsCanvas(true);
    engine::Ref<TweenFadeSplashUI> self(this);
    // If the panel is gone when the sequence ends, neither `Hide` nor the callback runs.
    std::shared_ptr<engine::Sequence> sequence = StartSequence([self, callback]() {
        if (TweenFadeSplashUI* panel = self.Get()) panel->SplashTweenDone(callback);
    });
    SplashTweenSequence(sequence);
}

void TweenFadeSplashUI::SplashTweenSequence(const std::shared_ptr<engine::Sequence>& sequence) {
    sequence->AppendCallback(engine::Bind(this, &TweenFadeSplashUI::DoShowSplashStart));
    AppendFade(sequence, _showAlpha(), _showDuration(), _showDelay(), _showEase());
    sequence->AppendCallback(engine::Bind(this, &TweenFadeSplashUI::DoShowSplashDone));
    // With the base values the fade in ends at 0.3 s, the hold at 1.3 s and the fade out at 1.6 s.
    sequence->AppendInterval(_holdDuration());
    sequence->AppendCallback(engine::Bind(this, &TweenFadeSplashUI::DoHideSplashStart));
    AppendFade(sequence, _hideAlpha(), _hideDuration(), _hideDelay(), _hideEase());
    sequence->AppendCallback(engine::Bind(this, &TweenFadeSplashUI::DoHideSplashDone));
    sequence->SetUpdate(true);
}

void TweenFadeSplashUI::SplashTweenDone(Callback callback) {
    Hide();
    if (callback) callback();
}

void TweenFadeSplashUI::DoShowSplashStart() {
    if (onShowSplashStart) onShowSplashStart();
}
void TweenFadeSplashUI::DoShowSplashDone() {
    if (onShowSplashDone) onShowSplashDone();
}
void TweenFadeSplashUI::DoHideSplashStart() {
    if (onHideSplashStart) onHideSplashStart();
}
void TweenFadeSplashUI::DoHideSplashDone() {
    if (onHideSplashDone) onHideSplashDone();
}

}  // namespace core
