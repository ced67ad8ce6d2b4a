#include "chapters/scene/TumbraHomepageUI.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "host/platform/IPlatformService.h"
#include "host/platform/PlatformServiceMessages.h"

namespace chapters {

using Button = host::TappedButtonInTumbraPayload::Values::Button;

void TumbraHomepageUI::SendTapped(const char* button, const std::string* collectibleId) {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = app ? app->GetPlatformService() : nullptr;
    if (!platform) return;
    host::TappedButtonInTumbraPayload payload;
    if (core::IAppDataManager* data = app->GetAppDataManager()) payload.gameSessionId = data->GetSessionId("Game");
    payload.screen = host::TappedButtonInTumbraPayload::Values::Screen::Homepage;
    payload.button = button;
    if (collectibleId) payload.collectibleId = *collectibleId;
    platform->SendPayloadAnalytic(payload);
}

void TumbraHomepageUI::DoCloseButtonClicked() {
    SendTapped(Button::Back);
    meta::HomepageUI::DoCloseButtonClicked();
}

void TumbraHomepageUI::DoCollectibleSelected(const std::string& id, bool locked) {
    SendTapped(Button::Play, &id);
    meta::HomepageUI::DoCollectibleSelected(id, locked);
}

void TumbraHomepageUI::DoChallengeButtonSelected() {
    SendTapped(Button::Challenges);
    meta::HomepageUI::DoChallengeButtonSelected();
}

void TumbraHomepageUI::DoCoinsButtonClicked() {
    SendTapped(Button::Coins);
    meta::HomepageUI::DoCoinsButtonClicked();
}

}  // namespace chapters
