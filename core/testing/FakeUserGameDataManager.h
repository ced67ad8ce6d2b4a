/*
 * Gives code under test a player whose holdings the test decides. The test fills the two maps with
 * counts by id, and the requirement checks, unlock checks and amount queries then read those maps
 * live. Loads and transaction answers are only counted: they do not alter the maps or the coins,
 * so a test that expects a changed balance has to make the change itself.
 */
#pragma once
#include <memory>
#include <string>

#include "core/IUserGameDataManager.h"
#include "engine/core/Component.h"
#include "engine/json/OrderedMap.h"

namespace core {

// A player-data manager for tests (a component, so SetupUserGameDataManager<T> can add it): the
// live maps, the coins and the chapter-game flag are public; loads succeed at once and answers
// are counted.
class FakeUserGameDataManager : public engine::Component, public session::IUserGameDataManager {
public:
    // Handed out by reference through `Spendables`, so the code under test can change the counts
    // that later checks read.
    engine::OrderedMap<std::string, int> spendables;
    engine::OrderedMap<std::string, int> collectibles;
    int coins = 0;
    bool isChapterGameManager = false;
    bool hasSpinnedWheelOfFortune = false;
    std::string analyticCreateVideoScreen;
    bool isReturningUser = false;
    bool isGiftboxRewarded = false;
    bool showJournalWhenEnteringMap = false;
    CollectibleSequence onNewCollectibleSequence;
    int loadCalls = 0;
    // Spendable and collectible answers share this one counter, so it cannot tell which kind
    // arrived.
    int transactionAnswers = 0;

    int Coins() const override { return coins; }
    engine::OrderedMap<std::string, int>& Spendables() override { return spendables; }
    engine::OrderedMap<std::string, int>& Collectibles() override { return collectibles; }
    const std::vector<backend::ChallengeInfo>* Challenges() const override { return nullptr; }
    const backend::ChallengeInfo* CurrentChallengeInfo() const override { return nullptr; }
    const backend::PreviousChallengeInfo* PreviousChallengeInfo() const override { return nullptr; }
    bool HasSpinnedWheelOfFortune() const override { return hasSpinnedWheelOfFortune; }
    void SetHasSpinnedWheelOfFortune(bool value) override { hasSpinnedWheelOfFortune = value; }
    std::string AnalyticCreateVideoScreen() const override { return analyticCreateVideoScreen; }
    void SetAnalyticCreateVideoScreen(const std::string& value) override { analyticCreateVideoScreen = value; }
    bool IsReturningUser() const override { return isReturningUser; }
    void SetIsReturningUser(bool value) override { isReturningUser = value; }
    bool IsGiftboxRewarded() const override { return isGiftboxRewarded; }
    void SetIsGiftboxRewarded(bool value) override { isGiftboxRewarded = value; }
    bool ShowJournalWhenEnteringMap() const override { return showJournalWhenEnteringMap; }
    void SetShowJournalWhenEnteringMap(bool value) override { showJournalWhenEnteringMap = value; }
    CollectibleSequence& OnNewCollectibleSequence() override { return onNewCollectibleSequence; }
    int HighScore() const override { return 0; }
    std::string ProfileURL() const override { return {}; }
    // The success callback runs before this returns, with the call already counted. The second
    // callback is unnamed because it is never called.
    void LoadUserGameData(Callback successCallback, Callback) override {
        ++loadCalls;
        if (successCallback) successCallback();
    }
    // Stops at the first item that falls short. Needing 2 of "a" and 1 of "b" while holding only 2
    // of "a" gives false, because "b" has no entry. An empty requirement is met by any player.
    bool HasRequiredSpendables(const Counts& required) const override {
        for (const auto& [id, count] : required)
            if (!HasRequiredAmountForSpendable(id, count)) return false;
        return true;
    }
    // The null check comes first because an id without an entry has no count to read. Such an id
    // fails even for a required amount of 0, while an entry with count 0 passes it.
    bool HasRequiredAmountForSpendable(const std::string& id, int requiredAmount) const override {
        const int* held = spendables.Find(id);
        return held && *held >= requiredAmount;
    }
    SpriteStates GetSpendablesSpritesState(const Counts&, const SpriteMap&) const override { return {}; }
    void ProcessPayloadTransactionSpendable(std::shared_ptr<backend::PayloadTransactionSpendable>) override {
        ++transactionAnswers;
    }
    void ProcessPayloadTransactionCollectible(std::shared_ptr<backend::PayloadTransactionCollectible>) override {
        ++transactionAnswers;
    }
    // Leaves `coins` as it is, whatever text is passed.
    void UpdateUserCoins(const std::string&) override {}
    std::string GetCurrentChallengeId() const override { return {}; }
    engine::compat::DateTime GetCurrentChallengeEndDateTime() const override { return {}; }
    std::string GetLastTransactionCollectibleId() const override { return {}; }
    std::string GetLastTransactionSpendableId() const override { return {}; }
    bool IsItemOnCurrentChallenge(const std::string&) const override { return false; }
    // An entry is enough, whatever its count, so a collectible stored with 0 still counts as
    // unlocked.
    bool IsCollectibleUnlocked(const std::string& id) const override { return collectibles.Contains(id); }
    bool IsSpendableUnlocked(const std::string&) const override { return true; }
    // Returns -1 for an id without an entry, which keeps it apart from an entry whose count is 0.
    // Callers that add amounts up must handle the negative value.
    int GetUserSpendableAmount(const std::string& id) const override {
        const int* held = spendables.Find(id);
        return held ? *held : -1;
    }
    int GetUserCollectibleAmount(const std::string& id) const override {
        const int* held = collectibles.Find(id);
        return held ? *held : -1;
    }
    bool IsChapterGameManager() const override { return isChapterGameManager; }
};

}  // namespace core
