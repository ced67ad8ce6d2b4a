/*
 * Answers questions about the item tables of the game the player is in. SetGameItemCollection puts
 * the whole collection in place; CurrentGameIndex then turns the game id from UserData into a
 * display index, and GetGameItems picks the entry that the table lookups search. Pointers handed
 * out lead into the held collection, so they must not be kept across a new load of app data, which
 * replaces it. While no collection is set or the game is unknown to it, table lookups end in null,
 * an empty optional or a plain fallback such as the id, 0 or an empty text.
 */
#include "backend/legacy/DatabaseManager.h"
#include "backend/legacy/GameItemCollection.h"
#include "backend/legacy/IGameManager.h"
#include "backend/legacy/ILegacyMessages.h"
#include "backend/legacy/UserData.h"
#include "engine/core/Log.h"

namespace backend {

namespace {
constexpr int kConnectionFailRestartGame = 2;  // the legacy message CORE_CONNECTION_FAIL_RESTART_GAME
}  // namespace

// The old collection is released here unless someone else holds it, and pointers from earlier
// lookups end with it.
void DatabaseManager::SetGameItemCollection(std::shared_ptr<GameItemCollection> collection) {
    _gameItemCollection = std::move(collection);
}

// Reads the game id anew on each call, so a change of game in UserData takes effect without any
// reset here. The -1 covers both a missing collection and a game id without a display index.
int DatabaseManager::CurrentGameIndex() const {
    if (!_gameItemCollection) return -1;
    const int* index = _gameItemCollection->displayIndices.Find(UserData::GameId());
    return index ? *index : -1;
}

const GameItems* DatabaseManager::GetGameItems() const { return GetGameItemsAt(CurrentGameIndex()); }

const GameItems* DatabaseManager::GetGameItemsAt(int displayIndex) const {
    // With three entries, 0 to 2 pass, while 3 and the -1 of CurrentGameIndex give null.
    if (!_gameItemCollection || displayIndex < 0 ||
        static_cast<size_t>(displayIndex) >= _gameItemCollection->gameItems.size())
        return nullptr;
    return &_gameItemCollection->gameItems[static_cast<size_t>(displayIndex)];
}

// A miss shows the player a message besides the log line, so this is no method for merely testing
// whether an id exists. The display name and type getters go through it and show the same message.
const PayloadGameSpendable* DatabaseManager::GetSpendable(const std::string& id) const {
    const GameItems* items = GetGameItems();
    const PayloadGameSpendable* spendable = items ? items->spendables.Find(id) : nullptr;
    if (!spendable) {
        engine::Debug::LogWarning("GetSpendable : key " + id + " not found in GameItems.spendables");
        ILegacyMessages::Show(kConnectionFailRestartGame, /*forceShow*/ false);
    }
    return spendable;
}

// An empty optional means an unknown id; a spendable without a name gives an empty text instead.
std::optional<std::string> DatabaseManager::GetSpendableDisplayName(const std::string& id) const {
    const PayloadGameSpendable* spendable = GetSpendable(id);
    if (!spendable) return std::nullopt;
    return spendable->displayName;
}

std::optional<std::string> DatabaseManager::GetSpendableType(const std::string& id) const {
    const PayloadGameSpendable* spendable = GetSpendable(id);
    if (!spendable) return std::nullopt;
    return spendable->typeName;
}

std::shared_ptr<engine::Sprite> DatabaseManager::GetSpendableImage(const std::string& id) const {
    IGameManager* game = IGameManager::CurrentInstance();
    return game ? game->GetSpendableImage(id) : nullptr;
}

// Compares names exactly, case included, and walks the whole map. When two spendables share a
// display name, the first in the map's order wins. A miss is silent.
std::string DatabaseManager::GetSpendableId(const std::string& displayName) const {
    if (const GameItems* items = GetGameItems())
        for (const auto& [id, spendable] : items->spendables)
            if (spendable.displayName == displayName) return id;
    return "";
}

const engine::OrderedMap<std::string, MultiSpendablesTypeDefinition>*
DatabaseManager::GetMultiSpendableTypeDefinitions() const {
    const GameItems* items = GetGameItems();
    return items ? &items->multiSpendableTypeDefinitions : nullptr;
}

// Null stands for no tables and for an unknown group alike, with nothing logged.
const std::vector<std::string>* DatabaseManager::GetMultiSpendableTypeDefinitionById(const std::string& id) const {
    const GameItems* items = GetGameItems();
    const MultiSpendablesTypeDefinition* group = items ? items->multiSpendableTypeDefinitions.Find(id) : nullptr;
    return group ? &group->Spendables() : nullptr;
}

// Unlike GetSpendable, a miss is logged but not shown to the player.
const PayloadGameCollectible* DatabaseManager::GetCollectible(const std::string& id) const {
    const GameItems* items = GetGameItems();
    const PayloadGameCollectible* collectible = items ? items->collectibles.Find(id) : nullptr;
    if (!collectible)
        engine::Debug::LogWarning("GetCollectible : key " + id + " not found in GameItems.collectibles");
    return collectible;
}

// The id stands in for an unknown collectible as well as for one whose name is empty.
std::string DatabaseManager::GetCollectibleDisplayName(const std::string& id) const {
    const PayloadGameCollectible* collectible = GetCollectible(id);
    return collectible && !collectible->displayName.empty() ? collectible->displayName : id;
}

// Does not undo the fallback of GetCollectibleDisplayName: an id returned there as a name finds
// nothing here unless some collectible really bears that name.
std::string DatabaseManager::GetCollectibleId(const std::string& displayName) const {
    if (const GameItems* items = GetGameItems())
        for (const auto& [id, collectible] : items->collectibles)
            if (collectible.displayName == displayName) return id;
    return "";
}

// An unknown id gives 0, which a caller cannot tell from a real index of 0.
int DatabaseManager::GetCollectibleIndex(const std::string& id) const {
    const PayloadGameCollectible* collectible = GetCollectible(id);
    return collectible ? collectible->Index : 0;
}

std::string DatabaseManager::GetCollectibleVictoryObjective(const std::string& id) const {
    const PayloadGameCollectible* collectible = GetCollectible(id);
    return collectible ? collectible->VictoryObjective : std::string();
}

// The collectible's own list wins whenever it has entries. With {A: 2} of its own and {B: 1} in
// the multi-spendable part, the answer is {A: 2}; the two are not merged.
std::optional<IdCounts> DatabaseManager::GetSpendablesRequired(const std::string& collectibleId) const {
    const PayloadGameCollectible* collectible = GetCollectible(collectibleId);
    if (!collectible) return std::nullopt;
    if (!collectible->spendablesRequired.Empty()) return collectible->spendablesRequired;
    if (collectible->multiSpendablesRequired) return collectible->multiSpendablesRequired->spendablesRequired;
    return std::nullopt;
}

std::optional<IdCounts> DatabaseManager::GetMultiSpendableTypesRequired(const std::string& collectibleId) const {
    const PayloadGameCollectible* collectible = GetCollectible(collectibleId);
    if (!collectible || !collectible->multiSpendablesRequired) return std::nullopt;
    return collectible->multiSpendablesRequired->multiSpendableTypesRequired;
}

// Searches the thresholds directly rather than through GetCollectible, so an unknown id logs no
// warning.
const std::vector<LevelThresholds>* DatabaseManager::GetLevelThresholds(const std::string& collectibleId) const {
    const GameItems* items = GetGameItems();
    return items ? items->levelThresholds.Find(collectibleId) : nullptr;
}

// Null means the collectible is unknown; a known one without rosters gives a pointer to an empty
// list.
const std::vector<std::vector<std::string>>* DatabaseManager::GetMonsterIdRosters(
    const std::string& collectibleId) const {
    const PayloadGameCollectible* collectible = GetCollectible(collectibleId);
    return collectible ? &collectible->rostersByLevel : nullptr;
}

const MonsterDef* DatabaseManager::GetMonsterDef(const std::string& id) const {
    const GameItems* items = GetGameItems();
    return items ? items->monsters.Find(id) : nullptr;
}

const PayloadAchievementEntry* DatabaseManager::GetAchievementEntry(const std::string& id) const {
    const GameItems* items = GetGameItems();
    return items ? items->achievements.Find(id) : nullptr;
}

}  // namespace backend
