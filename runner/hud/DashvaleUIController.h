#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector3.h"

namespace runner {

// The runner's heads-up display as the game controller drives it: start and log-in buttons, the
// countdown, progress, points, lives, level, hit flash, banners, the combo status and the
// levels-group screen. This base shows nothing: the display proper derives from it and a scene
// without one runs blind. The four events are raised by the display.
class DashvaleUIController : public engine::Component {
public:
    engine::Delegate<void()> OnStartButtonClicked;
    engine::Delegate<void()> OnCountdownFinished;
    engine::Delegate<void()> OnLoginButtonClicked;
    engine::Delegate<void()> OnLevelsGroupCompletedDismissed;

    virtual void ResetValues(int /*lives*/, int /*level*/, bool /*isPreview*/) {}
    // Counts `steps` steps down, then raises OnCountdownFinished.
    virtual void StartCountdown(int /*steps*/) {}
    virtual void StopCountdown() {}
    virtual void UpdatePoints(int /*count*/) {}
    virtual void ShowPointPickupAnimation(const engine::Vector3& /*worldPosition*/) {}
    virtual void UpdateLives(int /*lives*/) {}
    virtual void UpdateLevel(int /*level*/) {}
    virtual void UpdateObjectiveProgress(float /*value*/) {}
    virtual void ToggleLevelUI(bool /*visible*/) {}
    virtual void PlayLevelUpAnimation() {}
    virtual void PlayHighScoreAnimation() {}
    virtual void ShowHitIndicator() {}
    virtual void ShowComboCount(int /*count*/, int /*maximum*/) {}
    virtual void ShowComboResult(bool /*completed*/) {}
    virtual void HideComboUI() {}
    // Opens the levels-group screen; its dismissal raises OnLevelsGroupCompletedDismissed.
    virtual void ShowLevelsGroupCompletedUI() {}
};

}  // namespace runner
