/*
 * Sends a player's coins as a raw JSON body: Send builds the URL and body from the parameters,
 * gives both to a PATCH web service, binds that service to the request and starts it.
 */
#include "backend/requests/RequestSetCoinCount.h"

#include "backend/legacy/DatabaseManager.h"
#include "backend/requests/RequestBodies.h"
#include "backend/web/WebServiceHttpClientPatchRawData.h"
#include "engine/compat/Format.h"

namespace backend {

// Inside the initialiser `parameters` is the constructor argument, and null is replaced by default
// parameters, so the other methods dereference the member unchecked.
RequestSetCoinCount::RequestSetCoinCount(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestSetCoinCount::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

// 25 coins give {"coins":25}; an int needs no JSON escaping.
std::string RequestSetCoinCount::BodyJson() const { return "{\"coins\":" + std::to_string(parameters->coins) + "}"; }

void RequestSetCoinCount::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPatchRawData>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    std::string body = BodyJson();
    DatabaseManager::Log("Request: " + body);
    webService->RawDataSet(Utf8Bytes(body));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
