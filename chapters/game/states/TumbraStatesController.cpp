/*
 * Decides whether the session counts as first-time; missing app or player data counts as
 * first-time too, like an unrewarded gift box.
 */
#include "chapters/game/states/TumbraStatesController.h"

#include "core/IAppDataManager.h"
#include "core/IUserGameDataManager.h"

namespace chapters {

bool TumbraStatesController::IsFirstTime() {
    core::IAppDataManager* data = _appDataManager.Get();
    session::IUserGameDataManager* user = data ? data->GetUserGameDataManager() : nullptr;
    return !user || !user->IsGiftboxRewarded();
}

}  // namespace chapters
