/*
 * Uploads text the caller has already written, with an authorised PUT, and neither parses nor
 * checks it.
 */
#include "backend/requests/RequestAvatarPartsPut.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPutRawData.h"
#include "engine/compat/Format.h"

namespace backend {

RequestAvatarPartsPut::RequestAvatarPartsPut(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarPartsPut::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

void RequestAvatarPartsPut::Send() {
    auto webService = std::make_shared<WebServiceHttpClientPutRawData>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    // An empty Payload gives an empty body; there is no fallback to "{}" as in the avatar saves.
    webService->RawDataSet(Utf8Bytes(parameters->Payload));
    // Bound before Send, so that no outcome can arrive while the callbacks are still unattached.
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
