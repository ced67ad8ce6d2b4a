/*
 * Answers spendable lookups in two stages: the game id is looked up in a fixed table for its kind,
 * and the kind then picks the class that gives the answer. A new kind needs an entry in `Games`
 * and a branch in both lookups, otherwise they return the empty string for it.
 */
#include "location/core/LocationConstants.h"

#include "chapters/data/NiraConstants.h"
#include "engine/core/Log.h"

namespace location {

const std::vector<std::pair<std::string, LocationConstants::GameType>>& LocationConstants::Games() {
    // Never changes after it is built, so one table serves every engine.
    static const std::vector<std::pair<std::string, GameType>> games = {
        {"5f3566f7-d7d2-4714-9402-a5afccb4790e", GameType::NirasAdventure},
    };
    return games;
}

// Scans the table in order and returns a pointer into it. The table is static, so the pointer
// stays valid after the call.
const LocationConstants::GameType* LocationConstants::FindGame(const std::string& gameId) {
    for (const auto& [id, type] : Games())
        if (id == gameId) return &type;
    engine::Debug::LogWarning("Games list does not contain gameId: " + gameId);
    return nullptr;
}

std::string LocationConstants::SpendableAbilities::GetSpendableTypeFromSpendableId(const std::string& gameId,
                                                                                   const std::string& spendableId) {
    const GameType* type = FindGame(gameId);
    // The null test must come first, because an unknown game id gives no kind to compare.
    if (type && *type == GameType::NirasAdventure)
        return chapters::NiraConstants::SpendableAbilities::GetSpendableTypeFromSpendableId(spendableId);
    return {};
}

std::string LocationConstants::SpendableAbilities::GetSpendableIdFromSpendableType(const std::string& gameId,
                                                                                   const std::string& spendableType) {
    const GameType* type = FindGame(gameId);
    if (type && *type == GameType::NirasAdventure)
        return chapters::NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(spendableType);
    return {};
}

}  // namespace location
