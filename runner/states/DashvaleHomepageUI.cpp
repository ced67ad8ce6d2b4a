/*
 * Adds analytics to the journal page: each overridden handler first sends a tap event through
 * SendTapped and then hands over to the base page for the real work.
 */
#include "runner/states/DashvaleHomepageUI.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "host/analytics/TappedButtonInRunnerPayload.h"
#include "host/platform/IPlatformService.h"

namespace runner {

using Tapped = host::TappedButtonInRunnerPayload;

void DashvaleHomepageUI::SendTapped(const char* button, const std::string& themeId) {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = app ? app->GetPlatformService() : nullptr;
    // Without an app controller or platform service the event is dropped, and the caller still
    // goes on to the base handler.
    if (!platform) return;
    core::IAppDataManager* data = app->GetAppDataManager();
    Tapped event;
    event.screen = Tapped::Values::Screen::Homepage;
    event.button = button;
    event.gameSessionId = data ? data->GetSessionId("Game") : std::nullopt;
    // Tiles pass their id as the theme; the other buttons pass none and leave the field unset.
    if (!themeId.empty()) event.themeId = themeId;
    platform->SendPayloadAnalytic(event);
}

void DashvaleHomepageUI::DoCloseButtonClicked() {
    SendTapped(Tapped::Values::Button::Back);
    meta::HomepageUI::DoCloseButtonClicked();
}

void DashvaleHomepageUI::DoCollectibleSelected(const std::string& id, bool locked) {
    // Locked and unlocked tiles are reported alike; the locked flag goes to the base alone.
    SendTapped(Tapped::Values::Button::Play, id);
    meta::HomepageUI::DoCollectibleSelected(id, locked);
}

void DashvaleHomepageUI::DoChallengeButtonSelected() {
    SendTapped(Tapped::Values::Button::Challenges);
    meta::HomepageUI::DoChallengeButtonSelected();
}

void DashvaleHomepageUI::DoCoinsButtonClicked() {
    SendTapped(Tapped::Values::Button::Coins);
    meta::HomepageUI::DoCoinsButtonClicked();
}

}  // namespace runner
