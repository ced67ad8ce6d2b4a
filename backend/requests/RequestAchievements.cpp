/*
 * Chooses in Send between a PATCH with a fixed body and a local answer from SendOffline. Both
 * paths report through onSuccess with the same payload type, but the local one calls back before
 * Send returns.
 */
#include "backend/requests/RequestAchievements.h"

#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPatchRawData.h"
#include "engine/compat/Format.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestAchievements::RequestAchievements(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

// The game id goes into the path as given: "42" ends the address with "/games/42/decorations".
std::string RequestAchievements::UrlBuild() const {
    return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId);
}

void RequestAchievements::Send() {
    OfflineManager* store = OfflineManager::Instance();
    // A missing store counts as online. The test is the store's offline mode, not the lost
    // connection that IsOffline checks for the avatar requests.
    if (store && store->UseOfflineMode()) {
        SendOffline();
        return;
    }
    auto webService = std::make_shared<WebServiceHttpClientPatchRawData>(parameters);
    std::string address = UrlBuild();
    // The address and the body are logged, the bearer token is not.
    host::DeveloperLog::Log(address);
    host::DeveloperLog::Log(std::string("Request: ") + body);
    webService->SetUrl(address);
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    webService->RawDataSet(Utf8Bytes(body));
    webService->RawDataContentTypeSet("application/json");
    BindWebService(webService);
    webService->Send();
}

void RequestAchievements::SendOffline() {
    // Nothing to present offline: an empty answer, at once.
    auto payload = std::make_shared<PayloadAchievements>();
    // The payload is empty but not null, so a handler can read it just as it reads a backend
    // answer.
    if (onSuccess) onSuccess(payload);
}

}  // namespace backend
