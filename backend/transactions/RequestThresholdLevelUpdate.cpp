#include "backend/transactions/RequestThresholdLevelUpdate.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/offline/OfflineManager.h"
#include "backend/payloads/PayloadGameData.h"
#include "backend/requests/RequestBodies.h"
#include "backend/transactions/SpendableCounts.h"
#include "backend/web/ClientIdHeader.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"
#include "engine/json/JsonText.h"

namespace backend {

RequestThresholdLevelUpdate::RequestThresholdLevelUpdate(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestThresholdLevelUpdate::UrlBuild() const {
    return engine::compat::Format(urlFormat, parameters->baseUrl(),
                                  parameters->thresholdLevelUpdate.game_id.value_or(std::string()));
}

void RequestThresholdLevelUpdate::Send() {
    const ThresholdLevelUpdate& record = parameters->thresholdLevelUpdate;
    if (TransactionServices::UseOfflineMode()) {
        // Kept before the wait, so a record is never lost to an app closed meanwhile.
        if (!OfflineManager::Instance()->SaveThresholdLevelUpdate(record)) {
            // Not kept on the device: the caller hears it and offers its retry.
            Error(nullptr);
            return;
        }
        AnswerOffline([record] { return BuildOfflineAnswer(record); });
        return;
    }

    // On disk before it goes: a kill or a lost answer leaves it for the next start to send.
    std::function<bool()> running = StartAwaitingAnswer();
    if (OfflineManager* store = OfflineManager::Instance()) store->KeepUnacknowledged(record, std::move(running));

    std::string json = engine::json::Write(record);
    DatabaseManager::Log("Request: " + json);
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    AddClientIdHeader(*webService, parameters->thresholdLevelUpdate.clientId);
    webService->RawDataSet(Utf8Bytes(json));
    BindWebService(webService);
    _webService.reset();
    webService->Send();
}

std::string RequestThresholdLevelUpdate::TakeAnswer(PayloadThresholdLevelUpdate& /*payload*/) {
    if (OfflineManager* store = OfflineManager::Instance())
        store->Acknowledged(parameters->thresholdLevelUpdate.clientId);
    return {};
}

std::shared_ptr<PayloadThresholdLevelUpdate> RequestThresholdLevelUpdate::BuildOfflineAnswer(
    const ThresholdLevelUpdate& record) {
    auto answer = std::make_shared<PayloadThresholdLevelUpdate>();
    answer->achievements.emplace();
    IdCounts& granted = answer->spendables_granted.emplace();
    if (const PayloadGameData* gameData = TransactionServices::SelectedPayloadGameData()) {
        // Every matching definition in list order; the last one wins, and one without rewards
        // grants nothing.
        for (const LevelThresholds& ladder : gameData->levelThresholds)
            for (const LevelThresholds::ThresholdDef& threshold : ladder.thresholds)
                if (record.threshold_id && threshold.id == *record.threshold_id)
                    granted = threshold.rewards ? threshold.rewards->spendables : IdCounts{};
    }
    IdCounts& totals = TransactionServices::LiveSpendables();
    if (record.spendables_spent) SubtractHeldCounts(totals, *record.spendables_spent);
    AddCounts(totals, granted);
    answer->spendables = totals;
    return answer;
}

}  // namespace backend
