#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/payloads/ChallengeInfo.h"
#include "backend/payloads/PayloadChallenge.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadTransactionSpendable.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/payloads/PreviousChallengeInfo.h"
#include "core/DataManager.h"
#include "core/IUserGameDataManager.h"

namespace backend {
class RequestUserGameData;
class RequestChallenge;
}  // namespace backend

namespace session {

// The signed-in player's data of the running game: loaded from the backend when the game scene
// starts, kept current from the transaction answers, and mirrored into the offline store while it
// is in offline mode. Each game may derive its own (unlock rules, experience).
//
// A missing map in a payload reads as empty, with one error logged for that payload.
class UserGameDataManager : public core::DataManager, public IUserGameDataManager {
public:
    static constexpr const char* ChallengeDataError =
        "Error loading challenge data. This is not a breaking error, but no achievement badge will be shown on "
        "the remote engagement collectible.";

    // Drops the pending requests (their answers then never arrive).
    void Cleanup() override;

    int Coins() const override { return coins; }
    // The spendable map of the latest answer, shared with it (an empty one before any answer).
    Counts& Spendables() override;
    Counts& Collectibles() override { return collectibles; }
    const std::vector<backend::ChallengeInfo>* Challenges() const override {
        return challenges ? &*challenges : nullptr;
    }
    const backend::ChallengeInfo* CurrentChallengeInfo() const override {
        return currrentChallengeInfo ? &*currrentChallengeInfo : nullptr;
    }
    const backend::PreviousChallengeInfo* PreviousChallengeInfo() const override {
        return previousChallengeInfo ? &*previousChallengeInfo : nullptr;
    }
    bool HasSpinnedWheelOfFortune() const override { return _hasSpinnedWheelOfFortune; }
    void SetHasSpinnedWheelOfFortune(bool value) override { _hasSpinnedWheelOfFortune = value; }
    std::string AnalyticCreateVideoScreen() const override { return _analyticCreateVideoScreen; }
    void SetAnalyticCreateVideoScreen(const std::string& value) override { _analyticCreateVideoScreen = value; }
    bool IsReturningUser() const override { return _isReturningUser; }
    void SetIsReturningUser(bool value) override { _isReturningUser = value; }
    bool IsGiftboxRewarded() const override { return _isGiftboxRewarded; }
    void SetIsGiftboxRewarded(bool value) override { _isGiftboxRewarded = value; }
    bool ShowJournalWhenEnteringMap() const override { return _showJournalWhenEnteringMap; }
    void SetShowJournalWhenEnteringMap(bool value) override { _showJournalWhenEnteringMap = value; }
    CollectibleSequence& OnNewCollectibleSequence() override { return _onNewCollectibleSequence; }
    int HighScore() const override { return _highScore; }
    void SetHighScore(int value) { _highScore = value; }
    std::string ProfileURL() const override { return _profileURL; }
    void SetProfileURL(const std::string& value) { _profileURL = value; }

    // Sends the player-state request of the selected game; its success runs the success path
    // (process, challenge details, successCallback, update), its failure only errorCallback.
    void LoadUserGameData(Callback successCallback, Callback errorCallback) override;
    bool HasRequiredSpendables(const Counts& spendablesRequired) const override;
    bool HasRequiredAmountForSpendable(const std::string& spendableID, int requiredAmount) const override;
    SpriteStates GetSpendablesSpritesState(const Counts& spendablesRequired,
                                           const SpriteMap& spendablesSprites) const override;
    void ProcessPayloadTransactionSpendable(std::shared_ptr<backend::PayloadTransactionSpendable> payload) override;
    void ProcessPayloadTransactionCollectible(std::shared_ptr<backend::PayloadTransactionCollectible> payload) override;
    void UpdateUserCoins(const std::string& coins) override;
    std::string GetCurrentChallengeId() const override;
    engine::compat::DateTime GetCurrentChallengeEndDateTime() const override;
    std::string GetLastTransactionCollectibleId() const override;
    std::string GetLastTransactionSpendableId() const override;
    bool IsItemOnCurrentChallenge(const std::string& itemId) const override;
    bool IsCollectibleUnlocked(const std::string& collectibleId) const override;
    bool IsSpendableUnlocked(const std::string& spendableId) const override;
    int GetUserSpendableAmount(const std::string& spendableID) const override;
    int GetUserCollectibleAmount(const std::string& collectibleID) const override;
    bool IsChapterGameManager() const override { return false; }

    // Takes a player-state answer and raises the update.
    virtual void ProcessPayloadUserGameData(std::shared_ptr<backend::PayloadUserGameData> payload);
    // The player's current state as the offline store keeps it (no challenges, experience, high
    // score or profile address).
    virtual std::shared_ptr<backend::PayloadUserGameData> CreatePayloadUserGameData() const;
    // Raises OnUpdateUserData, then in offline mode saves the state to the offline store.
    void UpdateUserData() override;

    // Adds each count to the collectible map (for games that process answers themselves).
    void IncrementCollectibles(const Counts& collectiblesReceived);
    // Replaces the spendable map without raising anything.
    void UpdateSpendables(std::shared_ptr<Counts> value);
    void LoadUserGameDataError(const Callback& errorCallback);
    // With a running challenge, requests its details; a failure is only logged.
    void LoadCurrentChallengeData();

    // The details of the running challenge; none before the first successful request.
    const std::shared_ptr<backend::PayloadChallenge>& CurrentChallengeData() const { return currentChallengeData; }

protected:
    // The success path of a load: process, challenge details, the callback, the update again.
    void LoadUserGameDataSuccess(std::shared_ptr<backend::PayloadUserGameData> payload,
                                 const Callback& successCallback);

    std::shared_ptr<Counts> spendables;  // shared with the answer it came from
    Counts collectibles;
    std::optional<std::vector<backend::ChallengeInfo>> challenges;
    std::optional<backend::ChallengeInfo> currrentChallengeInfo;
    std::optional<backend::PreviousChallengeInfo> previousChallengeInfo;
    std::shared_ptr<backend::PayloadChallenge> currentChallengeData;
    std::shared_ptr<backend::PayloadTransactionCollectible> lastPayloadTransactionCollectible;
    std::shared_ptr<backend::PayloadTransactionSpendable> lastPayloadTransactionSpendable;
    int coins = 0;

private:
    std::string SelectedGameId() const;
    std::string AuthToken() const;

    bool _hasSpinnedWheelOfFortune = false;
    std::string _analyticCreateVideoScreen;
    bool _isReturningUser = false;
    bool _isGiftboxRewarded = false;
    CollectibleSequence _onNewCollectibleSequence;
    bool _showJournalWhenEnteringMap = false;
    int _highScore = 0;
    std::string _profileURL;
    std::shared_ptr<backend::RequestUserGameData> _userGameDataRequest;
    std::shared_ptr<backend::RequestChallenge> _challengeRequest;
};

}  // namespace session
