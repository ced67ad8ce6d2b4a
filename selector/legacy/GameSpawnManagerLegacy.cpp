/*
 * Hands the legacy data manager's games collection to the base spawner, and on destruction clears
 * the content loader's callbacks before the base's own teardown.
 */
#include "selector/legacy/GameSpawnManagerLegacy.h"

#include "backend/legacy/DatabaseManagerLegacy.h"
#include "engine/core/Log.h"
#include "selector/content/AssetBundlesMGR.h"

namespace selector {

void GameSpawnManagerLegacy::Setup() {
    auto* legacy = dynamic_cast<backend::DatabaseManagerLegacy*>(backend::DatabaseManager::Instance());
    if (legacy)
        GamesCollection = legacy->GetGamesCollection();
    else
        engine::Debug::LogWarning("GameSpawnManagerLegacy Setup - no legacy data manager with a games collection");
    // Named through the base because the override in this class is empty; an unqualified call
    // would start nothing.
    GameSpawnManager::WhenStarted();
}

void GameSpawnManagerLegacy::WhenDestroyed() {
    if (AssetBundlesMGR* loader = AssetBundlesMGR::Instance()) {
        loader->OnCatalogCached = nullptr;
        loader->OnCatalogDownloadProgress = nullptr;
        loader->OnCatalogError = nullptr;
    }
    GameSpawnManager::WhenDestroyed();
}

}  // namespace selector
