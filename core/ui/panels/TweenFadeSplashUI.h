#pragma once
#include "core/ui/panels/ITweenSplashUI.h"
#include "core/ui/panels/TweenFadeUI.h"

namespace core {

// A fade panel that plays a whole splash as one sequence on unscaled time: `onShowSplashStart`,
// fade in, `onShowSplashDone`, hold for `_holdDuration`, `onHideSplashStart`, fade out,
// `onHideSplashDone`; then the final `Hide` and the callback (base: 0.3 s in, 1 s hold, 0.3 s
// out). The splash never marks the panel visible and never raises `OnShow`; it starts hidden
// (alpha 0) from `Setup` on.
class TweenFadeSplashUI : public TweenFadeUI, public virtual ITweenSplashUI {
public:
    void Setup() override;
    void Cleanup() override;

    void SplashTween(Callback callback = {}) override;

protected:
    virtual float _holdDuration() const { return 1; }
    virtual void SplashTweenSequence(const std::shared_ptr<engine::Sequence>& sequence);
    // `Hide`, then the callback when set.
    virtual void SplashTweenDone(Callback callback);

    void DoShowSplashStart();
    void DoShowSplashDone();
    void DoHideSplashStart();
    void DoHideSplashDone();
};

}  // namespace core
