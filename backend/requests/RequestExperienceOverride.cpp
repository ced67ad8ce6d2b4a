/*
 * Patches the player's level in the selected game. The constructor fills the token and game id
 * from the app data manager when there is one, and Send either reports a missing game through
 * Error or sends the override as JSON. The transport is released from the request before it
 * starts, so the request does not own the running send.
 */
#include "backend/requests/RequestExperienceOverride.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/BackendServices.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPatchRawData.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/compat/Format.h"
#include "engine/json/JsonText.h"

namespace backend {

RequestExperienceOverride::RequestExperienceOverride(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {
    core::IAppController* controller = BackendServices::GetAppController();
    core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
    if (!appData) return;  // nothing to read: the record stays as given
    // Written into the caller's own record, replacing any token and game id it held. The member is
    // named through "this" because the argument of the same name has been moved from.
    this->parameters->authToken = appData->GetAuthToken();
    this->parameters->gameId = appData->GetGameIdSelected();
}

std::string RequestExperienceOverride::UrlBuild() const {
    return engine::compat::Format(url, parameters->baseUrl(), parameters->gameId);
}

void RequestExperienceOverride::Send() {
    std::string body = engine::json::Write(parameters->experienceOverride);
    auto webService = std::make_shared<WebServiceHttpClientPatchRawData>(parameters);
    // Checked before the URL is built, since an empty id would give a path like "/games//level".
    if (parameters->gameId.empty()) {
        // Every request ends in a callback: the caller hears why nothing was sent.
        webService->SetError(noGameError);
        Error(webService.get());
        return;
    }
    webService->SetUrl(UrlBuild());
    webService->AddContentHeader("Content-Type", "application/json");
    webService->AddRequestHeader("Authorization", BearerValue(parameters->authToken));
    webService->RawDataSet(Utf8Bytes(body));
    // Bound but not kept: Dispose leaves this send running.
    BindWebService(webService);
    // The local pointer still owns the transport, so the Send below is valid after this reset.
    _webService.reset();
    webService->Send();
}

}  // namespace backend
