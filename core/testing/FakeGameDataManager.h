/*
 * Lets a test set up the state of a running game by hand and then see what the code under test did
 * to it. The setters write the public fields that the getters read, and the lists are handed out
 * by reference, so changes made by either side are visible to the other. Look-ups do not consult
 * those lists or the selected ids, so filling them does not make an item findable.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "core/IGameDataManager.h"
#include "engine/core/Component.h"
#include "video/data/ManualRecordInfo.h"

namespace core {

// A game data manager for tests: the selection fields and the lists are public; lookups find
// nothing and loads are counted.
class FakeGameDataManager : public engine::Component, public session::IGameDataManager {
public:
    std::string selectedCollectibleId;
    std::string selectedSpendableId;
    std::string lastVisitedView;
    video::ManualRecordInfo recordedVideo;
    SpendableList spendables;
    CollectibleList collectibles;
    BadgeList achievementBadges;
    MarketplaceItemList marketplaceItems;
    // Holds what `AddDataCollectible` received, in call order, with duplicates and null pointers
    // kept. It is separate from `collectibles`, which an addition leaves unchanged.
    std::vector<std::shared_ptr<session::DataCollectible>> addedCollectibles;
    int loadCalls = 0;
    int startSessionCalls = 0;
    bool tutorialPindrop = false;
    bool tutorialMarketPlace = false;

    avatar::AvatarInGameManager* AvatarInGameManager() const override { return nullptr; }
    SpendablesGroupMap SpendablesGroups() const override { return {}; }
    // The caller gets the test's own list, not a copy, so whatever the code under test adds or
    // removes stays in the public field for checking.
    SpendableList& Spendables() override { return spendables; }
    CollectibleList& Collectibles() override { return collectibles; }
    BadgeList& AchievementBadges() override { return achievementBadges; }
    MarketplaceItemList& MarketplaceItems() override { return marketplaceItems; }
    std::string SelectedSpendableId() const override { return selectedSpendableId; }
    void SetSelectedSpendableId(const std::string& value) override { selectedSpendableId = value; }
    std::string SelectedCollectibleId() const override { return selectedCollectibleId; }
    void SetSelectedCollectibleId(const std::string& value) override { selectedCollectibleId = value; }
    const video::ManualRecordInfo& RecordedVideo() const override { return recordedVideo; }
    void SetRecordedVideo(const video::ManualRecordInfo& value) override { recordedVideo = value; }
    std::string LastVisitedView() const override { return lastVisitedView; }
    void SetLastVisitedView(const std::string& value) override { lastVisitedView = value; }
    void StartSession() override { ++startSessionCalls; }
    // The payload is ignored and no list is filled from it; a test that needs items after a load
    // must add them itself.
    void Load(const backend::PayloadGameData*) override { ++loadCalls; }
    std::shared_ptr<session::DataSpendable> GetSpendable(const std::string&) override { return nullptr; }
    std::shared_ptr<session::DataCollectible> GetCollectible(const std::string&) override { return nullptr; }
    // Taken by value and moved in, so the recorded entry shares ownership and the object outlives
    // the caller's own pointer.
    void AddDataCollectible(std::shared_ptr<session::DataCollectible> dataCollectible) override {
        addedCollectibles.push_back(std::move(dataCollectible));
    }
    // Unlike a collectible, a spendable is neither recorded nor accepted: the pointer is dropped
    // and the caller is told false.
    bool AddDataSpendable(std::shared_ptr<session::DataSpendable>) override { return false; }
    // Stays null even while `selectedCollectibleId` is set, so only the id can be followed through
    // a selection.
    std::shared_ptr<session::DataCollectible> GetSelectedCollectibleData() const override { return nullptr; }
    std::shared_ptr<session::DataSpendable> GetSelectedSpendableData() const override { return nullptr; }
    std::shared_ptr<session::DataEnvironment> GetEnvironmentData(const std::optional<std::string>&) override {
        return nullptr;
    }
    SpriteMap GetSpendablesRequiredSprites(const std::string&) override { return {}; }
    std::shared_ptr<engine::Sprite> GetSpendableSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<backend::AchievementBadge> GetAchievementBadge(const std::string&) override { return nullptr; }
    float GetSesionStartTime() const override { return 0.0f; }
    bool GetTutorialPindrop() const override { return tutorialPindrop; }
    // The flag arrives as a number and only positive values switch it on: 1 and 5 give true, 0 and
    // -1 give false.
    void SetTutorialPindrop(int val) override { tutorialPindrop = val > 0; }
    bool GetTutorialMarketPlace() const override { return tutorialMarketPlace; }
    void SetTutorialMarketPlace(int val) override { tutorialMarketPlace = val > 0; }
};

}  // namespace core
