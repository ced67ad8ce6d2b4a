/*
 * Gives the player's data its unlock tables, built from the game data's definitions. They are
 * filled at the end of the game data's set-up and again when the content loader reports its
 * definitions loaded, after which the homepage and inventory groups are refreshed. Both passes run
 * the same method, which does nothing until the user is signed in and both managers exist.
 */
#include "chapters/scene/TumbraSceneController.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chapters/data/TumbraAssetBundleManager.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataManager.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "chapters/scene/TumbraSceneUI.h"
#include "core/IAppDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "session/data/GameDataManager.h"

namespace chapters {

void TumbraSceneController::Cleanup() {
    // Takes off the handler added in SetupAssetBundleManager, so a load that ends later does not
    // call into a controller already cleaned up.
    if (selector::GameAssetBundleManager* loader = _gameAssetBundleManager.Get())
        loader->OnLoaded -= engine::Bind(this, &TumbraSceneController::DoDefinitionsLoaded);
    GameSceneController::Cleanup();
}

void TumbraSceneController::SetupGameData() {
    GameSceneController::SetupGameData();
    SetupUnlockTables();
}

// Builds both lists afresh from the definitions held at the time of the call and hands them over
// whole, so it can be run again whenever the definitions change.
void TumbraSceneController::SetupUnlockTables() {
    core::IAppDataManager* app = _appDataManager.Get();
    if (!app || !app->IsUserAuthenticated()) return;
    auto* user = dynamic_cast<TumbraUserGameDataManager*>(_userGameDataManager);
    session::GameDataManager* data = _gameDataManager.Get();
    if (!user || !data) return;

    std::vector<std::shared_ptr<session::DataCollectible>> chapters = data->Collectibles();
    // Stable, so chapters with equal sort orders keep the order they came in. Ids a, b, c with
    // orders 2, 0, 1 give b, c, a. A null entry sorts as 0 and is dropped in the loop below.
    std::stable_sort(chapters.begin(), chapters.end(), [](const auto& a, const auto& b) {
        return (a ? a->SortOrder() : 0) < (b ? b->SortOrder() : 0);
    });
    std::vector<std::string> order;
    for (const auto& chapter : chapters)
        if (chapter) order.push_back(chapter->Id);
    user->SetChapterIdsInUnlockOrder(std::move(order));

    engine::OrderedMap<std::string, int> levels;
    for (const auto& spendable : data->Spendables()) {
        auto tumbra = std::dynamic_pointer_cast<TumbraDataSpendable>(spendable);
        if (!tumbra) {
            engine::Debug::LogError("TumbraSceneController: the spendable " + (spendable ? spendable->Id : "(null)") +
                                    " is not a TumbraDataSpendable; it has no unlock level.");
            continue;
        }
        if (!levels.Insert(tumbra->Id, tumbra->UnlockAtLevel))
            engine::Debug::LogWarning("TumbraSceneController: the spendable " + tumbra->Id +
                                      " is defined twice; its first unlock level is kept.");
    }
    user->SetSpendablesUnlockLevels(std::move(levels));
}

void TumbraSceneController::SetupAssetBundleManager() {
    engine::SceneObject* owner = GetSceneObject();
    if (!owner) return;
    auto* loader = owner->AddComponent<TumbraAssetBundleManager>();
    _gameAssetBundleManager = loader;
    loader->Setup();
    loader->OnLoaded += engine::Bind(this, &TumbraSceneController::DoDefinitionsLoaded);
}

// The type chosen here matters to SetupUnlockTables, which casts the player data to it and returns
// early when the cast fails.
void TumbraSceneController::SetupAuthenticatedUserData() {
    if (core::IAppDataManager* data = _appDataManager.Get()) {
        data->SetupUserGameDataManager<TumbraUserGameDataManager>();
        _userGameDataManager = data->GetUserGameDataManager();
    }
}

void TumbraSceneController::DoDefinitionsLoaded() {
    // The order counts: tiles ask the player data whether a chapter is unlocked, so the tables
    // come before the homepage refresh, and the inventory groups are loaded before their panel is
    // refreshed.
    SetupUnlockTables();
    if (auto* data = dynamic_cast<TumbraDataManager*>(_gameDataManager.Get())) data->LoadInventoryGroups();
    auto* ui = dynamic_cast<TumbraSceneUI*>(_gameSceneUI.Get());
    if (!ui) return;
    ui->RefreshHomepage();
    ui->RefreshInventoryGroups();
}

}  // namespace chapters
