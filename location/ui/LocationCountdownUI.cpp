/*
 * Counts down in the app's message box once the panel has faded in, then hides the panel.
 * `PresentShowDone` starts the `Countdown` routine; its last step, `StartCountdownDone`, calls
 * `PresentHide`, which carries the base presentation on to its callback. The stored routine handle
 * is the mark of a running countdown. Stopping one takes the message away but does not go through
 * `StartCountdownDone`, so the panel is not hidden by it.
 */
#include "location/ui/LocationCountdownUI.h"

#include "core/IAppController.h"
#include "core/ui/messages/MessageBoxUI.h"
#include "core/ui/prompts/IPromptManagerUI.h"
#include "engine/audio/AudioSource.h"
#include "host/localization/LocTranslations.h"

namespace location {

namespace {

core::MessageBoxUI* MessageBox(core::IAppController* app) {
    core::IPromptManagerUI* prompts = app ? app->GetUIPromptManager() : nullptr;
    return prompts ? prompts->GetMessageBoxUI() : nullptr;
}

}  // namespace

void LocationCountdownUI::Cleanup() {
    // Must come before the base cleanup, which clears `_appController`: without it the message box
    // can't be found and would stay on screen.
    StopCountdown();
    LocationGameUI::Cleanup();
}

void LocationCountdownUI::PresentShowDone() {
    StartCountdown();
}

void LocationCountdownUI::StartCountdown() {
    StopCountdown();
    // The first step runs inside StartRoutine: a countdown of 0 is over before the handle exists.
    engine::RoutineHandle handle = StartRoutine(Countdown());
    if (handle.IsRunning()) _countdownRoutine = handle;
}

void LocationCountdownUI::StopCountdown() {
    // The message box belongs to the app, so it is hidden only when this panel has a countdown of
    // its own to stop.
    if (_countdownRoutine) {
        if (IsAlive()) StopRoutine(_countdownRoutine);
        HideMessageBox();
    }
    _countdownRoutine = {};
}

void LocationCountdownUI::StartCountdownDone() {
    PresentHide();
}

engine::Routine LocationCountdownUI::Countdown() {
    if (_countdownTime() < 1) {
        _countdownRoutine = {};
        StartCountdownDone();
        co_return;
    }
    // From 3 the loop runs for 3, 2, 1 and 0, where 0 is the go text: four waits, 4 s in all.
    for (int timeLeft = _countdownTime();; --timeLeft) {
        if (timeLeft >= 1) {
            ShowNumber(std::to_string(timeLeft), NumberVolume);
        } else {
            ShowNumber(host::LocTranslations::GetTranslation("CORE_GO", ""), GoVolume);
        }
        co_await engine::WaitForSeconds{1};
        // Tested after the wait, so the go text also stays for its full second.
        if (timeLeft < 1) break;
    }
    HideMessageBox();
    // Cleared before the hide starts, so that nothing called from there tries to stop this routine
    // while it is ending.
    _countdownRoutine = {};
    StartCountdownDone();
}

void LocationCountdownUI::ShowNumber(const std::string& message, float volume) {
    if (core::MessageBoxUI* box = MessageBox(_appController)) {
        core::MessageBoxUI::Parameters parameters;
        parameters.fontSize = FontSize;
        parameters.message = message;
        parameters.flagContinueButtonVisible = false;
        parameters.flagBackgroundVisible = false;
        box->SetParameters(parameters);
        box->ShowTween();
    }
    if (engine::AudioSource* source = audioSource.Get()) {
        source->SetClip(_sfxCountdownTick);
        source->SetVolume(volume);
        source->SetPitch(1);
        source->Play();
    }
}

void LocationCountdownUI::HideMessageBox() {
    if (core::MessageBoxUI* box = MessageBox(_appController)) box->Hide();
}

}  // namespace location
