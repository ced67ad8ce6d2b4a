/*
 * Fills one analytics payload for a collectible visit from whichever managers are at hand and
 * sends it through the platform service. Missing app or game data does not stop the event; the
 * matching fields just keep their defaults.
 */
#include "session/states/play/CollectibleSpentTime.h"

#include "backend/transactions/TransactionServices.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "host/analytics/SpentTimeInGamePayload.h"
#include "host/bridge/legacy/AppData.h"
#include "host/platform/IPlatformService.h"

namespace session {

void SendCollectibleSpentTime(host::IPlatformService* platform, core::IAppDataManager* appData,
                              IGameDataManager* gameData, const std::optional<engine::compat::DateTime>& enterTime,
                              const std::string& screen, bool gotItemSuccessful) {
    // The start time is dereferenced right after this, so the check has to come first.
    if (!platform || !enterTime) return;
    host::SpentTimeInGamePayload payload(*enterTime);
    if (appData) {
        payload.gameSessionId = appData->GetSessionId("Game");
        payload.gameId = appData->GetGameIdSelected();
    }
    payload.screen = screen;
    payload.itemType = host::SpentTimeInGamePayload::Values::ItemType::collectible;
    if (gameData) payload.collectibleId = gameData->SelectedCollectibleId();
    payload.gotItemSuccessful = gotItemSuccessful;
    payload.offline = backend::TransactionServices::UseOfflineMode();
    const auto& uses = host::AppData::spendableUseData();
    // The payload takes a plain pointer, null when there is no use data; `uses` stays in scope
    // until the send.
    payload.spendableUseSet(uses ? &*uses : nullptr);
    platform->SendPayloadAnalytic(payload);
}

}  // namespace session
