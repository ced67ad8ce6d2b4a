/*
 * Answers whether a collectible is unlocked from the loaded content record itself, and gives false
 * if a manager on the way to that record is null.
 */
#include "runner/data/DashvaleUserGameDataManager.h"

#include <memory>

#include "backend/web/BackendServices.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "core/IGameDataManager.h"
#include "runner/data/DashvaleDataCollectible.h"

namespace runner {

bool DashvaleUserGameDataManager::IsCollectibleUnlocked(const std::string& collectibleId) const {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* data = app ? app->GetAppDataManager() : nullptr;
    session::IGameDataManager* game = data ? data->GetGameDataManager() : nullptr;
    if (!game) return false;
    // The cast gives null for a collectible of another kind, which therefore reads as locked.
    auto theme = std::dynamic_pointer_cast<DashvaleDataCollectible>(game->GetCollectible(collectibleId));
    return theme && !theme->Locked;
}

}  // namespace runner
