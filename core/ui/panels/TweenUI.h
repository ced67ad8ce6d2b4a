#pragma once
#include <memory>

#include "core/ui/panels/BaseUI.h"
#include "core/ui/panels/ITweenUI.h"

namespace engine {
class Sequence;
}

namespace core {

// A panel whose show and hide run as one tween sequence at a time, on unscaled time (it plays on
// while the game's time is paused or slowed). Starting a tween, `Show` and `Hide` always kill
// the running sequence first; a killed sequence never calls its callback.
//
// Conditions: hidden (not visible, no sequence), showing (visible, sequence), shown (visible,
// none), hiding (visible, sequence). `ShowTween` on a visible panel (shown, showing or hiding)
// goes straight to `Show` and the callback; `HideTween` on a hidden one straight to `Hide` and
// the callback. The back button is bound by the final `Show` and unbound by the final `Hide`.
//
// Subclasses fill the sequences through `ShowTweenSequence` / `HideTweenSequence` (empty here:
// the sequence completes on its first update) and may override the `...Done` steps.
class TweenUI : public BaseUI, public virtual ITweenUI {
public:
    void Setup() override;
    // Base clean-up, then kills the running sequence.
    void Cleanup() override;
    // Kill the sequence, then the immediate show or hide. With `PreventHide` set, `Hide` only
    // clears the visible flag and leaves the object, alpha, input state, `OnHide` and the back
    // button as they are.
    void Show() override;
    void Hide() override;

    void ShowTween(Callback callback = {}) override;
    void HideTween(Callback callback = {}) override;
    bool IsTweening() const override { return _tween.sequence != nullptr; }

    void AddOnShowTween(Callback handler) override { OnShowTween += std::move(handler); }
    void RemoveOnShowTween(const Callback& handler) override { OnShowTween -= handler; }
    void AddOnHideTween(Callback handler) override { OnHideTween += std::move(handler); }
    void RemoveOnHideTween(const Callback& handler) override { OnHideTween -= handler; }

    // Configuration of the panel's object: hiding keeps the object active.
    bool PreventHide() const { return _preventHide; }
    void SetPreventHide(bool value) { _preventHide = value; }

protected:
    virtual void ShowTweenSequence(const std::shared_ptr<engine::Sequence>& sequence);
    virtual void HideTweenSequence(const std::shared_ptr<engine::Sequence>& sequence);
    // `Show`, then the callback when set.
    virtual void ShowTweenDone(Callback callback);
    // `Hide`, then the callback when set.
    virtual void HideTweenDone(Callback callback);
    // Kills the held sequence without completing it.
    virtual void KillTween();

    // A new sequence on unscaled time, held as the running one, completing with `onComplete`.
    std::shared_ptr<engine::Sequence> StartSequence(Callback onComplete);
    const std::shared_ptr<engine::Sequence>& RunningSequence() const { return _tween.sequence; }

    bool _preventHide = false;

private:
    // The running sequence belongs to this instance: a copy of the panel starts without one.
    struct HeldSequence {
        std::shared_ptr<engine::Sequence> sequence;
        HeldSequence() = default;
        HeldSequence(const HeldSequence&) {}
        HeldSequence& operator=(const HeldSequence&) { return *this; }
    };

    HeldSequence _tween;
    Callback OnShowTween;
    Callback OnHideTween;
};

}  // namespace core
