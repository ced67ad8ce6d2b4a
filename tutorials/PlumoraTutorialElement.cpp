/*
 * Supplies the titles and texts of the Plumora hints, from the welcome to the video recording
 * hint. The row table is the one source for names and English copy, which Localize passes on
 * together with the current type. Nothing is cached in the element besides that type.
 */
#include "tutorials/PlumoraTutorialElement.h"

namespace tutorials {

namespace {

using Type = PlumoraTutorialElement::TutorialType;

// Row position and enum value differ here: the welcome row comes first but its type is -2, so rows
// must be identified by their type. The challenges text has a {0} slot, and Localize receives no
// value for it.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_PLUMORA_WELCOME, "TUTORIAL_PLUMORA_WELCOME", "welcome to Plumora!",
     "you are now an expert birder"},
    {Type::TUTORIAL_PLUMORA_MAP_IDLE, "TUTORIAL_PLUMORA_MAP_IDLE", "keep exploring",
     "birds are waiting!"},
    {Type::TUTORIAL_PLUMORA_MAP_COLLECTIBLE, "TUTORIAL_PLUMORA_MAP_COLLECTIBLE", "go birding",
     "tap on pindrop images to explore Plumora birds"},
    {Type::TUTORIAL_PLUMORA_MAP_SPENDABLE, "TUTORIAL_PLUMORA_MAP_SPENDABLE", "free food",
     "tap to collect free food tokens"},
    {Type::TUTORIAL_PLUMORA_FOOD_TOSS, "TUTORIAL_PLUMORA_FOOD_TOSS", "food toss",
     "tap on all the food tokens to collect the bird"},
    {Type::TUTORIAL_PLUMORA_FIRST_COLLECTIBLE, "TUTORIAL_PLUMORA_FIRST_COLLECTIBLE", "congratulations",
     "great job collecting your first bird"},
    {Type::TUTORIAL_PLUMORA_CHALLENGES, "TUTORIAL_PLUMORA_CHALLENGES", "congratulations birder!",
     "you just unlocked {0}, head over to the leaderboard now!"},
    {Type::TUTORIAL_PLUMORA_MAP_RECORD, "TUTORIAL_PLUMORA_MAP_RECORD", "record a video",
     "tap to record your own birding adventure!"},
};

}  // namespace

// Later calls return the same map without building it again.
const PlumoraTutorialElement::TextMap& PlumoraTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view PlumoraTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

std::string PlumoraTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string PlumoraTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string PlumoraTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
