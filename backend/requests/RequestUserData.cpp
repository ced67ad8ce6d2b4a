/*
 * Starts a GET for a searched user name through the HTTP client service, which is given the
 * parameters as well as the finished URL and bearer token.
 */
#include "backend/requests/RequestUserData.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"
#include "engine/net/UrlEncoding.h"

namespace backend {

RequestUserData::RequestUserData(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

// Escaping keeps the name inside its query value: "a&b" is sent as "a%26b" and cannot start a
// second query field.
std::string RequestUserData::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl(), engine::net::EscapeDataString(parameters->username)); }

void RequestUserData::Send() {
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
