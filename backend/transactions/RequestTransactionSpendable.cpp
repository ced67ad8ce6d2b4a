/*
 * Reports a grant of spendables, by posting it to the backend or by saving it on the device and
 * answering locally. Send chooses the path from the offline mode. An online answer comes back
 * through Success, which parses it and passes it on with its response code, or turns to Error when
 * there is no payload. An offline one comes from BuildOfflineAnswer after the delay, which may
 * also change the live spendable map.
 */
#include "backend/transactions/RequestTransactionSpendable.h"

#include "backend/legacy/UserData.h"
#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestBodies.h"
#include "backend/transactions/SpendableCounts.h"
#include "backend/web/ClientIdHeader.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestTransactionSpendable::RequestTransactionSpendable(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestTransactionSpendable::UrlBuild() const {
    return engine::compat::Format(urlFormat, parameters->baseUrl());
}

void RequestTransactionSpendable::Send() {
    const SpendableTransaction& record = parameters->spendableTransaction;
    // Offline mode implies that the store exists, so Instance() needs no null check inside this
    // branch.
    if (TransactionServices::UseOfflineMode()) {
        // Kept before the wait, so a record is never lost to an app closed meanwhile.
        if (!OfflineManager::Instance()->SaveSpendableTransaction(record)) {
            // Not kept on the device: the caller hears it and offers its retry.
            Error(nullptr);
            return;
        }
        // Captures a copy of the record, so changes to the parameters during the wait do not reach
        // the answer.
        AnswerOffline([record] { return BuildOfflineAnswer(record); });
        return;
    }

    // Written once, so the logged text and the posted body are the same.
    std::string json = engine::json::Write(record);
    host::DeveloperLog::Log("Request: " + json);
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    AddClientIdHeader(*webService, parameters->spendableTransaction.clientId);
    webService->RawDataSet(Utf8Bytes(json));
    BindWebService(webService);
    webService->Send();
}

// Replaces the base version without calling it, so the awaiting-answer flag is not cleared here.
// That is enough because this class's Send never sets the flag.
void RequestTransactionSpendable::Success(IWebService* webService) {
    std::shared_ptr<PayloadTransactionSpendable> payload =
        webService ? webService->Response<PayloadTransactionSpendable>() : nullptr;
    if (!payload) {
        // As the typed frame handles an answer that does not parse: its error line, then Error.
        std::string code = webService ? webService->ResponseCode() : std::string();
        std::string text = webService ? webService->LoggableResponseText() : std::string();
        size_t length = webService ? webService->ResponseData().size() : 0;
        engine::Debug::LogError("Couldn't parse WebService response to payload of type [" +
                                detail::ShortTypeName(typeid(PayloadTransactionSpendable)) +
                                "]. ResponseCode - " + code + ", ResponseText - " + text +
                                ", ResponseData - " + std::to_string(length));
        Error(webService);
        return;
    }
    // A payload can only have come from a non-null webService, so no check is needed here.
    payload->responseCode = webService->ResponseCode();
    if (onSuccess) onSuccess(payload);
}

std::shared_ptr<PayloadTransactionSpendable> RequestTransactionSpendable::BuildOfflineAnswer(
    const SpendableTransaction& record) {
    auto answer = std::make_shared<PayloadTransactionSpendable>();
    answer->collectionType = std::string(SpendableTransactionCollectionTypeName(record.collection_type));
    answer->spendablesReceived = record.spendables_received;
    answer->coins = UserData::GetData().CoinCount;
    // A reference to the live map, so the grant below changes the player's totals themselves. With
    // 5 held and 3 granted, a running game's map goes to 8 and the answer reports 8; with no
    // running game the legacy map is reported as it stands.
    IdCounts& totals = TransactionServices::LiveSpendables();
    // Only a running game's map takes the grant; the legacy store applied it itself before sending.
    if (TransactionServices::RunningUserGameDataManager() && record.spendables_received)
        AddCounts(totals, *record.spendables_received);
    answer->spendables = totals;
    return answer;
}

}  // namespace backend
