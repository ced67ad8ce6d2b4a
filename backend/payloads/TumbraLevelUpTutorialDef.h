#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonField.h"
#include "host/localization/LocKeyLookup.h"

namespace backend {

// The chapter game's level-up tutorial of one chapter level: the monsters and spendables it
// presents, with a title and a text.
//
// The monsters and spendables are content references: their content keys are read from the data
// (the chapter game's `Monster` and spendable definitions live above this layer, and whoever shows
// the tutorial loads them by key). Content authored under the former name
// "HighlightedSpendableDatas" is read into HighlightedSpendables.
class TumbraLevelUpTutorialDef {
public:
    std::vector<std::string> Monsters;
    std::vector<std::string> HighlightedSpendables;

    std::string TutorialTitle() const { return _tutorialTitle.LocalizedString(); }
    std::string TutorialText() const { return _tutorialText.LocalizedString(); }

    static constexpr auto JsonFields() {
        using T = TumbraLevelUpTutorialDef;
        return std::tuple{engine::json::Field("Monsters", &T::Monsters),
                          engine::json::Field("HighlightedSpendables", &T::HighlightedSpendables),
                          engine::json::Field("HighlightedSpendableDatas", &T::HighlightedSpendables),
                          engine::json::Field("_tutorialTitle", &T::_tutorialTitle),
                          engine::json::Field("_tutorialText", &T::_tutorialText)};
    }

private:
    host::LocKeyLookup _tutorialTitle;
    host::LocKeyLookup _tutorialText;
};

}  // namespace backend
