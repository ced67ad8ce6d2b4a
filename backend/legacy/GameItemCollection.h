#pragma once
#include <string>
#include <vector>

#include "backend/payloads/LevelThresholds.h"
#include "backend/payloads/MonsterDef.h"
#include "backend/payloads/PayloadAchievementEntry.h"
#include "backend/payloads/PayloadAppData.h"
#include "backend/payloads/PayloadGameCollectible.h"
#include "backend/payloads/PayloadGameData.h"
#include "backend/payloads/PayloadGameSpendable.h"
#include "backend/payloads/PayloadMultiSpendableType.h"
#include "engine/json/OrderedMap.h"

namespace backend {

// A named group of spendables that can stand in for one another.
class MultiSpendablesTypeDefinition {
public:
    MultiSpendablesTypeDefinition() = default;
    explicit MultiSpendablesTypeDefinition(const PayloadMultiSpendableType& payload);

    std::string DisplayName;

    const std::vector<std::string>& Spendables() const { return _spendables; }
    void SetSpendables(std::vector<std::string> spendables) { _spendables = std::move(spendables); }

private:
    std::vector<std::string> _spendables;
};

// One game's definitions as look-up tables keyed by id, each in payload order. An id that a
// payload list repeats keeps its first entry (a warning names it).
class GameItems {
public:
    GameItems() = default;
    explicit GameItems(const PayloadGameData& gameData);

    engine::OrderedMap<std::string, PayloadGameSpendable> spendables;
    engine::OrderedMap<std::string, PayloadGameCollectible> collectibles;
    // Collectible id -> its ladders, in payload order.
    engine::OrderedMap<std::string, std::vector<LevelThresholds>> levelThresholds;
    engine::OrderedMap<std::string, MultiSpendablesTypeDefinition> multiSpendableTypeDefinitions;
    engine::OrderedMap<std::string, MonsterDef> monsters;
    engine::OrderedMap<std::string, PayloadAchievementEntry> achievements;
};

// The item tables of every game of the app data, one GameItems per game in app-data order
// (a game without a definition gets empty tables, so positions still follow the games).
class GameItemCollection {
public:
    GameItemCollection() = default;
    explicit GameItemCollection(const PayloadAppData& payloadAppData);

    std::vector<GameItems> gameItems;
    // Game id -> the game's display index, so the game being played can be found by its id.
    engine::OrderedMap<std::string, int> displayIndices;
};

}  // namespace backend
