/*
 * Supplies the titles and texts of hints about challenges, weapons and the defensive bar. TypeName
 * and Mapping both draw on the same row table, and Localize brings the two together for the shared
 * helper. Title and Text differ only in the flag they pass.
 */
#include "tutorials/NiraTutorialElement.h"

namespace tutorials {

namespace {

using Type = NiraTutorialElement::TutorialType;

// A row holds type, name, title and text; a new hint needs its row here to get a name and English
// copy.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_NIRA_CHALLENGES, "TUTORIAL_NIRA_CHALLENGES", "challenges",
     "tap to play daily challenges"},
    {Type::TUTORIAL_NIRA_PLAYABLE, "TUTORIAL_NIRA_PLAYABLE", "play AR games",
     "tap on pindrop images to play different Tumbra chapters"},
    {Type::TUTORIAL_NIRA_COLLECTIBLE, "TUTORIAL_NIRA_COLLECTIBLE", "free weapons",
     "tap to collect weapons"},
    {Type::TUTORIAL_NIRA_TRAINING, "TUTORIAL_NIRA_TRAINING", "collect weapons",
     "go to Training if you run out of weapons"},
    {Type::TUTORIAL_NIRA_SPENDABLE_ABILITY, "TUTORIAL_NIRA_SPENDABLE_ABILITY", "defensive bar",
     "tap on the shield to activate"},
    {Type::TUTORIAL_NIRA_WEAPON_BAR, "TUTORIAL_NIRA_WEAPON_BAR", "weapons bar",
     "swipe to switch weapons and tap to attack"},
};

}  // namespace

// Built once, on first use, from the constant rows.
const NiraTutorialElement::TextMap& NiraTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view NiraTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

std::string NiraTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string NiraTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string NiraTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
