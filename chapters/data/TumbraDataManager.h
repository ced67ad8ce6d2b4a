#pragma once
#include <memory>
#include <string>

#include "chapters/data/ListTumbraLevelUpTutorialDef.h"
#include "chapters/data/TumbraDataCollectible.h"
#include "chapters/data/TumbraDataEnvironment.h"
#include "chapters/data/TumbraDataSpendable.h"
#include "chapters/data/TumbraMetaScreensDef.h"
#include "session/data/GameDataManager.h"

namespace chapters {

// The chapter game's content: chapters, spendables, environments and level-up tutorials merged
// with the backend's game.
//
// The four scene references are filled from the content in this build: the chapter game's
// definitions arrive with its label, so adding the Training or Forest chapter or the health
// potion keeps it here as well.
class TumbraDataManager : public session::GameDataManager {
public:
    std::shared_ptr<ListTumbraLevelUpTutorialDef> _localLevelUpTutorialDefs;
    std::shared_ptr<TumbraDataCollectible> _trainingDataCollectible;
    std::shared_ptr<TumbraDataCollectible> _forestDataCollectible;
    std::shared_ptr<TumbraDataSpendable> _healthPotionSpendable;
    // The inventory's groups and the market's icons, as the content gives them.
    std::shared_ptr<TumbraMetaScreensDef> _metaScreens;

    std::string _tutorialPindropPreferencesKey() const override { return "TumbraPindropTutorial"; }

    // The tutorials' list; an empty one when none was set.
    ListTumbraLevelUpTutorialDef::ListType& LevelUpTutorials();
    const std::shared_ptr<TumbraDataCollectible>& TrainingDataCollectible() const { return _trainingDataCollectible; }
    const std::shared_ptr<TumbraDataCollectible>& ForestDataCollectible() const { return _forestDataCollectible; }
    const std::shared_ptr<TumbraDataSpendable>& HealthPotionSpendable() const { return _healthPotionSpendable; }

    void AddDataCollectible(std::shared_ptr<session::DataCollectible> dataCollectible) override;
    bool AddDataSpendable(std::shared_ptr<session::DataSpendable> dataSpendable) override;

    // The spendable list of the local group with that id; the first group is never matched.
    std::shared_ptr<session::GameDataManager::SpendableList> GetMultiSpendableTypeDefinitionById(const std::string& id) const;

    // Every spendable of every local group, in order, is offered to the merged list; none is
    // removed from its group, so one may stand in several groups.
    void LoadLocalSpendables() override;
    // The inventory groups of `_metaScreens` with the spendable definitions loaded so far, in
    // the groups' order; an id without a definition is left out, with a warning.
    void LoadInventoryGroups();
};

}  // namespace chapters
