#pragma once
#include <string>

#include "core/ui/panels/ITweenUI.h"

namespace core {

// The app's full-screen loading screen as the start-up, the scene transitions and the game scenes
// use it: a fading panel with a looping animation, a message line and an optional progress bar.
class ILoadingUI : public virtual ITweenUI {
public:
    ILoadingUI() = default;
    ILoadingUI(const ILoadingUI&) = default;
    // Panels are components: copied when cloned, never assigned.
    ILoadingUI& operator=(const ILoadingUI&) = delete;

    virtual void StartAnimation(const std::string& customMessage) = 0;
    // Shows the screen (the callback runs once it is shown) and plays the animation from its first
    // frame; the message line reads `customMessage` until the next start.
    virtual void StartAnimation(Callback callback, const std::string& customMessage) = 0;
    // Progress as a fraction from 0 to 1; nothing while the bar is switched off.
    virtual void SetProgressBar(float progress) = 0;
    virtual void StopAnimation() = 0;
    // Hides the screen; the animation stops when the hide completes, then the callback runs.
    virtual void StopAnimation(Callback callback) = 0;
    virtual void SetShowProgressBar(bool value) = 0;
    // The animation plays: from a start until the end of the next hide.
    virtual bool IsAnimating() const = 0;
};

}  // namespace core
