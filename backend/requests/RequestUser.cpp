/*
 * Starts a GET through the engine's web service; that service is built without the request's
 * parameters, so Send itself passes on the URL and the bearer token.
 */
#include "backend/requests/RequestUser.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceEngineRequestGet.h"
#include "engine/compat/Format.h"

namespace backend {

RequestUser::RequestUser(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestUser::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

void RequestUser::Send() {
    auto webService = std::make_shared<WebServiceEngineRequestGet>();
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    // The service is bound before it is sent, so an outcome cannot arrive ahead of its handlers.
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
