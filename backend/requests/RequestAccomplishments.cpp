/*
 * Posts the caller's ready-made bytes with a bearer token, giving up the request's own reference
 * to the transport before the send starts.
 */
#include "backend/requests/RequestAccomplishments.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"

namespace backend {

// Inside the parentheses the name means the argument, not the member. A null argument becomes a
// default Parameters, which is why UrlBuild and Send dereference it without a test.
RequestAccomplishments::RequestAccomplishments(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAccomplishments::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

void RequestAccomplishments::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    webService->RawDataSet(parameters->rawData);
    BindWebService(webService);
    // Comes after the bind, so that nothing the bind stored is left behind; the local pointer
    // still holds the transport for Send.
    _webService.reset();
    webService->Send();
}

}  // namespace backend
