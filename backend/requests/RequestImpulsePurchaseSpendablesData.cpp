/*
 * Posts a map of spendable ids to counts and gets back a priced item. Send writes the body once
 * and uses the same text for the log and the transport, then releases the transport from the
 * request before starting it.
 */
#include "backend/requests/RequestImpulsePurchaseSpendablesData.h"

#include <nlohmann/json.hpp>

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestImpulsePurchaseSpendablesData::RequestImpulsePurchaseSpendablesData(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestImpulsePurchaseSpendablesData::UrlBuild() const {
    return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId);
}

std::string RequestImpulsePurchaseSpendablesData::BodyJson() const {
    // Made an object up front, so an empty map is written as "{}"; a default json value would be
    // written as "null". Spendables a=2 and b=1 give {"a":2,"b":1}.
    nlohmann::json body = nlohmann::json::object();
    for (const auto& [id, count] : parameters->spendables) body[id] = count;
    // Ids with invalid UTF-8 are written with replacement characters instead of making dump throw.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void RequestImpulsePurchaseSpendablesData::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    std::string body = BodyJson();
    host::DeveloperLog::Log("Request: " + body);
    webService->RawDataSet(Utf8Bytes(body));
    // Bound but not kept: Dispose leaves this send running.
    BindWebService(webService);
    // The local pointer keeps the transport alive for the Send below.
    _webService.reset();
    webService->Send();
}

}  // namespace backend
