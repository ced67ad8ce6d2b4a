/*
 * Follows the chain from app controller to app data manager anew on each call and keeps nothing,
 * so a null result isn't remembered.
 */
#include "tutorials/AvatarDataManagerLookup.h"

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"

namespace tutorials {

avatar::AvatarDataManager* FindAvatarDataManager() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    return data ? data->GetAvatarDataManager() : nullptr;
}

}  // namespace tutorials
