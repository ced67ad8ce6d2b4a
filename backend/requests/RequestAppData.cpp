/*
 * Runs a GET whose address alone says what is wanted: no token and no body are added.
 */
#include "backend/requests/RequestAppData.h"

#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"

namespace backend {

RequestAppData::RequestAppData(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

// Platform "ios" and version "1.2.0" give the path "/client-versions/ios/1.2.0". The platform is
// not checked here, so an empty one leaves an empty path segment.
std::string RequestAppData::UrlBuild() const {
    return engine::compat::Format(url, parameters->baseUrl(), parameters->platform, parameters->clientVersion());
}

void RequestAppData::Send() {
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
