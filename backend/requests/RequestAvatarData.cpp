/*
 * Fetches the avatar catalogue with an authorised GET and leaves the outcome to the callbacks
 * bound to the transport.
 */
#include "backend/requests/RequestAvatarData.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"

namespace backend {

RequestAvatarData::RequestAvatarData(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarData::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

// There is no offline branch as in RequestAvatarLoad: without a connection the outcome is whatever
// the transport reports.
void RequestAvatarData::Send() {
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
