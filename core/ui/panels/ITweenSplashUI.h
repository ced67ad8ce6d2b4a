#pragma once
#include "core/ui/panels/ITweenUI.h"

namespace core {

// A panel that plays fade in, hold and fade out as one splash, reporting each stage through its
// four callback properties.
class ITweenSplashUI : public virtual ITweenUI {
public:
    ITweenSplashUI() = default;
    ITweenSplashUI(const ITweenSplashUI&) = default;
    // Panels are components: copied when cloned, never assigned.
    ITweenSplashUI& operator=(const ITweenSplashUI&) = delete;

    engine::Delegate<void()> onShowSplashStart;
    engine::Delegate<void()> onShowSplashDone;
    engine::Delegate<void()> onHideSplashStart;
    engine::Delegate<void()> onHideSplashDone;

    // The callback runs after the splash has faded out and the panel is hidden.
    virtual void SplashTween(Callback callback = {}) = 0;
};

}  // namespace core
