#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "location/ui/LocationGameUI.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace location {

// The countdown before play: once shown, the app's message box reads "3", "2", "1" and the go
// text one second apart, with a tick each; then the panel hides. From `Present` to its
// completion about 4.6 s of game time pass.
class LocationCountdownUI : public LocationGameUI {
public:
    static constexpr int FontSize = 200;
    static constexpr float NumberVolume = 0.3f;
    static constexpr float GoVolume = 1.0f;

    void Cleanup() override;

    engine::Ref<engine::AudioSource> audioSource;
    std::shared_ptr<engine::AudioClip> _sfxCountdownTick;

    bool IsCountingDown() const { return static_cast<bool>(_countdownRoutine); }

protected:
    virtual int _countdownTime() const { return 3; }
    virtual void StopCountdown();
    virtual void StartCountdown();
    virtual void StartCountdownDone();

    void PresentShowDone() override;

private:
    engine::Routine Countdown();
    void ShowNumber(const std::string& message, float volume);
    void HideMessageBox();

    engine::RoutineHandle _countdownRoutine;
};

}  // namespace location
