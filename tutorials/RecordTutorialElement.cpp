/*
 * Supplies the titles and texts of the hints on the video recording controls. The rows feed two
 * lookups, the type's name and its English copy, and Localize joins them for the shared helper.
 * Title and Text hold no copy of their own and resolve the current type on each call.
 */
#include "tutorials/RecordTutorialElement.h"

namespace tutorials {

namespace {

using Type = RecordTutorialElement::TutorialType;

// Titles are not unique: both back hints share one, and so do the three progress bar hints. Tell
// rows apart by type or name, which differ in each row.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_RECORD_MANUAL_BUTTON, "TUTORIAL_RECORD_MANUAL_BUTTON", "record",
     "tap to start recording your video"},
    {Type::TUTORIAL_RECORD_MANUAL_UNDO, "TUTORIAL_RECORD_MANUAL_UNDO", "undo",
     "tap to undo your last recorded clip"},
    {Type::TUTORIAL_RECORD_MANUAL_NEXT, "TUTORIAL_RECORD_MANUAL_NEXT", "next",
     "tap next once you're done recording"},
    {Type::TUTORIAL_RECORD_MANUAL_BACK_PLUMORA, "TUTORIAL_RECORD_MANUAL_BACK_PLUMORA", "back",
     "tap to go back and select a different bird"},
    {Type::TUTORIAL_RECORD_MANUAL_BACK_GORILLAS, "TUTORIAL_RECORD_MANUAL_BACK_GORILLAS", "back",
     "tap to go back and select a different gorilla"},
    {Type::TUTORIAL_RECORD_MANUAL_PROGRESS, "TUTORIAL_RECORD_MANUAL_PROGRESS", "progress bar",
     "watch this bar fill up as you record your videos"},
    {Type::TUTORIAL_RECORD_MANUAL_PROGRESS_TIME, "TUTORIAL_RECORD_MANUAL_PROGRESS_TIME", "progress bar",
     "pink is time spent recording the bird"},
    {Type::TUTORIAL_RECORD_MANUAL_PROGRESS_REACTION, "TUTORIAL_RECORD_MANUAL_PROGRESS_REACTION", "progress bar",
     "blue is time spent recording your reaction"},
    {Type::TUTORIAL_RECORD_REACTION_REDO, "TUTORIAL_RECORD_REACTION_REDO", "redo",
     "tap to record your reaction again"},
};

}  // namespace

// The static is initialized once, on the first call, even if several threads arrive together.
const RecordTutorialElement::TextMap& RecordTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view RecordTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

// Title calls this with true and Text with false; the type and map are the same for both.
std::string RecordTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string RecordTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string RecordTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
