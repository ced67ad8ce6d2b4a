/*
 * Adds the marketplace, impulse-purchase and spendables-tutorial panels to the session's UI root,
 * and turns chapter definitions into homepage tiles. Setup and Cleanup each run the base first and
 * then the three panel groups in the same order. A tile combines a definition with the player's
 * data as it stands when the tile is built, so later changes to locks or levels need a
 * RefreshHomepage to be seen.
 */
#include "chapters/scene/TumbraSceneUI.h"

#include "backend/web/BackendServices.h"
#include "chapters/data/ForestConstants.h"
#include "chapters/data/TrainingConstants.h"
#include "chapters/data/TumbraUserGameDataManager.h"
#include "core/AppConstants.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "location/ui/SpendablesTutorialPanel.h"
#include "meta/ui/ImpulsePurchaseRewardUI.h"
#include "meta/ui/ImpulsePurchaseUI.h"
#include "meta/ui/MarketplaceUI.h"
#include "session/data/DataCollectible.h"

namespace chapters {

namespace {
core::IAppDataManager* AppData() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    return app ? app->GetAppDataManager() : nullptr;
}
}  // namespace

void TumbraSceneUI::Setup() {
    GameSceneUI::Setup();
    SetupMarketplace();
    SetupImpulse();
    SetupSpendablesTutorial();
}

void TumbraSceneUI::Cleanup() {
    GameSceneUI::Cleanup();
    CleanupMarketplace();
    CleanupImpulse();
    CleanupSpendablesTutorial();
}

void TumbraSceneUI::SetupMarketplace() {
    if (meta::MarketplaceUI* market = _marketplaceUI.Get()) {
        market->Setup();
        market->Hide();
    }
}
void TumbraSceneUI::CleanupMarketplace() { _marketplaceUI = nullptr; }

// The purchase panel is hidden right after its set-up, while the reward panel is only set up here.
// Either may be absent without affecting the other.
void TumbraSceneUI::SetupImpulse() {
    if (meta::ImpulsePurchaseUI* impulse = _impulsePurchaseUI.Get()) {
        impulse->Setup();
        impulse->Hide();
    }
    if (meta::ImpulsePurchaseRewardUI* reward = _impulsePurchaseRewardUI.Get()) reward->Setup();
}
void TumbraSceneUI::CleanupImpulse() {
    _impulsePurchaseUI = nullptr;
    _impulsePurchaseRewardUI = nullptr;
}

void TumbraSceneUI::SetupSpendablesTutorial() {
    if (location::SpendablesTutorialPanel* panel = _spendablesTutorialPanelUI.Get()) panel->Setup();
}
void TumbraSceneUI::CleanupSpendablesTutorial() {
    if (location::SpendablesTutorialPanel* panel = _spendablesTutorialPanelUI.Get()) panel->Cleanup();
}

// Gives no tile for a null definition, for one without a texture, or while the selected game is
// not Tumbra.
std::optional<meta::HomepageTileUI::Parameters> TumbraSceneUI::CreateCollectibleUIParams(
    const std::shared_ptr<session::DataCollectible>& collectible) {
    if (!collectible) return std::nullopt;
    core::IAppDataManager* app = AppData();
    // The empty id is refused separately, because two empty ids would compare as equal and pass
    // the first test.
    if (!app || app->GetGameIdSelected() != app->GetGameId(core::AppConstants::SceneStates::Games::Tumbra) ||
        app->GetGameIdSelected().empty())
        return std::nullopt;
    const std::shared_ptr<engine::Texture2D>& texture = collectible->Texture;
    if (!texture) {
        engine::Debug::LogError("DataCollectible for " + collectible->GetItemDisplayName() +
                                " does not have a texture assigned. Skipping it.");
        return std::nullopt;
    }
    auto* user = dynamic_cast<TumbraUserGameDataManager*>(userGameDataManager());
    // Stays -1 for the training and forest chapters, and where the player has no experience data
    // or no record for this chapter. A record at level 3 gives 3.
    int level = -1;
    if (collectible->Id != TrainingConstants::Id && collectible->Id != ForestConstants::Id && user &&
        user->Experience())
        if (const backend::PayloadExperienceInfo* record = user->Experience()->Find(collectible->Id))
            level = record->level;

    meta::HomepageTileUI::Parameters tile;
    tile.Id = collectible->Id;
    tile.Title = collectible->GetItemDisplayName();
    // The sprite covers the whole texture with its pivot at the centre: a 512 by 256 texture gives
    // the rect 0, 0, 512, 256.
    tile.Image = engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())),
        engine::Vector2(0.5f, 0.5f));
    tile.Description = collectible->GetItemDescription();
    // Locked unless the player data says the chapter is unlocked, so without a
    // TumbraUserGameDataManager each tile made here is locked.
    tile.Locked = !(user && user->IsCollectibleUnlocked(collectible->Id));
    tile.CollectedCount = level;
    return tile;
}

// Runs the homepage's initialisation again instead of changing single tiles.
void TumbraSceneUI::RefreshHomepage() { InitHomepage(); }

}  // namespace chapters
