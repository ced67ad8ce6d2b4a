/*
 * Keeps those local definitions of a game that the backend payload lists, and answers lookups on
 * them. Load stores a copy of the payload and then runs each local spendable and collectible
 * through AddDataSpendable or AddDataCollectible, which check it against that copy. The accepted
 * ones land in spendables and collectibles, which the getters search by id. Setup and Cleanup
 * empty both lists, so Load has to come after Setup. Lists that were never set are replaced by
 * empty ones and reported once, and two tutorial flags live in the preferences.
 */
#include "session/data/GameDataManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/services/Prefs.h"
#include "engine/services/Random.h"
#include "host/log/DeveloperLog.h"
#include "session/data/SpendableCounts.h"

namespace session {

namespace {

// A linear search that skips null entries and returns the first match, or null. The result shares
// ownership, so it stays valid after the list is cleared.
template <class T>
std::shared_ptr<T> FindById(const std::vector<std::shared_ptr<T>>& list, const std::string& id) {
    for (const auto& entry : list)
        if (entry && entry->Id == id) return entry;
    return nullptr;
}

// The list inside `asset`; a missing asset becomes an empty one, reported once.
template <class Asset>
typename Asset::ListType& EnsureList(std::shared_ptr<Asset>& asset, GameDataManager& owner, const char* name,
                                     void (GameDataManager::*report)(const std::string&)) {
    if (!asset) {
        (owner.*report)(std::string("GameDataManager: ") + name + " is not set; it reads as empty.");
        // Stored in the manager's own member, so the returned reference stays valid after this
        // call and the next call finds the same list.
        asset = std::make_shared<Asset>();
    }
    return *asset->List;
}

// Changes A to Z only: 'Q' is 81, and 81 - 65 + 97 gives 113, 'q'. Other bytes, including those of
// multi-byte UTF-8 characters, pass through untouched.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

void GameDataManager::Setup() {
    DataManager::Setup();
    SetupSpendablesData();
    SetupCollectibles();
}

void GameDataManager::Cleanup() {
    DataManager::Cleanup();
    CleanupSpendablesData();
    CleanupCollectibles();
}

// These four drop only the manager's hold on the definitions; the authored local lists are
// separate and are not touched here.
void GameDataManager::SetupSpendablesData() { spendables.clear(); }
void GameDataManager::CleanupSpendablesData() { spendables.clear(); }
void GameDataManager::SetupCollectibles() { collectibles.clear(); }
void GameDataManager::CleanupCollectibles() { collectibles.clear(); }

ListDataCollectible::ListType& GameDataManager::_localCollectibles() {
    return EnsureList(localCollectiblesList, *this, "the local collectible list", &GameDataManager::LogMissingOnce);
}
ListDataEnvironment::ListType& GameDataManager::_environments() {
    return EnsureList(localEnvironments, *this, "the environment list", &GameDataManager::LogMissingOnce);
}
ListAchievementBadge::ListType& GameDataManager::_achievementBadges() {
    return EnsureList(localAchievementBadges, *this, "the achievement badge list", &GameDataManager::LogMissingOnce);
}
ListDataMarketplaceItem::ListType& GameDataManager::_marketplaceItems() {
    return EnsureList(localMarketplaceItems, *this, "the marketplace item list", &GameDataManager::LogMissingOnce);
}

void GameDataManager::LogMissingOnce(const std::string& message) {
    // insert reports true only for a text not yet in the set, so the full message is the key: two
    // inventory groups with different ids are each reported once.
    if (_reportedMissing.insert(message).second) engine::Debug::LogError(message);
}

// The pointer leads into the stored payload and holds until the next Load replaces or resets it,
// so it should be fetched for each use and not kept.
const backend::PayloadGameData* GameDataManager::Payload() {
    if (!payloadGameData) {
        LogMissingOnce("GameDataManager: there is no game data payload; the game has no spendables or collectibles.");
        return nullptr;
    }
    return &*payloadGameData;
}

// Groups whose title resolves to empty text are left out here, while GetSpendablesGroups below
// puts them in under the empty title.
IGameDataManager::SpendablesGroupMap GameDataManager::SpendablesGroups() const {
    SpendablesGroupMap groups;
    for (const InventorySpendablesGroups& group : localSpendablesGroups) {
        std::string title = group.Title.ToString();
        if (title.empty()) continue;
        groups.Insert(title, group.Spendables());
    }
    return groups;
}

IGameDataManager::SpendablesGroupMap GameDataManager::GetSpendablesGroups() const {
    SpendablesGroupMap groups;
    for (const InventorySpendablesGroups& group : localSpendablesGroups)
        groups.Insert(group.Title.ToString(), group.Spendables());
    return groups;
}

void GameDataManager::StartSession() { sessionStartTime = static_cast<float>(engine::Time::GameTime()); }

// The payload is copied, so the caller's object may go away afterwards. Null drops the stored one,
// and then no spendable or collectible is accepted.
void GameDataManager::Load(const backend::PayloadGameData* payload) {
    if (payload)
        payloadGameData = *payload;
    else
        payloadGameData.reset();
    // Both loads read the payload through Payload(), so it has to be stored before they run.
    LoadLocalSpendables();
    LoadLocalCollectibles();
}

// Offers each group's spendables to AddDataSpendable and removes the refused ones from the group's
// list as well. With a, b and c in the list and a payload naming only a and c, b is refused and
// the list ends as a, c.
void GameDataManager::LoadLocalSpendables() {
    for (InventorySpendablesGroups& group : localSpendablesGroups) {
        std::shared_ptr<SpendableList> list = group.Spendables();
        if (!list) {
            LogMissingOnce("GameDataManager: the inventory group \"" + group.Id + "\" has no spendable list.");
            continue;
        }
        // Decide over a snapshot, then remove: AddDataSpendable may be overridden and read the list.
        const SpendableList snapshot = *list;
        std::vector<std::shared_ptr<DataSpendable>> rejected;
        for (const auto& spendable : snapshot)
            if (!AddDataSpendable(spendable)) rejected.push_back(spendable);
        // Matches by pointer and not by id, so when two separate objects carry the same id, only
        // the refused second one goes.
        std::erase_if(*list, [&](const std::shared_ptr<DataSpendable>& s) {
            return std::find(rejected.begin(), rejected.end(), s) != rejected.end();
        });
    }
}

// True means the definition was kept. Null, an id the backend does not list, an id already kept
// and a definition with a problem all give false, which makes LoadLocalSpendables remove it.
bool GameDataManager::AddDataSpendable(std::shared_ptr<DataSpendable> dataSpendable) {
    if (!dataSpendable) return false;
    const backend::PayloadGameData* payload = Payload();
    const bool listed =
        payload && std::any_of(payload->spendables.begin(), payload->spendables.end(),
                               [&](const backend::PayloadGameSpendable& s) { return s.id == dataSpendable->Id; });
    if (!listed) {
        // Without a payload the cause has already been reported by Payload(), so no warning per
        // spendable follows.
        if (payload)
            host::DeveloperLog::LogWarning("Spendable with the id: " + dataSpendable->Id +
                                           ", was not found in the backend payload!");
        return false;
    }
    // The first definition of an id wins here, whereas AddDataCollectible lets the last one win.
    if (FindById(spendables, dataSpendable->Id)) return false;
    if (std::string problem = dataSpendable->Problem(); !problem.empty()) {
        engine::Debug::LogError("GameDataManager: the spendable " + dataSpendable->Id + " is left out: " + problem +
                                ".");
        return false;
    }
    spendables.push_back(std::move(dataSpendable));
    return true;
}

void GameDataManager::LoadLocalCollectibles() {
    // Walks a copy, so a change to the local list while adding cannot disturb the loop. Refused
    // collectibles stay in the local list, unlike refused spendables.
    const ListDataCollectible::ListType snapshot = _localCollectibles();
    for (const auto& collectible : snapshot) AddDataCollectible(collectible);
}

// Finds the backend's entry with the same id, takes over its requirement and keeps the definition
// if that passes the checks. Each refusal returns before collectibles is touched, so an earlier
// definition of the same id then stays in place.
void GameDataManager::AddDataCollectible(std::shared_ptr<DataCollectible> dataCollectible) {
    if (!dataCollectible) {
        engine::Debug::LogError("GameDataManager: a null collectible definition was not added.");
        return;
    }
    const backend::PayloadGameData* payload = Payload();
    if (!payload) return;
    auto entry = std::find_if(payload->collectibles.begin(), payload->collectibles.end(),
                              [&](const backend::PayloadGameCollectible& c) { return c.id == dataCollectible->Id; });
    if (entry == payload->collectibles.end()) {
        host::DeveloperLog::LogWarning("Collectible with the id: " + dataCollectible->Id +
                                       ", was not found in the backend payload!");
        return;
    }
    // The backend's requirement wins over the asset's own; either is checked before it is kept.
    std::string problem = SpendableCountsProblem("the backend's spendables_required", entry->spendablesRequired);
    if (problem.empty()) {
        // Written into the shared definition itself, so everyone holding it sees the backend's
        // counts. It comes before Problem(), which then judges the counts that will be in force.
        dataCollectible->SpendablesRequired = entry->spendablesRequired;
        problem = dataCollectible->Problem();
    }
    if (!problem.empty()) {
        engine::Debug::LogError("GameDataManager: the collectible " + dataCollectible->Id + " is left out: " + problem +
                                ".");
        return;
    }
    // A definition with the same id is replaced, which keeps ids unique in the list; the new one
    // goes to the end.
    std::erase_if(collectibles,
                  [&](const std::shared_ptr<DataCollectible>& c) { return c && c->Id == dataCollectible->Id; });
    collectibles.push_back(std::move(dataCollectible));
    // Sorting after each addition keeps the list in name order whenever the option is on, also for
    // a collectible added outside Load.
    if (sortCollectiblesByName) SortCollectibles();
}

// Orders by name without regard to ASCII case, then by raw bytes. "apple" comes before "Banana"
// because 'a' is less than 'b', although the raw 'B' (66) is less than 'a' (97). The byte step
// gives names that differ only in case a fixed order, and identical names compare as not less, as
// sorting requires.
bool GameDataManager::DisplayNameLess(const std::string& a, const std::string& b) {
    const bool foldedLess = std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            // char may be signed, and a UTF-8 byte such as 0xC3 would then be -61 and sort before
            // all ASCII letters; as unsigned it is 195 and sorts after them.
            return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
        });
    if (foldedLess) return true;
    const bool foldedGreater = std::lexicographical_compare(
        b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
            return static_cast<unsigned char>(FoldAscii(x)) < static_cast<unsigned char>(FoldAscii(y));
        });
    if (foldedGreater) return false;
    // Equal without case: "Apple" before "apple", by their bytes.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

