#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/compat/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/json/OrderedMap.h"

// Types of higher subsystems this seam hands out; only pointers and references cross it.
namespace engine {
class Sprite;
}
namespace backend {
struct ChallengeInfo;
struct PreviousChallengeInfo;
struct PayloadTransactionCollectible;
struct PayloadTransactionSpendable;
}  // namespace backend

namespace session {

// The player's data of the running game: coins, spendable and collectible counts, the challenge
// schedule and a few per-player flags. The game session subsystem implements it (one manager per
// game; the chapter game has its own); the app data manager hands out the running one. "None"
// results are null pointers.
class IUserGameDataManager {
public:
    using Counts = engine::OrderedMap<std::string, int>;
    using SpriteMap = engine::OrderedMap<std::string, std::shared_ptr<engine::Sprite>>;
    using SpriteStates = engine::OrderedMap<std::shared_ptr<engine::Sprite>, bool>;
    using Callback = engine::Delegate<void()>;
    using CollectibleSequence = engine::Delegate<void(const std::string& collectibleId)>;

    virtual ~IUserGameDataManager() = default;

    virtual int Coins() const = 0;
    // The live map spendable id -> count owned, the map of the latest answer. Offline answers
    // change it in place so that every screen showing it sees the new counts at once.
    virtual Counts& Spendables() = 0;
    // Collectible id -> times collected.
    virtual Counts& Collectibles() = 0;
    // The challenge schedule; none before a load that carried one.
    virtual const std::vector<backend::ChallengeInfo>* Challenges() const = 0;
    virtual const backend::ChallengeInfo* CurrentChallengeInfo() const = 0;
    virtual const backend::PreviousChallengeInfo* PreviousChallengeInfo() const = 0;
    virtual bool HasSpinnedWheelOfFortune() const = 0;
    virtual void SetHasSpinnedWheelOfFortune(bool value) = 0;
    virtual std::string AnalyticCreateVideoScreen() const = 0;
    virtual void SetAnalyticCreateVideoScreen(const std::string& value) = 0;
    virtual bool IsReturningUser() const = 0;
    virtual void SetIsReturningUser(bool value) = 0;
    virtual bool IsGiftboxRewarded() const = 0;
    virtual void SetIsGiftboxRewarded(bool value) = 0;
    virtual bool ShowJournalWhenEnteringMap() const = 0;
    virtual void SetShowJournalWhenEnteringMap(bool value) = 0;
    // Raised once per collectible received in a transaction; listeners add and remove themselves.
    virtual CollectibleSequence& OnNewCollectibleSequence() = 0;
    virtual int HighScore() const = 0;
    virtual std::string ProfileURL() const = 0;

    // Loads the player's data of the selected game from the backend; either callback may be empty.
    virtual void LoadUserGameData(Callback successCallback, Callback errorCallback) = 0;
    // True when the player holds at least the count of every entry (an empty requirement passes).
    virtual bool HasRequiredSpendables(const Counts& spendablesRequired) const = 0;
    virtual bool HasRequiredAmountForSpendable(const std::string& spendableID, int requiredAmount) const = 0;
    // Sprite -> whether the player holds enough of its spendable, for every required id with a sprite.
    virtual SpriteStates GetSpendablesSpritesState(const Counts& spendablesRequired,
                                                   const SpriteMap& spendablesSprites) const = 0;
    virtual void ProcessPayloadTransactionSpendable(std::shared_ptr<backend::PayloadTransactionSpendable> payload) = 0;
    virtual void ProcessPayloadTransactionCollectible(
        std::shared_ptr<backend::PayloadTransactionCollectible> payload) = 0;
    // Takes the coin balance when the text is a 32-bit integer; ignores it otherwise.
    virtual void UpdateUserCoins(const std::string& coins) = 0;
    // The running challenge's id; empty when there is none.
    virtual std::string GetCurrentChallengeId() const = 0;
    // The running challenge's end in local time; the zero date-time without one.
    virtual engine::compat::DateTime GetCurrentChallengeEndDateTime() const = 0;
    virtual std::string GetLastTransactionCollectibleId() const = 0;
    virtual std::string GetLastTransactionSpendableId() const = 0;
    virtual bool IsItemOnCurrentChallenge(const std::string& itemId) const = 0;
    virtual bool IsCollectibleUnlocked(const std::string& collectibleId) const = 0;
    virtual bool IsSpendableUnlocked(const std::string& spendableId) const = 0;
    // The count held; -1 when the player holds no entry.
    virtual int GetUserSpendableAmount(const std::string& spendableID) const = 0;
    virtual int GetUserCollectibleAmount(const std::string& collectibleID) const = 0;

    // True for the chapter game's manager, whose offline collectible answers carry rewards and
    // chapter experience.
    virtual bool IsChapterGameManager() const = 0;
};

}  // namespace session
