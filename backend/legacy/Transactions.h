#pragma once
#include <string>

#include "backend/payloads/PayloadAccomplishment.h"
#include "backend/payloads/PayloadTypes.h"
#include "backend/payloads/SpendableTransactionCollectionType.h"

namespace backend {

class ILegacyCollectible;

// Builds the transaction records of the legacy player-data store from game events and applies
// them through UserData; checks whether the player can afford a collectible. No state.
class Transactions {
public:
    // A coin purchase carries "coins_spent", an impulse purchase "impulse_purchase_id"; every
    // other kind is a plain record. No game id when UserData's is empty.
    static void CreateSpendableTransaction(const IdCounts& spendablesReceived,
                                           SpendableTransactionCollectionType type, int coinsSpent,
                                           const std::string& marketItemId, const std::string& marketItemType,
                                           const std::string& marketSingleSpendableIds,
                                           const std::string& marketSingleSpendableCounts,
                                           const std::string& impulsePurchaseId);
    // One of the collectible, paying what it requires (nothing when its requirement is not built).
    static void CreateCollectibleTransaction(const ILegacyCollectible& collectible);
    // Duration and accomplishments come from the accomplishment record when there is one.
    static void CreateCollectibleTransaction(const IdCounts& spendablesSpent,
                                             const std::string& collectibleId, int collectibleCount,
                                             bool gameInterrupted,
                                             const PayloadAccomplishment* payloadAccomplishments);
    static void CreateThresholdLevelUpdate(const IdCounts& spendablesSpent, const std::string& thresholdId);

    // Whether the player holds every required spendable in the required count; initialises an
    // asset whose requirement is not built yet. False when it still has none afterwards.
    static bool VerifyCollectibleTransactionRequirements(ILegacyCollectible& collectible);
    // The direct requirement from the item tables, else any one satisfied multi-spendable group.
    static bool VerifyCollectibleTransactionMultiSpendableRequirements(const ILegacyCollectible& collectible);
};

}  // namespace backend
