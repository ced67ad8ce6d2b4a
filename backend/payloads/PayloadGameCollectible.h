/*
 * Describes a collectible of a game: its names, what playing for it costs, its rosters and its
 * rewards. PayloadGameData keeps a list of these, and the spendable ids used here as keys refer to
 * spendables.
 */
#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/payloads/PayloadMultiSpendablesRequired.h"
#include "backend/payloads/PayloadTypes.h"
#include "backend/payloads/Rewards.h"
#include "engine/json/JsonField.h"

namespace backend {

// One collectible a game defines (in the chapter game, one chapter).
struct PayloadGameCollectible {
    std::string id;
    std::string displayName;
    IdCounts spendablesRequired;  // spendable id -> count required to play for it
    // Optional, so check it before use; spendablesRequired is a plain map and can simply be empty.
    std::optional<PayloadMultiSpendablesRequired> multiSpendablesRequired;
    // The outer position picks the level and inner lists may differ in length: {{"a","b"},{"c"}}
    // has two levels, the second with one roster id.
    std::vector<std::vector<std::string>> rostersByLevel;  // per level, the roster ids
    std::string VictoryObjective;
    // An index that was never set reads as 0, the same as a real 0.
    int Index = 0;  // null-tolerant
    std::optional<backend::Rewards> rewards;

    static constexpr auto JsonFields() {
        using T = PayloadGameCollectible;
        return std::tuple{engine::json::Field("id", &T::id),
                          engine::json::Field("display_name", &T::displayName),
                          engine::json::Field("spendables_required", &T::spendablesRequired),
                          engine::json::Field("multi_spendables_required", &T::multiSpendablesRequired),
                          engine::json::Field("rosters", &T::rostersByLevel),
                          engine::json::Field("victory_objective", &T::VictoryObjective),
                          engine::json::Field("index", &T::Index),
                          engine::json::Field("rewards", &T::rewards)};
    }
};

}  // namespace backend
