/*
 * Supplies the titles and texts of the collection journal hints, for birds and for gorillas. A
 * single table gives both the type names and the English map. Title and Text read the current type
 * at call time and go through Localize, so a type set with SetTutorial shows on the next read.
 */
#include "tutorials/JournalTutorialElement.h"

namespace tutorials {

namespace {

using Type = JournalTutorialElement::TutorialType;

// Each row must carry its own type and the matching name, since the name selects the localization
// keys.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_JOURNAL_BIRDS_COLLECTED, "TUTORIAL_JOURNAL_BIRDS_COLLECTED", "birds collected",
     "tap here to see the birds you've collected so far"},
    {Type::TUTORIAL_JOURNAL_ALL_BIRDS, "TUTORIAL_JOURNAL_ALL_BIRDS", "all birds",
     "tap here to see all the birds you can collect in Plumora"},
    {Type::TUTORIAL_JOURNAL_BIRD_CARD, "TUTORIAL_JOURNAL_BIRD_CARD", "bird card",
     "tap to see details about each bird"},
    {Type::TUTORIAL_JOURNAL_GORILLAS_COLLECTED, "TUTORIAL_JOURNAL_GORILLAS_COLLECTED", "gorillas collected",
     "tap here to see the gorillas you’ve collected so far"},
    {Type::TUTORIAL_JOURNAL_ALL_GORILLAS, "TUTORIAL_JOURNAL_ALL_GORILLAS", "all gorillas",
     "tap here to see all the gorillas you can collect in Gorillas!"},
    {Type::TUTORIAL_JOURNAL_GORILLA_CARD, "TUTORIAL_JOURNAL_GORILLA_CARD", "gorilla card",
     "tap to see details about each gorilla"},
};

}  // namespace

// A function-local static, so callers share one map and the returned reference outlives any
// element.
const JournalTutorialElement::TextMap& JournalTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view JournalTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

std::string JournalTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string JournalTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string JournalTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