void GameDataManager::SortCollectibles() {
    // Each name is resolved once: the localized lookup is not free and must not change mid-sort.
    std::vector<std::pair<std::string, std::shared_ptr<DataCollectible>>> keyed;
    keyed.reserve(collectibles.size());
    // A null entry gets an empty name and so moves to the front.
    for (auto& c : collectibles) keyed.emplace_back(c ? c->GetItemDisplayName() : std::string(), c);
    // Stable, so collectibles with identical names stay in the order they were added.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return DisplayNameLess(x.first, y.first); });
    CollectibleList sorted;
    sorted.reserve(keyed.size());
    for (auto& [name, c] : keyed) sorted.push_back(std::move(c));
    collectibles = std::move(sorted);
}

// Searches the kept spendables only, so a local definition that was refused is not found. Callers
// have to handle null.
std::shared_ptr<DataSpendable> GameDataManager::GetSpendable(const std::string& id) {
    if (auto found = FindById(spendables, id)) return found;
    engine::Debug::LogWarning("Couldn't find spendable with the id: " + id + ". Returning none.");
    return nullptr;
}

std::shared_ptr<DataCollectible> GameDataManager::GetCollectible(const std::string& id) {
    if (auto found = FindById(collectibles, id)) return found;
    engine::Debug::LogWarning("Couldn't find collectible with the id: " + id + ". Returning none.");
    return nullptr;
}

