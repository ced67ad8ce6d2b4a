#include "avatar/model/AvatarDataManager.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/compat/Format.h"

namespace avatar {

namespace {
std::string CurrentUserName() {
    core::IAppController* controller = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = controller ? controller->GetAppDataManager() : nullptr;
    return appData ? appData->UserName() : std::string();
}
}  // namespace

void AvatarDataManager::Setup() {
    core::DataManager::Setup();
    SetTutorialKeys();
    _isNewAvatarUser = true;
}

void AvatarDataManager::Cleanup() {
    core::DataManager::Cleanup();
    _avatarTutorialKey.clear();
    _avatarRecordTutorialKey.clear();
    _avatarShareTutorialKey.clear();
    _avatarARTutorialKey.clear();
}

void AvatarDataManager::SetTutorialKeys() {
    const std::string userName = CurrentUserName();
    _avatarTutorialKey = engine::compat::Format(AvatarTutorialKeyFormat, userName);
    _avatarRecordTutorialKey = engine::compat::Format(AvatarRecordTutorialKeyFormat, userName);
    _avatarShareTutorialKey = engine::compat::Format(AvatarShareTutorialKeyFormat, userName);
    _avatarARTutorialKey = engine::compat::Format(AvatarARTutorialKeyFormat, userName);
}

}  // namespace avatar
