#pragma once
#include <memory>
#include <string>

#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/Data.h"
#include "backend/payloads/PayloadExperienceInfo.h"
#include "backend/payloads/PayloadThresholdLevelUpdate.h"
#include "backend/payloads/PayloadTransactionCollectible.h"
#include "backend/payloads/PayloadTypes.h"
#include "backend/payloads/PayloadUserGameData.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/SpendableTransactionCollectionType.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "backend/payloads/TransactionAnalytics.h"
#include "engine/core/Delegate.h"

namespace backend {

// The older, static store of the player's state in the current game. Every change is applied
// locally first, so screens show it at once; the record then goes to the backend through the
// legacy data manager's sends (ILegacyTransactionSender), and the answer's spendables and coins
// replace the local figures. Without an auth token on the legacy data manager the transaction
// updates do nothing at all. State lives per engine; main thread only.
class UserData {
public:
    using Callback = engine::Delegate<void()>;
    using SpendableDoneCallback =
        engine::Delegate<void(bool success, SpendableTransactionCollectionType collectionType)>;
    using CollectibleDoneCallback =
        engine::Delegate<void(std::shared_ptr<PayloadTransactionCollectible> payload)>;
    using ThresholdDoneCallback =
        engine::Delegate<void(std::shared_ptr<PayloadThresholdLevelUpdate> payload)>;

    // The player's state; a fresh empty record at start.
    static Data& GetData();
    // The id of the game being played; set by the legacy game spawn.
    static const std::string& GameId();
    static void SetGameId(const std::string& gameId);

    static Callback& OnGetPlayerStateDone();
    static Callback& OnUserDataUpdateDone();
    static Callback& OnCoinCountChanged();
    static SpendableDoneCallback& OnSpendableTransactionDone();
    static CollectibleDoneCallback& OnCollectibleTransactionDone();
    static Callback& OnCollectibleTransactionFailed();
    // The answer, or none after an error.
    static ThresholdDoneCallback& OnThresholdLevelUpdateDone();

    // Grants the received spendables the player has (others are logged and skipped), takes the
    // coins spent, then sends the record with its analytics companion.
    static void UpdateSpendables(const SpendableTransaction& spendableTransaction, int coinsSpent,
                                 const TransactionAnalytics& transactionAnalytics);
    // Takes the spent spendables, adds the received collectibles, sends the record and keeps the
    // offline copy.
    static void UpdateCollectibles(const CollectibleTransaction& collectibleTransaction);
    // Takes the spent spendables and sends the update.
    static void UpdateThresholdLevel(const ThresholdLevelUpdate& thresholdLevelUpdate);

    // Takes the backend's player state: spendables, collectibles counted 1 or more, coins, flags
    // and experience; keeps the offline copy; then OnGetPlayerStateDone.
    static void UpdatePlayerState(const PayloadUserGameData& userGameData);
    // Nothing for none.
    static void UpdateExperience(const PayloadExperienceInfo* experience);
    // A given map replaces the spendables, then OnUserDataUpdateDone; none changes nothing.
    static void UpdateSpendablesLocally(const IdCounts* spendables);
    // A count of 0 or more becomes the coin count, then OnUserDataUpdateDone; a negative one is
    // ignored.
    static void UpdateCoins(int count);
    // As UpdateCoins, raising OnCoinCountChanged instead (the host's coin reports).
    static void UpdateCointCountLocally(int count);
    static void ClearData();

    // Stores a player-state record built from the data, only while offline mode is on.
    static void SaveLocalUserGameData();
    // Stores the given record under GameId, only while offline mode is on.
    static void SaveLocalUserGameData(const PayloadUserGameData& userGameData);
};

}  // namespace backend
