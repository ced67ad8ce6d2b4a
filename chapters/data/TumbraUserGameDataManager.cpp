/*
 * Keeps the player's chapter progress and answers what is unlocked. A player state fills the
 * experience table, and the scene supplies the unlock order and the spendables' levels; the unlock
 * queries combine these with the win counts in `collectibles`. Until the pieces a query needs are
 * there it answers false, so results can change as each one arrives. Transactions and experience
 * overrides change the data in place and then raise the update.
 */
#include "chapters/data/TumbraUserGameDataManager.h"

#include <algorithm>

#include "backend/payloads/PayloadGameData.h"
#include "backend/web/BackendServices.h"
#include "chapters/data/ForestConstants.h"
#include "chapters/data/NiraConstants.h"
#include "core/IAppController.h"
#include "core/IAppDataManager.h"
#include "engine/core/Log.h"

namespace chapters {

void TumbraUserGameDataManager::ProcessPayloadTransactionCollectible(
    std::shared_ptr<backend::PayloadTransactionCollectible> payload) {
    // A missing answer returns before UpdateUserData, so listeners hear nothing.
    if (!payload) {
        engine::Debug::LogError("TumbraUserGameDataManager: the collectible transaction answer is missing; nothing changes.");
        return;
    }
    lastPayloadTransactionCollectible = payload;
    if (payload->collectiblesReceived) IncrementCollectibles(*payload->collectiblesReceived);
    if (payload->spendables) {
        // This shared pointer points at the counts inside the payload and shares ownership of the
        // whole payload. The counts therefore stay alive with it, and a later change to them also
        // shows in lastPayloadTransactionCollectible.
        spendables = std::shared_ptr<Counts>(payload, &*payload->spendables);
    } else {
        engine::Debug::LogWarning(
            "TumbraUserGameDataManager: the collectible transaction answer has no spendables; the player's are kept.");
    }
    UpdateUserData();
}

bool TumbraUserGameDataManager::IsCollectibleUnlocked(const std::string& collectibleId) const {
    if (!_hasCollectibleTable) return false;
    // A chapter missing from the player's table counts no wins.
    auto wins = [this](size_t position) {
        // Dereferences the unlock order unchecked, so call it only where the order is known to be
        // set and the position lies inside it.
        const int* count = collectibles.Find((*_chapterIdsInUnlockOrder)[position]);
        return count ? *count : 0;
    };
    if (_chapterIdsInUnlockOrder) {
        const auto& order = *_chapterIdsInUnlockOrder;
        const auto at = std::find(order.begin(), order.end(), collectibleId);
        if (at != order.end()) {
            const size_t i = static_cast<size_t>(at - order.begin());
            // The first two chapters are open from the start. Positions 2 and 3 need two wins of
            // the chapter before them, position 4 needs one win of position 3. With two wins at
            // position 1 and one at position 2, position 2 is open and position 3 stays closed.
            if (i <= 1) return true;
            if ((i == 2 || i == 3) && wins(i - 1) > 1) return true;
            if (i == 4 && wins(3) > 0) return true;
        }
    }
    // Reached by later positions, unlisted chapters and those whose win rule failed: any
    // experience or level of its own opens the chapter.
    if (!_experience) return false;
    const backend::PayloadExperienceInfo* own = _experience->Find(collectibleId);
    return own && (own->currentXP > 0 || own->level > 0);
}

bool TumbraUserGameDataManager::IsSpendableUnlocked(const std::string& spendableId) const {
    if (!_experience || !_chapterIdsInUnlockOrder) return false;
    // The highest level reached in any listed chapter decides, not the sum. Levels 2 and 4 give 4,
    // which opens a spendable set to unlock at 3 but not one at 5. Records of chapters outside the
    // unlock order are ignored.
    int top = 0;
    for (const std::string& chapterId : *_chapterIdsInUnlockOrder)
        if (const backend::PayloadExperienceInfo* record = _experience->Find(chapterId))
            top = std::max(top, record->level);
    if (_spendablesUnlockLevels)
        if (const int* level = _spendablesUnlockLevels->Find(spendableId); level && *level <= top) return true;
    // Any win of the Forest chapter hands the player the Lens.
    if (spendableId == NiraConstants::SpendableAbilities::GetSpendableIdFromSpendableType(
                           NiraConstants::SpendableAbilities::Tool::Lens)) {
        const int* forestWins = collectibles.Find(ForestConstants::Id);
        return forestWins && *forestWins > 0;
    }
    return false;
}

namespace {

// The top level of the selected game's chapter ladder; none without a ladder.
std::optional<int> TopChapterLevel() {
    core::IAppController* app = backend::BackendServices::GetAppController();
    core::IAppDataManager* appData = app ? app->GetAppDataManager() : nullptr;
    const backend::PayloadGameData* game = appData ? appData->GetPayloadGameData() : nullptr;
    if (!game || game->chapterLevels.empty()) return std::nullopt;
    int top = game->chapterLevels.front().level;
    for (const backend::PayloadChapterLevels& step : game->chapterLevels) top = std::max(top, step.level);
    return top;
}

}  // namespace

void TumbraUserGameDataManager::ProcessPayloadUserGameData(std::shared_ptr<backend::PayloadUserGameData> payload) {
    if (payload && payload->experience) {
        // A chapter level the ladder does not have sizes nothing; the chapter reads as never played.
        ExperienceTable& stated = payload->experience->chapters;
        // The table is a reference into the payload, so a record erased here is also gone from
        // what the base class receives below. With a top level of 5, levels 0 and 5 stay while -1
        // and 6 are removed.
        if (const std::optional<int> top = TopChapterLevel())
            for (auto it = stated.begin(); it != stated.end();) {
                const int level = it->second.level;
                if (level >= 0 && level <= *top) {
                    ++it;
                    continue;
                }
                engine::Debug::LogError("TumbraUserGameDataManager: the player state's chapter " + it->first +
                                        " is at level " + std::to_string(level) + ", outside the ladder's 0 to " +
                                        std::to_string(*top) + "; its experience is left out.");
                // Erase returns the next position; advancing here as well would skip a record.
                it = stated.Erase(it);
            }
        // Graduate runs on a copy, leaving the payload's remaining records as they were stated.
        ExperienceTable chapters = stated;
        for (auto& [id, record] : chapters) record.Graduate();
        _experience = std::move(chapters);
    } else {
        _experience.reset();
        engine::Debug::LogWarning(
            "TumbraUserGameDataManager: the player state has no chapter experience; the experience stays unset.");
    }
    // Set before the base class runs, as the experience is, so an unlock query made during its
    // processing already uses the new state.
    _hasCollectibleTable = true;
    UserGameDataManager::ProcessPayloadUserGameData(std::move(payload));
}

std::shared_ptr<backend::PayloadUserGameData> TumbraUserGameDataManager::CreatePayloadUserGameData() const {
    std::shared_ptr<backend::PayloadUserGameData> state = UserGameDataManager::CreatePayloadUserGameData();
    // The experience is present even when the player has none; its chapter table is then left as
    // constructed.
    backend::PayloadExperienceInfo& experience = state->experience.emplace();
    if (_experience) experience.chapters = *_experience;
    return state;
}

void TumbraUserGameDataManager::ProcessXPOverride(const backend::PayloadExperienceInfo& experience) {
    // Unknown chapters are skipped, not added. The update goes out even if nothing matched.
    if (_experience)
        for (const auto& [chapterId, record] : experience.chapters)
            if (backend::PayloadExperienceInfo* own = _experience->Find(chapterId)) own->CopyValues(record);
    UpdateUserData();
}

// Walks the player's counts, so an unlocked spendable without an entry is not listed, while one
// with a count of zero is.
std::vector<std::string> TumbraUserGameDataManager::GetUnlockedSpendables() const {
    std::vector<std::string> unlocked;
    if (spendables)
        for (const auto& [id, count] : *spendables)
            if (IsSpendableUnlocked(id)) unlocked.push_back(id);
    return unlocked;
}

// A chapter open by its position alone appears here only if the win table has an entry for it.
std::vector<std::string> TumbraUserGameDataManager::GetUnlockedCollectibles() const {
    std::vector<std::string> unlocked;
    for (const auto& [id, count] : collectibles)
        if (IsCollectibleUnlocked(id)) unlocked.push_back(id);
    return unlocked;
}

}  // namespace chapters
