/*
 * Gives the prompt cycle a timed end: once the fade in is done, `OnShowPrompt` is raised and a
 * delayed call is queued with the update dispatcher, and that call starts the fade out. The queued
 * action is kept in `timedAction`, so that a newer hold, a clear or a clean-up can cancel it.
 */
#include "core/ui/prompts/PromptHoldUI.h"

#include "core/UpdateManager.h"

namespace core {

PromptHoldUI::PromptHoldUI(const PromptHoldUI& other) = default;

void PromptHoldUI::Cleanup() {
    PromptUI::Cleanup();
    TimedActionCancel();
}

void PromptHoldUI::ShowPromptDone() {
    ShowEventPrompt();
    HoldOnScreen();
}

void PromptHoldUI::HoldOnScreen() {
    // A prompt shown again while it holds keeps only the newer hold.
    TimedActionCancel();
    UpdateManager* dispatcher = UpdateManager::InstanceLazy();
    // Without a dispatcher no hold is timed, and the prompt stays until something else hides it.
    if (!dispatcher) return;
    timedAction.action =
        dispatcher->RelativeTimeUpdate(durationHold(), engine::Bind(this, &PromptHoldUI::HoldOnScreenDone));
}

void PromptHoldUI::HoldOnScreenDone() {
    // Dropped before the fade out, because the cycle ends in `ClearPrompt`, which would otherwise
    // try to cancel an action that has already run.
    timedAction.action = nullptr;
    HidePrompt();
}

void PromptHoldUI::ClearPrompt() {
    PromptUI::ClearPrompt();
    TimedActionCancel();
}

void PromptHoldUI::TimedActionCancel() {
    if (!timedAction.action) return;
    if (UpdateManager* dispatcher = UpdateManager::Instance())
        dispatcher->CancelTimedActionUpdate(timedAction.action);
}

}  // namespace core
