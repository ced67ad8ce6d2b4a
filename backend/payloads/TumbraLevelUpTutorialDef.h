#pragma once
#include <string>

#include "host/localization/LocKeyLookup.h"

namespace backend {

// Placeholder: the chapter game's level-up tutorial. Its monster and spendable lists
// (Monsters, HighlightedSpendables, read also from the former "HighlightedSpendableDatas") come
// with the chapter game's definitions; only the two texts are here.
class TumbraLevelUpTutorialDef {
public:
    std::string TutorialTitle() const { return _tutorialTitle.LocalizedString(); }
    std::string TutorialText() const { return _tutorialText.LocalizedString(); }

private:
    host::LocKeyLookup _tutorialTitle;
    host::LocKeyLookup _tutorialText;
};

}  // namespace backend
