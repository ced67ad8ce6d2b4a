/*
 * Writes the avatar to JSON and sends it with a PUT, or hands it straight back when there is no
 * connection.
 */
#include "backend/requests/RequestAvatarSave.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPutRawData.h"
#include "engine/compat/Format.h"
#include "engine/json/JsonText.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestAvatarSave::RequestAvatarSave(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarSave::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

void RequestAvatarSave::Send() {
    if (IsOffline()) {
        // The caller gets the very object it passed in, not a copy, and null if Avatar was null.
        // Nothing is queued here for a later send.
        if (onSuccess) onSuccess(parameters->Avatar);
        return;
    }
    // Write needs an object to dereference, so a null avatar is sent as the empty JSON object.
    std::string json = parameters->Avatar ? engine::json::Write(*parameters->Avatar) : std::string("{}");
    host::DeveloperLog::Log("Request: " + json);
    auto webService = std::make_shared<WebServiceHttpClientPutRawData>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    webService->AddContentHeader("Content-Type", "application/json");
    webService->RawDataSet(Utf8Bytes(json));
    // The body and headers are complete by now, and the callbacks must be in place before Send can
    // produce an outcome.
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
