/*
 * Sends an authorised DELETE that asks the backend to flush, with no body and no typed answer.
 */
#include "backend/requests/RequestCacheFlush.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/WebServiceEngineRequestDelete.h"
#include "engine/compat/Format.h"

namespace backend {

// A null argument is replaced by default Parameters, whose empty token still yields an
// Authorization header.
RequestCacheFlush::RequestCacheFlush(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestCacheFlush::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

void RequestCacheFlush::Send() {
    // This is the engine request class, not the HttpClient one that RequestAvatarReset uses for
    // its DELETE, and it is made without the parameters.
    auto webService = std::make_shared<WebServiceEngineRequestDelete>();
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
