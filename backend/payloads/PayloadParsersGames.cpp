/*
 * Builds the table of parsers for game definitions, player state and transactions.
 * PayloadParsers() puts this group first, so its entries precede the account ones in the joined
 * table and in name lookups.
 */
#include "backend/payloads/PayloadParserEntry.h"

#include <array>

namespace backend::detail {

std::span<const PayloadParser> GamePayloadParsers() {
    // Parts of larger records, such as ChallengesInfo inside the player's game data, have entries
    // of their own and can thus be checked alone. Names must be unique across both groups, since a
    // lookup stops at the first match and a later duplicate could not be reached by name. A nested
    // type is named with a dot, as in "LevelThresholds.ThresholdDef", not with the "::" of the C++
    // type; a lookup must use that spelling.
    static constexpr std::array kParsers{
        // App data and game definitions.
        Entry<PayloadAppData>("PayloadAppData"),
        Entry<PayloadGame>("PayloadGame"),
        Entry<PayloadGameData>("PayloadGameData"),
        Entry<PayloadGameMetadata>("PayloadGameMetadata"),
        Entry<PayloadGameSpendable>("PayloadGameSpendable"),
        Entry<PayloadGameCollectible>("PayloadGameCollectible"),
        Entry<PayloadMultiSpendablesRequired>("PayloadMultiSpendablesRequired"),
        Entry<PayloadMultiSpendableType>("PayloadMultiSpendableType"),
        Entry<Rewards>("Rewards"),
        Entry<MonsterDef>("MonsterDef"),
        Entry<PayloadChapterLevels>("PayloadChapterLevels"),
        Entry<LevelThresholds>("LevelThresholds"),
        Entry<LevelThresholds::ThresholdDef>("LevelThresholds.ThresholdDef"),
        Entry<PayloadAchievementEntry>("PayloadAchievementEntry"),
        // Player state.
        Entry<PayloadUserGameData>("PayloadUserGameData"),
        Entry<ChallengesInfo>("ChallengesInfo"),
        Entry<ChallengeInfo>("ChallengeInfo"),
        Entry<PreviousChallengeInfo>("PreviousChallengeInfo"),
        Entry<AchievementRewards>("AchievementRewards"),
        Entry<PayloadExperienceInfo>("PayloadExperienceInfo"),
        // Transactions and their answers.
        Entry<CollectibleTransaction>("CollectibleTransaction"),
        Entry<SpendableTransaction>("SpendableTransaction"),
        Entry<SpendableCoinTransaction>("SpendableCoinTransaction"),
        Entry<SpendableImpulsePurchaseTransaction>("SpendableImpulsePurchaseTransaction"),
        Entry<ThresholdLevelUpdate>("ThresholdLevelUpdate"),
        Entry<ExperienceOverride>("ExperienceOverride"),
        Entry<PayloadAccomplishment>("PayloadAccomplishment"),
        Entry<BatchedTransactions>("BatchedTransactions"),
        Entry<PayloadBatchTransactions>("PayloadBatchTransactions"),
        Entry<PayloadTransactionCollectible>("PayloadTransactionCollectible"),
        Entry<CollectionChallengeProgress>("CollectionChallengeProgress"),
        Entry<PayloadDecoration>("PayloadDecoration"),
        Entry<PayloadTransactionSpendable>("PayloadTransactionSpendable"),
        Entry<PayloadGeom>("PayloadGeom"),
        Entry<PayloadThresholdLevelUpdate>("PayloadThresholdLevelUpdate"),
        Entry<PayloadChallenge>("PayloadChallenge"),
        Entry<ChallengeItems>("ChallengeItems"),
    };
    // Returned as a view without copying; the constexpr array lives as long as the program.
    return kParsers;
}

}  // namespace backend::detail
