#include "selector/UserAvatarCheck.h"

#include "avatar/model/AvatarDataManager.h"
#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Engine.h"
#include "host/log/DeveloperLog.h"

namespace selector {

namespace {

// Without the app's avatar data manager (tests of the selector alone) the flag lives here.
struct Statics {
    bool hasAvatarChecked = false;
    uint64_t check = 0;  // the current check; answers of older ones are dropped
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
    if (avatar::AvatarDataManager* avatarData = AvatarData()) return avatarData->HasAvatarChecked();
    return S().hasAvatarChecked;
}

void UserAvatarCheck::SetHasAvatarChecked(bool value) {
    S().hasAvatarChecked = value;
    if (avatar::AvatarDataManager* avatarData = AvatarData()) avatarData->SetHasAvatarChecked(value);
}

bool UserAvatarCheck::IsNewAvatarUser() {
    avatar::AvatarDataManager* avatarData = AvatarData();
    return avatarData && avatarData->IsNewAvatarUser();
}

void UserAvatarCheck::Cancel() {
    ++S().check;
    if (avatar::AvatarDataManager* avatarData = AvatarData()) {
        avatarData->OnGetUserAvatarSuccess = {};
        avatarData->OnGetUserAvatarError = {};
        avatarData->OnGetUserAvatarRetry = {};
    }
}

void UserAvatarCheck::GetUserAvatar(const std::string& /*authToken*/, engine::Delegate<void()> onSuccess,
                                    engine::Delegate<void()> onError) {
    Cancel();
    avatar::AvatarDataManager* avatarData = AvatarData();
    if (!avatarData) {
        host::DeveloperLog::LogError("UserAvatarCheck - there is no avatar data manager to load the avatar");
        if (onError) onError();
        return;
    }
    const uint64_t check = S().check;
    // The callbacks are this check's only while it is the current one; each clears them.
    auto finish = [check](const engine::Delegate<void()>& callback) {
        if (S().check != check) return;
        if (avatar::AvatarDataManager* m = AvatarData()) {
            m->OnGetUserAvatarSuccess = {};
            m->OnGetUserAvatarError = {};
            m->OnGetUserAvatarRetry = {};
        }
        if (callback) callback();
    };
    avatarData->OnGetUserAvatarSuccess = [finish, onSuccess] { finish(onSuccess); };
    avatarData->OnGetUserAvatarError = [finish, onError] {
        host::DeveloperLog::LogError("UserAvatarCheck - the player's avatar could not be fetched");
        finish(onError);
    };
    // Nobody waits past the first attempt's time-out (the selector's set-up and the ready message
    // wait on this check): the check fails then, while the request's retries go on and keep
    // what they bring.
    avatarData->OnGetUserAvatarRetry = [finish, onError] {
        host::DeveloperLog::LogError("UserAvatarCheck - the player's avatar did not come in time");
        finish(onError);
    };
    avatarData->GetUserAvatar();
}

}  // namespace selector
