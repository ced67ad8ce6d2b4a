/*
 * Ties the runner's content loader and player data to the scene. The loader's OnLoaded event leads
 * through DoDefinitionsLoaded to the scene UI, which then builds its homepage again. The handler
 * is bound to this object, so Cleanup has to unhook it.
 */
#include "runner/scene/DashvaleSceneController.h"

#include "core/IAppDataManager.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "runner/data/DashvaleUserGameDataManager.h"
#include "runner/scene/DashvaleAssetBundleManager.h"
#include "runner/scene/DashvaleSceneUI.h"

namespace runner {

void DashvaleSceneController::Cleanup() {
    // The loader exists only once SetupAssetBundleManager has run, hence the check.
    if (selector::GameAssetBundleManager* loader = _gameAssetBundleManager.Get())
        loader->OnLoaded -= engine::Bind(this, &DashvaleSceneController::DoDefinitionsLoaded);
    GameSceneController::Cleanup();
}

void DashvaleSceneController::SetupAssetBundleManager() {
    auto* loader = GetSceneObject()->AddComponent<DashvaleAssetBundleManager>();
    _gameAssetBundleManager = loader;
    loader->Setup();
    engine::AddOnce(loader->OnLoaded, engine::Bind(this, &DashvaleSceneController::DoDefinitionsLoaded));
}

void DashvaleSceneController::SetupAuthenticatedUserData() {
    if (core::IAppDataManager* data = _appDataManager.Get()) {
        // The manager has to be set up before it can be fetched; DashvaleSceneUI later casts to
        // this type to read the coins.
        data->SetupUserGameDataManager<DashvaleUserGameDataManager>();
        _userGameDataManager = data->GetUserGameDataManager();
    }
}

void DashvaleSceneController::DoDefinitionsLoaded() {
    if (auto* ui = dynamic_cast<DashvaleSceneUI*>(_gameSceneUI.Get())) ui->RefreshHomepage();
}

}  // namespace runner
