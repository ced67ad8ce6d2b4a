/*
 * Turns the shared parameters into one HTTP POST: the base URL gives the address, the three lists
 * give the body, and a web service newly made for each Send carries both. Nothing is prepared in
 * advance, so a later Send uses the parameters as they stand then.
 */
#include "backend/offline/RequestBatchTransactions.h"

#include <cstdint>

#include "backend/web/ClientIdHeader.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"
#include "engine/json/JsonText.h"

namespace backend {

// A null argument becomes default parameters with empty lists and a fresh client id, because the
// methods below dereference the pointer unchecked.
RequestBatchTransactions::RequestBatchTransactions(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestBatchTransactions::UrlBuild() const {
    return engine::compat::Format(url, parameters->baseUrl());
}

std::string RequestBatchTransactions::BodyJson() const {
    // The lists are copied, so the parameters stay whole for another send; the client id is left
    // out here and travels as a header.
    BatchedTransactions body;
    body.SpendableTransactions = parameters->SpendableTransactions;
    body.CollectibleTransactions = parameters->CollectibleTransactions;
    body.ThresholdLevelUpdates = parameters->ThresholdLevelUpdates;
    return engine::json::Write(body);
}

void RequestBatchTransactions::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", "Bearer " + parameters->AuthToken);
    AddClientIdHeader(*webService, parameters->clientId);
    std::string body = BodyJson();
    webService->RawDataSet(std::vector<uint8_t>(body.begin(), body.end()));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
