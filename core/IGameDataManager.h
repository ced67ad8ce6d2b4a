#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/OrderedMap.h"

// Types of higher subsystems this seam hands out. Only pointers and references to them cross it,
// so this low target needs none of their definitions; callers include the records they read.
namespace engine {
class Sprite;
}
namespace backend {
class AchievementBadge;
struct DataMarketplaceItem;
struct PayloadGameData;
}  // namespace backend
namespace avatar {
class AvatarInGameManager;
}
namespace video {
struct ManualRecordInfo;
}

namespace session {

class DataCollectible;
class DataSpendable;
class DataEnvironment;

// The running game's content: its local definitions merged with the backend's game data, and the
// little session state the game states share. The game session subsystem implements it; the game
// scene hands its manager to the app data manager. "None" results are null pointers.
class IGameDataManager {
public:
    using SpendableList = std::vector<std::shared_ptr<DataSpendable>>;
    using CollectibleList = std::vector<std::shared_ptr<DataCollectible>>;
    using BadgeList = std::vector<std::shared_ptr<backend::AchievementBadge>>;
    using MarketplaceItemList = std::vector<std::shared_ptr<backend::DataMarketplaceItem>>;
    using SpriteMap = engine::OrderedMap<std::string, std::shared_ptr<engine::Sprite>>;
    using SpendablesGroupMap = engine::OrderedMap<std::string, std::shared_ptr<SpendableList>>;

    virtual ~IGameDataManager() = default;

    // The component that puts the player's avatar into the game, as set on the scene object.
    virtual avatar::AvatarInGameManager* AvatarInGameManager() const = 0;
    // Title text -> the group's own spendable list, for every group with a non-empty title.
    virtual SpendablesGroupMap SpendablesGroups() const = 0;
    // The merged lists themselves (empty before a load).
    virtual SpendableList& Spendables() = 0;
    virtual CollectibleList& Collectibles() = 0;
    virtual BadgeList& AchievementBadges() = 0;
    virtual MarketplaceItemList& MarketplaceItems() = 0;

    virtual std::string SelectedSpendableId() const = 0;
    virtual void SetSelectedSpendableId(const std::string& value) = 0;
    // The id of the collectible the player picked; empty when none is selected.
    virtual std::string SelectedCollectibleId() const = 0;
    virtual void SetSelectedCollectibleId(const std::string& value) = 0;
    // The last composed recording of the session (a default record until one was made).
    virtual const video::ManualRecordInfo& RecordedVideo() const = 0;
    virtual void SetRecordedVideo(const video::ManualRecordInfo& value) = 0;
    virtual std::string LastVisitedView() const = 0;
    virtual void SetLastVisitedView(const std::string& value) = 0;

    // Stamps the session's start with the engine's game time.
    virtual void StartSession() = 0;
    // Keeps a copy of the backend's game data and merges the local spendables and collectibles
    // with it; null reads as a game without spendables and collectibles (logged).
    virtual void Load(const backend::PayloadGameData* payloadGameData) = 0;
    // The definition with exactly that id; none (with a warning) when no entry has it.
    virtual std::shared_ptr<DataSpendable> GetSpendable(const std::string& id) = 0;
    virtual std::shared_ptr<DataCollectible> GetCollectible(const std::string& id) = 0;
    // Merges one collectible definition (the content loader adds those of the content bundles).
    virtual void AddDataCollectible(std::shared_ptr<DataCollectible> dataCollectible) = 0;
    // Merges one spendable definition; true when it was added.
    virtual bool AddDataSpendable(std::shared_ptr<DataSpendable> dataSpendable) = 0;
    virtual std::shared_ptr<DataCollectible> GetSelectedCollectibleData() const = 0;
    virtual std::shared_ptr<DataSpendable> GetSelectedSpendableData() const = 0;
    // The environment of that type, else (with a warning) a random one; none when there are none.
    virtual std::shared_ptr<DataEnvironment> GetEnvironmentData(const std::optional<std::string>& typeAsString) = 0;
    // Spendable id -> icon for every requirement of the collectible; empty for an unknown id.
    virtual SpriteMap GetSpendablesRequiredSprites(const std::string& collectibleId) = 0;
    // A new sprite of the spendable's whole icon, pivot centred; none for an unknown id.
    virtual std::shared_ptr<engine::Sprite> GetSpendableSprite(const std::string& spendableId) = 0;
    virtual std::shared_ptr<backend::AchievementBadge> GetAchievementBadge(const std::string& achievementId) = 0;
    virtual float GetSesionStartTime() const = 0;
    // Tutorial flags kept in the preferences store: true when the key holds a value above 0.
    virtual bool GetTutorialPindrop() const = 0;
    virtual void SetTutorialPindrop(int val) = 0;
    virtual bool GetTutorialMarketPlace() const = 0;
    virtual void SetTutorialMarketPlace(int val) = 0;
};

}  // namespace session
