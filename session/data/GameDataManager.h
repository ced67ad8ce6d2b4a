#pragma once
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/payloads/PayloadGameData.h"
#include "core/DataManager.h"
#include "core/IGameDataManager.h"
#include "host/localization/LocKeyLookup.h"
#include "session/data/DataAudio.h"
#include "session/data/DataCollectible.h"
#include "session/data/DataEnvironment.h"
#include "session/data/DataSpendable.h"
#include "session/data/ListAchievementBadge.h"
#include "session/data/ListDataCollectible.h"
#include "session/data/ListDataEnvironment.h"
#include "session/data/ListDataMarketplaceItem.h"
#include "session/data/ListDataSpendable.h"
#include "video/data/ManualRecordInfo.h"

namespace session {

// The content of the running game: the local definitions of the scene merged with the backend's
// definition of the game, plus the session state the game states share. One lives in each game
// scene; each game derives its own (definition types, pin-drop key, environment choice).
//
// Ids match as exact, case-sensitive text. A missing payload, definition list or group list reads
// as empty, with one error logged per missing thing.
class GameDataManager : public core::DataManager, public IGameDataManager {
public:
    // One inventory group of spendables, in display order. Spendables() is the group asset's own
    // list, so a load's removals from it change the asset.
    struct InventorySpendablesGroups {
        std::string Id;
        std::shared_ptr<ListDataSpendable> spendables;
        host::LocKeyLookup Title;

        // The group's list; null when the group has no list asset.
        std::shared_ptr<SpendableList> Spendables() const { return spendables ? spendables->List : nullptr; }
    };

    // Set on the scene object.
    std::shared_ptr<DataAudio> audioData;
    // Stand-in until the avatar subsystem: the manager only holds and hands out this reference.
    avatar::AvatarInGameManager* avatarInGameManager = nullptr;
    bool sortCollectiblesByName = true;
    std::vector<InventorySpendablesGroups> localSpendablesGroups;
    std::shared_ptr<ListDataCollectible> localCollectiblesList;
    std::shared_ptr<ListDataEnvironment> localEnvironments;
    std::shared_ptr<ListAchievementBadge> localAchievementBadges;
    std::shared_ptr<ListDataMarketplaceItem> localMarketplaceItems;

    // Makes the two merged lists empty; Cleanup drops their entries.
    void Setup() override;
    void Cleanup() override;

    avatar::AvatarInGameManager* AvatarInGameManager() const override { return avatarInGameManager; }
    SpendablesGroupMap SpendablesGroups() const override;
    SpendableList& Spendables() override { return spendables; }
    CollectibleList& Collectibles() override { return collectibles; }
    BadgeList& AchievementBadges() override { return _achievementBadges(); }
    MarketplaceItemList& MarketplaceItems() override { return _marketplaceItems(); }

    std::string SelectedSpendableId() const override { return _selectedSpendableId; }
    void SetSelectedSpendableId(const std::string& value) override { _selectedSpendableId = value; }
    std::string SelectedCollectibleId() const override { return _selectedCollectibleId; }
    void SetSelectedCollectibleId(const std::string& value) override { _selectedCollectibleId = value; }
    const video::ManualRecordInfo& RecordedVideo() const override { return _recordedVideo; }
    void SetRecordedVideo(const video::ManualRecordInfo& value) override { _recordedVideo = value; }
    std::string LastVisitedView() const override { return _lastVisitedView; }
    void SetLastVisitedView(const std::string& value) override { _lastVisitedView = value; }

    void StartSession() override;
    // Keeps a copy of the payload, then merges the local spendables and collectibles. Earlier
    // results stay.
    void Load(const backend::PayloadGameData* payload) override;
    std::shared_ptr<DataSpendable> GetSpendable(const std::string& id) override;
    std::shared_ptr<DataCollectible> GetCollectible(const std::string& id) override;
    void AddDataCollectible(std::shared_ptr<DataCollectible> dataCollectible) override;
    bool AddDataSpendable(std::shared_ptr<DataSpendable> dataSpendable) override;
    std::shared_ptr<DataCollectible> GetSelectedCollectibleData() const override;
    std::shared_ptr<DataSpendable> GetSelectedSpendableData() const override;
    std::shared_ptr<DataEnvironment> GetEnvironmentData(const std::optional<std::string>& typeAsString) override;
    SpriteMap GetSpendablesRequiredSprites(const std::string& collectibleId) override;
    std::shared_ptr<engine::Sprite> GetSpendableSprite(const std::string& spendableId) override;
    std::shared_ptr<backend::AchievementBadge> GetAchievementBadge(const std::string& achievementId) override;
    float GetSesionStartTime() const override { return sessionStartTime; }
    bool GetTutorialPindrop() const override;
    void SetTutorialPindrop(int val) override;
    bool GetTutorialMarketPlace() const override;
    void SetTutorialMarketPlace(int val) override;

    // Title text -> group list for every group, empty titles included; a repeated title keeps
    // its first group.
    SpendablesGroupMap GetSpendablesGroups() const;

    // Preference keys of the two tutorial flags; each game's manager has a pin-drop key of its own.
    virtual std::string _tutorialPindropPreferencesKey() const { return "PindropTutorial"; }
    virtual std::string _tutorialMarketPlacePrefsKey() const { return "MarketPlaceTutorial"; }

    virtual void CleanupSpendablesData();
    virtual void SetupSpendablesData();
    // For each inventory group in order: add its spendables, then drop from the group's list those
    // that were not added (unknown to the backend, or already in an earlier group).
    virtual void LoadLocalSpendables();
    virtual void CleanupCollectibles();
    virtual void SetupCollectibles();
    // Adds every definition of localCollectiblesList in list order.
    virtual void LoadLocalCollectibles();
    virtual std::shared_ptr<DataEnvironment> GetCurrentCollectibleEnvironmentData();
    virtual std::shared_ptr<DataEnvironment> GetCurrentSpendableEnvironmentData();

    // The collation of the collectible list: display names compared without ASCII case, then by
    // their bytes; true when a sorts before b.
    static bool DisplayNameLess(const std::string& a, const std::string& b);

protected:
    // The lists inside the local list assets; a missing asset is replaced by an empty one (logged).
    ListDataCollectible::ListType& _localCollectibles();
    ListDataEnvironment::ListType& _environments();
    ListAchievementBadge::ListType& _achievementBadges();
    ListDataMarketplaceItem::ListType& _marketplaceItems();

    // The backend's game, or null (logged once) when no payload was given.
    const backend::PayloadGameData* Payload();
    // Logs `message` as an error the first time it is reported for this manager.
    void LogMissingOnce(const std::string& message);

    std::optional<backend::PayloadGameData> payloadGameData;
    float sessionStartTime = 0.0f;
    SpendableList spendables;
    CollectibleList collectibles;

private:
    void SortCollectibles();

    std::string _selectedSpendableId;
    video::ManualRecordInfo _recordedVideo;
    std::string _selectedCollectibleId;
    std::string _lastVisitedView;
    std::set<std::string> _reportedMissing;
};

}  // namespace session
