/*
 * Sends the chapter game's button-tap events: the overload that takes names builds a payload and
 * hands it to the other, which adds the session and game ids and passes it to the platform service
 * reached through the app controller.
 */
#include "chapters/scene/TumbraAnalytics.h"

#include <utility>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"
#include "host/platform/IPlatformService.h"

namespace chapters {

void SendTappedButtonInTumbra(host::TappedButtonInTumbraPayload payload) {
    core::IAppController* app = backend::BackendServices::GetAppController();
    host::IPlatformService* platform = app ? app->GetPlatformService() : nullptr;
    if (!platform) return;
    // Without a data manager the event still goes out with the ids the caller gave; with one, both
    // are overwritten.
    if (core::IAppDataManager* data = app->GetAppDataManager()) {
        payload.gameSessionId = data->GetSessionId("Game");
        payload.gameId = data->GetGameIdSelected();
    }
    platform->SendPayloadAnalytic(payload);
}

void SendTappedButtonInTumbra(const std::string& screen, const std::string& button,
                              const std::optional<std::string>& collectibleId) {
    host::TappedButtonInTumbraPayload payload;
    payload.screen = screen;
    payload.button = button;
    if (collectibleId) payload.collectibleId = collectibleId;
    SendTappedButtonInTumbra(std::move(payload));
}

}  // namespace chapters
