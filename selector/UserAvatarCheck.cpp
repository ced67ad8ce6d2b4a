#include "selector/UserAvatarCheck.h"

#include "avatar/model/AvatarDataManager.h"
#include "backend/requests/RequestAvatarLoad.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "host/log/DeveloperLog.h"

namespace selector {

namespace {

struct Statics {
    bool hasAvatarChecked = false;
    bool isNewAvatarUser = false;
    std::shared_ptr<backend::RequestAvatarLoad> request;
};

Statics& S() {
    return engine::Engine::Current().GetRegistry().Get<Statics>();
}

avatar::AvatarDataManager* AvatarData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    return data ? data->GetAvatarDataManager() : nullptr;
}

}  // namespace

bool UserAvatarCheck::HasAvatarChecked() {
    return S().hasAvatarChecked;
}

void UserAvatarCheck::SetHasAvatarChecked(bool value) {
    S().hasAvatarChecked = value;
}

bool UserAvatarCheck::IsNewAvatarUser() {
    if (avatar::AvatarDataManager* avatarData = AvatarData()) return avatarData->IsNewAvatarUser();
    return S().isNewAvatarUser;
}

void UserAvatarCheck::Cancel() {
    if (auto request = std::move(S().request)) request->Dispose();
}

void UserAvatarCheck::GetUserAvatar(const std::string& authToken, engine::Delegate<void()> onSuccess,
                                    engine::Delegate<void()> onError) {
    Cancel();
    auto parameters = std::make_shared<backend::RequestAvatarLoad::Parameters>();
    parameters->AuthToken = authToken;
    parameters->IsDisplayUnlockables = true;
    auto request = std::make_shared<backend::RequestAvatarLoad>(parameters);
    // The answer belongs to this check only while it is the current one.
    std::weak_ptr<backend::RequestAvatarLoad> self = request;
    auto current = [self] {
        auto r = self.lock();
        return r && S().request == r;
    };
    auto failed = [current, onError](backend::IWebService*) {
        if (!current()) return;
        S().request.reset();
        host::DeveloperLog::LogError("UserAvatarCheck - the player's avatar could not be fetched");
        if (onError) onError();
    };
    request->onSuccess = [current, onSuccess](std::shared_ptr<backend::PayloadAvatar> payload) {
        if (!current()) return;
        S().request.reset();
        const bool isNew = !payload || !payload->Top;
        S().isNewAvatarUser = isNew;
        if (avatar::AvatarDataManager* avatarData = AvatarData()) avatarData->SetIsNewAvatarUser(isNew);
        if (onSuccess) onSuccess();
    };
    request->onError = failed;
    request->onTimeout = failed;
    request->onDrop = failed;
    S().request = request;
    request->Send();
}

}  // namespace selector
