#include "runner/scene/DashvaleSceneController.h"

#include "core/IAppDataManager.h"
#include "engine/core/SceneObject.h"
#include "runner/data/DashvaleUserGameDataManager.h"
#include "runner/scene/DashvaleAssetBundleManager.h"

namespace runner {

void DashvaleSceneController::SetupAssetBundleManager() {
    auto* loader = GetSceneObject()->AddComponent<DashvaleAssetBundleManager>();
    _gameAssetBundleManager = loader;
    loader->Setup();
}

void DashvaleSceneController::SetupAuthenticatedUserData() {
    if (core::IAppDataManager* data = _appDataManager.Get()) {
        data->SetupUserGameDataManager<DashvaleUserGameDataManager>();
        _userGameDataManager = data->GetUserGameDataManager();
    }
}

}  // namespace runner