std::shared_ptr<backend::AchievementBadge> GameDataManager::GetAchievementBadge(const std::string& achievementId) {
    if (auto found = FindById(_achievementBadges(), achievementId)) return found;
    engine::Debug::LogWarning("Couldn't find achievement badge with the id: " + achievementId + ". Returning none.");
    return nullptr;
}

// Compares optionals, so a definition without an environment type matches an environment that has
// none either. When nothing matches, a random entry is returned with a warning, so the result need
// not be of the requested type.
std::shared_ptr<DataEnvironment> GameDataManager::GetEnvironmentData(const std::optional<std::string>& typeAsString) {
    const ListDataEnvironment::ListType& environments = _environments();
    for (const auto& environment : environments)
        if (environment && environment->TypeAsString() == typeAsString) return environment;
    // A wrong environment only changes the look, so any one beats none.
    engine::Debug::LogWarning("Couldn't find environment of type: " + typeAsString.value_or(std::string()) +
                              ". Returning a random one to avoid potential crashes.");
    // Checked before the draw, since an empty list has no index to pick.
    if (environments.empty()) return nullptr;
    // The upper bound has to be exclusive for the index to stay inside the list: with three
    // environments the picks are 0, 1 and 2.
    const int pick = engine::Engine::Current().GetRandom().Range(0, static_cast<int>(environments.size()));
    return environments[static_cast<size_t>(pick)];
}

