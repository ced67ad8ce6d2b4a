/*
 * Sends one authorized GET for a challenge, taking the address, id and token from the parameter
 * record when Send runs.
 */
#include "backend/requests/RequestChallenge.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"

namespace backend {

// A null record is replaced by a default one, so UrlBuild and Send can dereference it unchecked;
// the id and token are then empty.
RequestChallenge::RequestChallenge(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestChallenge::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl(), parameters->challengeId); }

void RequestChallenge::Send() {
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
