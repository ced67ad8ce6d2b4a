/*
 * Sends a DELETE with the bearer token and takes a PayloadAvatar as its typed answer.
 */
#include "backend/requests/RequestAvatarReset.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientDelete.h"
#include "engine/compat/Format.h"

namespace backend {

RequestAvatarReset::RequestAvatarReset(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarReset::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

// Unlike load and save this has no offline branch: it goes to the transport whatever the
// connection, and nothing here touches the avatar kept in the offline store.
void RequestAvatarReset::Send() {
    auto webService = std::make_shared<WebServiceHttpClientDelete>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    webService->AddContentHeader("Content-Type", "application/json");
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
