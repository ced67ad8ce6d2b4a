/*
 * Gathers the chapter game's content and keeps direct references to the few definitions found by
 * fixed id. Additions go through the framework's merge first, then are compared with those ids.
 * Inventory groups are built from the spendables merged so far, so LoadInventoryGroups has to run
 * after they are added; LoadLocalSpendables then offers the groups' members back to the merge.
 */
#include "chapters/data/TumbraDataManager.h"

#include "chapters/data/ForestConstants.h"
#include "chapters/data/TrainingConstants.h"
#include "host/log/DeveloperLog.h"
#include "session/data/ListDataSpendable.h"

namespace chapters {

namespace {
// Matched as exact text in AddDataSpendable, so letter case counts.
constexpr const char* kHealthPotionId = "09249828-5a24-42d7-88ba-6b93c8ee59c5";
}

ListTumbraLevelUpTutorialDef::ListType& TumbraDataManager::LevelUpTutorials() {
    if (!_localLevelUpTutorialDefs) _localLevelUpTutorialDefs = std::make_shared<ListTumbraLevelUpTutorialDef>();
    return *_localLevelUpTutorialDefs->List;
}

// The cast comes before the move, which empties the argument. A chapter of another type, or null,
// still reaches the framework but changes neither reference; adding the same id again replaces the
// reference.
void TumbraDataManager::AddDataCollectible(std::shared_ptr<session::DataCollectible> dataCollectible) {
    auto chapter = std::dynamic_pointer_cast<TumbraDataCollectible>(dataCollectible);
    GameDataManager::AddDataCollectible(std::move(dataCollectible));
    if (!chapter) return;
    if (chapter->Id == TrainingConstants::Id) _trainingDataCollectible = chapter;
    if (chapter->Id == ForestConstants::Id) _forestDataCollectible = chapter;
}

bool TumbraDataManager::AddDataSpendable(std::shared_ptr<session::DataSpendable> dataSpendable) {
    auto spendable = std::dynamic_pointer_cast<TumbraDataSpendable>(dataSpendable);
    const bool added = GameDataManager::AddDataSpendable(std::move(dataSpendable));
    // Kept whatever the merge answered, so the reference follows the latest potion offered.
    if (spendable && spendable->Id == kHealthPotionId) _healthPotionSpendable = spendable;
    return added;
}

std::shared_ptr<session::GameDataManager::SpendableList> TumbraDataManager::GetMultiSpendableTypeDefinitionById(
    const std::string& id) const {
    // The first group holds the single spendables; only the groups after it are multi-spendables.
    for (size_t i = 1; i < localSpendablesGroups.size(); ++i)
        if (localSpendablesGroups[i].Id == id) return localSpendablesGroups[i].Spendables();
    return nullptr;
}

// Rebuilds the groups from scratch, so calling it again picks up spendables added since. Without
// meta screens the present groups stay untouched.
void TumbraDataManager::LoadInventoryGroups() {
    if (!_metaScreens) return;
    localSpendablesGroups.clear();
    for (const TumbraInventoryGroupDef& def : _metaScreens->InventoryGroups) {
        InventorySpendablesGroups group;
        group.Id = def.Id;
        group.Title = def.Title;
        group.spendables = std::make_shared<session::ListDataSpendable>();
        for (const std::string& id : def.Spendables) {
            std::shared_ptr<session::DataSpendable> found;
            for (const auto& spendable : Spendables())
                if (spendable && spendable->Id == id) {
                    found = spendable;
                    break;
                }
            if (found)
                group.spendables->List->push_back(std::move(found));
            else
                host::DeveloperLog::LogWarning("TumbraDataManager: the inventory group \"" + def.Id +
                                               "\" names the spendable " + id + ", which the game lacks");
        }
        localSpendablesGroups.push_back(std::move(group));
    }
}

void TumbraDataManager::LoadLocalSpendables() {
    for (const InventorySpendablesGroups& group : localSpendablesGroups) {
        std::shared_ptr<session::GameDataManager::SpendableList> list = group.Spendables();
        if (!list) {
            LogMissingOnce("TumbraDataManager: the inventory group \"" + group.Id + "\" has no spendable list.");
            continue;
        }
        // The loop walks a copy, so a change to the group's list during AddDataSpendable cannot
        // invalidate the iteration.
        const session::GameDataManager::SpendableList snapshot = *list;
        for (const auto& spendable : snapshot) AddDataSpendable(spendable);
    }
}

}  // namespace chapters
