/*
 * Asks for the impulse offer of one collectible with an authorized POST whose inputs all travel in
 * the URL. The constructor logs the record, and Send reads it again, so later changes to it are
 * sent but not logged.
 */
#include "backend/requests/RequestImpulsePurchaseData.h"

#include <nlohmann/json.hpp>

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPost.h"
#include "engine/compat/Format.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestImpulsePurchaseData::RequestImpulsePurchaseData(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {
    // The record as JSON, the token left out.
    nlohmann::json record = {{"gameId", this->parameters->gameId},
                             {"collectibleId", this->parameters->collectibleId},
                             {"inGame", this->parameters->inGame}};
    // The replace handler swaps invalid UTF-8 for a replacement character; the default handler
    // would throw out of the constructor.
    host::DeveloperLog::Log(record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::string RequestImpulsePurchaseData::UrlBuild() const {
    // The template already has a query, so the last field is joined with "&". Game "g1",
    // collectible "c1" and inGame true give
    // "/games/g1/impulse-purchase?collectible_id=c1&with_packs=true&in_game=True" after the base
    // URL.
    return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId, parameters->collectibleId) +
           "&in_game=" + (parameters->inGame ? "True" : "False");
}

void RequestImpulsePurchaseData::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPost>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
