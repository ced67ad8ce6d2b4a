/*
 * Turns game events into transaction records and hands them to UserData, which applies them
 * locally and sends them on. The create functions fill in the game id and the counts gained or
 * spent, and do no balance check themselves. The two verify functions compare a collectible's
 * requirement with the spendables UserData holds, so they belong before the create call that
 * spends them.
 */
#include "backend/legacy/Transactions.h"

#include <vector>

#include "backend/legacy/ILegacyCollectible.h"
#include "backend/legacy/ILegacyItemTables.h"
#include "backend/legacy/UserData.h"
#include "backend/payloads/CollectibleTransaction.h"
#include "backend/payloads/SpendableTransaction.h"
#include "backend/payloads/ThresholdLevelUpdate.h"
#include "backend/payloads/TransactionAnalytics.h"
#include "backend/transactions/SpendableCounts.h"
#include "engine/compat/Format.h"
#include "engine/core/Log.h"

namespace backend {

void Transactions::CreateSpendableTransaction(const IdCounts& spendablesReceived,
                                              SpendableTransactionCollectionType type, int coinsSpent,
                                              const std::string& marketItemId,
                                              const std::string& marketItemType,
                                              const std::string& marketSingleSpendableIds,
                                              const std::string& marketSingleSpendableCounts,
                                              const std::string& impulsePurchaseId) {
    // The coin and impulse-purchase kinds differ from a plain record only by their own member.
    SpendableTransaction record;
    record.collection_type = type;
    if (type == SpendableTransactionCollectionType::impulse_purchase)
        record.impulse_purchase_id = impulsePurchaseId;
    else if (type == SpendableTransactionCollectionType::coin_transaction)
        record.coins_spent = coinsSpent;
    // Unset is not the same as empty: the collectible and threshold records below store the id as
    // it is, even when it is empty.
    if (!UserData::GameId().empty()) record.game_id = UserData::GameId();
    record.spendables_received = spendablesReceived;
    TransactionAnalytics analytics{marketItemId, marketItemType, marketSingleSpendableIds,
                                   marketSingleSpendableCounts};
    // The coin amount is passed on for every kind, so a non-zero coinsSpent lowers the local coin
    // count even when the record carries no coins_spent.
    UserData::UpdateSpendables(record, coinsSpent, analytics);
}

void Transactions::CreateCollectibleTransaction(const ILegacyCollectible& collectible) {
    CollectibleTransaction record;
    record.game_id = UserData::GameId();
    record.collectibles_received = IdCounts{{collectible.CollectibleId(), 1}};
    // The collectible is const here, so an unbuilt requirement is not built on the spot;
    // spendables_spent then stays unset and UserData takes nothing.
    if (const IdCounts* required = collectible.RequiredSpendables()) record.spendables_spent = *required;
    UserData::UpdateCollectibles(record);
}

void Transactions::CreateCollectibleTransaction(const IdCounts& spendablesSpent,
                                                const std::string& collectibleId, int collectibleCount,
                                                bool gameInterrupted,
                                                const PayloadAccomplishment* payloadAccomplishments) {
    CollectibleTransaction record;
    record.game_id = UserData::GameId();
    record.collectibles_received = IdCounts{{collectibleId, collectibleCount}};
    record.spendables_spent = spendablesSpent;
    record.game_interrupted = gameInterrupted;
    // Without an accomplishment record, duration and accomplishments keep the defaults of
    // CollectibleTransaction.
    if (payloadAccomplishments) {
        record.duration = payloadAccomplishments->Duration;
        record.accomplishments = payloadAccomplishments->Accomplishments;
    }
    UserData::UpdateCollectibles(record);
}

void Transactions::CreateThresholdLevelUpdate(const IdCounts& spendablesSpent,
                                              const std::string& thresholdId) {
    ThresholdLevelUpdate record;
    record.game_id = UserData::GameId();
    record.threshold_id = thresholdId;
    record.spendables_spent = spendablesSpent;
    UserData::UpdateThresholdLevel(record);
}

bool Transactions::VerifyCollectibleTransactionRequirements(ILegacyCollectible& collectible) {
    // This step is why the parameter is not const. The requirement is read again afterwards
    // because initialising may still leave none.
    if (!collectible.RequiredSpendables()) collectible.Initialize();
    const IdCounts* required = collectible.RequiredSpendables();
    if (!required) {
        engine::Debug::LogError("VerifyTransactionRequirements : collectible " + collectible.CollectibleId() +
                                " has no spendable requirement");
        return false;
    }
    const IdCounts& held = UserData::GetData().Spendables;
    for (const auto& [id, count] : *required) {
        const int* have = held.Find(id);
        // An id absent from the map fails the check even when the required count is 0, whereas an
        // id held at 0 would pass it.
        if (!have) {
            engine::Debug::LogWarning(
                engine::compat::Format("*** VerifyTransactionRequirements : spendable {0} not found in "
                                       "PlumoraUserData.Data.Spendables",
                                       id));
            return false;
        }
        if (*have < count) return false;
    }
    return true;
}

bool Transactions::VerifyCollectibleTransactionMultiSpendableRequirements(
    const ILegacyCollectible& collectible) {
    ILegacyItemTables* tables = ILegacyItemTables::Current();
    if (!tables) return false;
    const std::string id = collectible.CollectibleId();
    const IdCounts& held = UserData::GetData().Spendables;

    IdCounts direct = tables->GetSpendablesRequired(id).value_or(IdCounts{});
    size_t satisfied = 0;
    for (const auto& [spendableId, count] : direct) {
        const int* have = held.Find(spendableId);
        if (have && *have >= count) ++satisfied;
    }
    // The first test keeps an empty direct requirement from counting as met, since 0 would equal
    // 0. With two required ids and enough of one, 1 is not 2 and the groups below decide.
    if (satisfied >= 1 && satisfied == direct.Size()) return true;

    std::optional<IdCounts> types = tables->GetMultiSpendableTypesRequired(id);
    if (!types) return false;
    for (const auto& [typeId, total] : *types) {
        const std::vector<std::string>* members = tables->GetMultiSpendableTypeDefinitionById(typeId);
        if (!members) {
            engine::Debug::LogWarning(
                "Multi spendable type definitions does not contain spendableType with id: " + typeId);
            // An undefined group is passed over, so a later group can still satisfy the
            // requirement.
            continue;
        }
        // Members of a group count together: with a total of 10, holding 4 of one member and 7 of
        // another gives 11 and passes. A member the player does not hold adds nothing.
        int sum = 0;
        for (const std::string& member : *members)
            if (const int* have = held.Find(member)) sum = AddWrapping(sum, *have);
        if (sum >= total) return true;
    }
    return false;
}

}  // namespace backend
