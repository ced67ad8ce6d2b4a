/*
 * Turns the lists of the app-data payload into look-up tables, one set for each game. The
 * collection walks the games in order and builds a GameItems from each one that has data, and that
 * constructor files the entries by id. Bad entries are logged and passed over instead of stopping
 * the load.
 */
#include "backend/legacy/GameItemCollection.h"

#include "engine/core/Log.h"

namespace backend {

namespace {
// The first entry of an id wins; a repeat is only worth a warning, since one bad definition
// must not cost the player the whole app data.
template <class V>
void AddOnce(engine::OrderedMap<std::string, V>& table, const std::string& id, V value, const char* tableName) {
    // Callers pass the id from the payload and the value as a separate copy, so moving the value
    // leaves the id intact for the warning.
    if (!table.Insert(id, std::move(value)))
        engine::Debug::LogWarning(std::string("GameItems : ") + tableName + " id '" + id +
                                  "' is repeated; the first entry is kept.");
}
}  // namespace

MultiSpendablesTypeDefinition::MultiSpendablesTypeDefinition(const PayloadMultiSpendableType& payload)
    : DisplayName(payload.displayName), _spendables(payload.spendables) {}

GameItems::GameItems(const PayloadGameData& gameData) {
    for (const auto& s : gameData.spendables) AddOnce(spendables, s.id, s, "spendables");
    for (const auto& c : gameData.collectibles) AddOnce(collectibles, c.id, c, "collectibles");
    for (const auto& t : gameData.levelThresholds) {
        if (t.collectibleId.empty()) {
            engine::Debug::LogWarning("Level Threshold '" + t.id + "' is missing a context. SKIPPING!");
            continue;
        }
        // Thresholds are grouped, not deduplicated: collectible ids a, b, a give a list of two for
        // a and one for b.
        levelThresholds[t.collectibleId].push_back(t);
    }
    for (const auto& m : gameData.multiSpendableTypeDefinitions)
        AddOnce(multiSpendableTypeDefinitions, m.id, MultiSpendablesTypeDefinition(m), "multiSpendableTypeDefinitions");
    for (const auto& m : gameData.monsters) AddOnce(monsters, m.id, m, "monsters");
    for (const auto& a : gameData.achievements) AddOnce(achievements, a.id, a, "achievements");
}

GameItemCollection::GameItemCollection(const PayloadAppData& payloadAppData) {
    gameItems.reserve(payloadAppData.games.size());
    for (const auto& game : payloadAppData.games) {
        if (game.gameData) {
            gameItems.emplace_back(*game.gameData);
            if (!displayIndices.Insert(game.gameData->id, game.displayIndex))
                engine::Debug::LogWarning("GameItemCollection : game id '" + game.gameData->id +
                                          "' is repeated; its first display index is kept.");
        } else {
            // Only the position is filled, with no display index: three games, the second without
            // data, give three gameItems but two indices.
            gameItems.emplace_back();
        }
    }
}

}  // namespace backend
