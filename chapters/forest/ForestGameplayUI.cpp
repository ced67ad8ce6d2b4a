/*
 * Connects the radial countdown and the Lens button to the Forest's play. The countdown's end is
 * relayed through this class's own delegate, so the gameplay does not deal with the widget itself.
 * A HUD without a countdown is tolerated throughout: starting and stopping do nothing and the
 * elapsed time reads 0.
 */
#include "chapters/forest/ForestGameplayUI.h"

#include "chapters/data/NiraConstants.h"
#include "core/IUserGameDataManager.h"
#include "location/ui/UIRadialCountdown.h"

namespace chapters {

namespace {
std::string ForestLensId() {
    return NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(NiraConstants::SpendableAbilities::Tool::Lens);
}
}  // namespace

void ForestGameplayUI::Setup() {
    NiraLocationGameplayUI::Setup();
    if (location::UIRadialCountdown* countdown = uiCountdown.Get())
        countdown->OnCountdownElapsed += engine::Bind(this, &ForestGameplayUI::OnCountdownElapsedCB);
}

void ForestGameplayUI::Cleanup() {
    // Unhooked before the base cleans up, in the reverse order of Setup.
    if (location::UIRadialCountdown* countdown = uiCountdown.Get())
        countdown->OnCountdownElapsed -= engine::Bind(this, &ForestGameplayUI::OnCountdownElapsedCB);
    NiraLocationGameplayUI::Cleanup();
}

void ForestGameplayUI::OnCountdownElapsedCB() {
    if (OnCountdownElapsed) OnCountdownElapsed();
}

void ForestGameplayUI::GameStart(Callback callback) {
    Show(std::move(callback));
    // Only a player who has the Lens and owns nothing at all is offered more.
    if (_isLensUnlocked && GetTotalSpendablesOwned() <= 0 && OnSpendablesDepleted) OnSpendablesDepleted();
}

// Reads the unlock state that GameStart and the gameplay's Lose use later, so it has to run before
// them. Without user data the Lens counts as locked.
void ForestGameplayUI::SetupSpendables() {
    spendableIcons = {};
    const std::string lens = ForestLensId();
    session::IUserGameDataManager* user = UserGameData();
    _isLensUnlocked = user && user->IsSpendableUnlocked(lens);
    SetupSpendable(lens, 1);
}

void ForestGameplayUI::StartCountdown(float seconds) {
    if (location::UIRadialCountdown* countdown = uiCountdown.Get()) countdown->StartCountdown(seconds);
}

void ForestGameplayUI::StopCountdown() {
    if (location::UIRadialCountdown* countdown = uiCountdown.Get()) countdown->SetEnabled(false);
}

float ForestGameplayUI::TotalSecondsElapsed() const {
    location::UIRadialCountdown* countdown = uiCountdown.Get();
    return countdown ? countdown->TotalSecondsElapsed() : 0;
}

}  // namespace chapters
