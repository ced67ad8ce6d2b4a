/*
 * Loads the avatar from the backend with a GET, or from the offline store when IsOffline reports
 * no connection. The local path ends within Send, through onSuccess or onError.
 */
#include "backend/requests/RequestAvatarLoad.h"

#include "backend/offline/OfflineManager.h"
#include "backend/requests/RequestBodies.h"
#include "backend/web/OfflineWebService.h"
#include "backend/web/RequestImpl.h"
#include "backend/web/WebServiceHttpClientGet.h"
#include "engine/compat/Format.h"

namespace backend {

RequestAvatarLoad::RequestAvatarLoad(std::shared_ptr<Parameters> parameters)
    : parameters(parameters ? std::move(parameters) : std::make_shared<Parameters>()) {}

std::string RequestAvatarLoad::UrlBuild() const {
    // The flag is spelled out as text because the query needs the words: false gives
    // "?display_unlocked=false".
    return engine::compat::Format(url, parameters->baseUrl(), parameters->IsDisplayUnlockables ? "true" : "false");
}

void RequestAvatarLoad::Send() {
    if (IsOffline()) {
        OfflineManager* store = OfflineManager::Instance();
        // IsOffline is true only when a store instance exists, so the store is used here without a
        // null test.
        if (std::shared_ptr<PayloadAvatar> stored = store->GetUserAvatar()) {
            if (onSuccess) onSuccess(stored);
            return;
        }
        // onError takes a web service, so an offline one is made for it to receive; the local
        // pointer holds it for the length of the call.
        std::shared_ptr<OfflineWebService> none = OfflineWebService::Make();
        if (onError) onError(none.get());
        return;
    }
    auto webService = std::make_shared<WebServiceHttpClientGet>(parameters);
    webService->SetUrl(UrlBuild());
    webService->AddRequestHeader("Authorization", BearerValue(parameters->AuthToken));
    BindWebService(webService);
    webService->Send();
}

}  // namespace backend