// Searches directly and not through GetCollectible, so having nothing selected returns null
// without a warning.
std::shared_ptr<DataCollectible> GameDataManager::GetSelectedCollectibleData() const {
    return FindById(collectibles, _selectedCollectibleId);
}

std::shared_ptr<DataSpendable> GameDataManager::GetSelectedSpendableData() const {
    return FindById(spendables, _selectedSpendableId);
}

std::shared_ptr<DataEnvironment> GameDataManager::GetCurrentCollectibleEnvironmentData() {
    std::shared_ptr<DataCollectible> selected = GetSelectedCollectibleData();
    // With no selection the answer is null; asking GetEnvironmentData anyway could produce a
    // random environment.
    return selected ? GetEnvironmentData(selected->EnviromentTypeAsString()) : nullptr;
}

std::shared_ptr<DataEnvironment> GameDataManager::GetCurrentSpendableEnvironmentData() {
    std::shared_ptr<DataSpendable> selected = GetSelectedSpendableData();
    return selected ? GetEnvironmentData(selected->EnviromentTypeAsString()) : nullptr;
}

// The map may hold fewer ids than the requirement. If a collectible needs a and b and b has no
// texture, only a appears, so callers must not expect an entry for each required id.
IGameDataManager::SpriteMap GameDataManager::GetSpendablesRequiredSprites(const std::string& collectibleId) {
    SpriteMap sprites;
    std::shared_ptr<DataCollectible> collectible = GetCollectible(collectibleId);
    if (!collectible) return sprites;
    for (const auto& [spendableId, count] : collectible->SpendablesRequired) {
        (void)count;
        // An unknown spendable (already warned about) has no icon to show, so it gets no entry.
        if (std::shared_ptr<engine::Sprite> sprite = GetSpendableSprite(spendableId))
            sprites.Insert(spendableId, std::move(sprite));
    }
    return sprites;
}

std::shared_ptr<engine::Sprite> GameDataManager::GetSpendableSprite(const std::string& spendableId) {
    std::shared_ptr<DataSpendable> spendable = GetSpendable(spendableId);
    if (!spendable) return nullptr;
    if (!spendable->Texture) {
        engine::Debug::LogError("GameDataManager: the spendable " + spendableId + " has no texture.");
        return nullptr;
    }
    const auto& texture = spendable->Texture;
    // The sprite covers the full texture with its pivot in the centre: for 128 by 64 the rectangle
    // is 0, 0, 128, 64 and the pivot falls at 64, 32. Each call creates a sprite; none is cached
    // here.
    return engine::Sprite::Create(texture,
                                  engine::Rect(0.0f, 0.0f, static_cast<float>(texture->Width()),
                                               static_cast<float>(texture->Height())),
                                  engine::Vector2(0.5f, 0.5f));
}

bool GameDataManager::GetTutorialPindrop() const {
    const engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    const std::string key = _tutorialPindropPreferencesKey();
    // A key that was never written counts as false, as does a stored 0 or negative number;
    // SetTutorialPindrop(1) makes it true.
    return prefs.HasKey(key) && prefs.GetInt(key) > 0;
}

void GameDataManager::SetTutorialPindrop(int val) {
    engine::Engine::Current().GetPrefs().SetInt(_tutorialPindropPreferencesKey(), val);
}

bool GameDataManager::GetTutorialMarketPlace() const {
    const engine::Prefs& prefs = engine::Engine::Current().GetPrefs();
    // The setter below uses the same key function, which keeps reading and writing on one entry;
    // the value is read as in GetTutorialPindrop.
    const std::string key = _tutorialMarketPlacePrefsKey();
    return prefs.HasKey(key) && prefs.GetInt(key) > 0;
}

void GameDataManager::SetTutorialMarketPlace(int val) {
    engine::Engine::Current().GetPrefs().SetInt(_tutorialMarketPlacePrefsKey(), val);
}

}  // namespace session
