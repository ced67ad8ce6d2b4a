#pragma once
#include "chapters/core/NiraLocationGameplayUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace location {
class UIRadialCountdown;
}

namespace chapters {

class IForestGameplayUI {
public:
    virtual ~IForestGameplayUI() = default;
    virtual void StartCountdown(float seconds) = 0;
    virtual float TotalSecondsElapsed() const = 0;
    virtual bool IsLensUnlocked() const = 0;
};

// The Forest HUD: a bar with the Lens only, and the radial countdown of the search.
class ForestGameplayUI : public NiraLocationGameplayUI, public IForestGameplayUI {
public:
    static constexpr float DefaultTimeLimitSeconds = 60.0f;

    engine::Ref<location::UIRadialCountdown> uiCountdown;
    engine::Delegate<void()> OnCountdownElapsed;

    float DefaultTimeLimit() const { return DefaultTimeLimitSeconds; }
    bool IsLensUnlocked() const override { return _isLensUnlocked; }

    void Setup() override;
    void Cleanup() override;
    void GameStart(Callback callback) override;
    void SetupSpendables() override;
    void StartCountdown(float seconds) override;
    float TotalSecondsElapsed() const override;
    // Stops the countdown where it stands: it no longer elapses.
    void StopCountdown();

private:
    void OnCountdownElapsedCB();

    bool _isLensUnlocked = false;
};

}  // namespace chapters
