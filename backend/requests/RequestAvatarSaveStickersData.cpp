/*
 * Writes the sticker data to JSON and posts it with the bearer token. Offline, Send reports
 * success without writing or logging anything.
 */
#include "backend/requests/RequestAvatarSaveStickersData.h"

#include "backend/requests/RequestBodies.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientPostRawData.h"
#include "engine/compat/Format.h"
#include "engine/json/JsonText.h"
#include "host/log/DeveloperLog.h"

namespace backend {

RequestAvatarSaveStickersData::RequestAvatarSaveStickersData(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarSaveStickersData::UrlBuild() const { return engine::compat::Format(url, parameters->baseUrl()); }

void RequestAvatarSaveStickersData::Send() {
    if (IsOffline()) {
        // The answer is null, not the data passed in as RequestAvatarSave does, so handlers must
        // allow for a null payload.
        if (onSuccess) onSuccess(nullptr);
        return;
    }
    // Null data is sent as an empty JSON object, since Write needs something to dereference.
    std::string json = parameters->AvatarStickersData ? engine::json::Write(*parameters->AvatarStickersData)
                                                      : std::string("{}");
    host::DeveloperLog::Log("RequestAvatarSaveStickersData: " + json);
    // Made without the parameters, unlike the avatar PUTs; the address, token and body reach it
    // through the calls below.
    auto webService = std::make_shared<WebServiceHttpClientPostRawData>();
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    webService->AddContentHeader("Content-Type", "application/json");
    webService->RawDataSet(Utf8Bytes(json));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
