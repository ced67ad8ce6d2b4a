/*
 * Supplies the titles and texts of the avatar tutorials from one table. The table gives both the
 * name that localization keys start with and the English wording, and Title and Text differ only
 * in the flag they pass to Localize.
 */
#include "tutorials/AvatarTutorialElement.h"

namespace tutorials {

namespace {

using Type = AvatarTutorialElement::TutorialType;

// A new type needs a row here: without one, its name, title and text all read as empty.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_AVATAR_ANIMATIONS, "TUTORIAL_AVATAR_ANIMATIONS", "select",
     "swipe to see and choose poses for your avatar"},
    {Type::TUTORIAL_AVATAR_BACKGROUND, "TUTORIAL_AVATAR_BACKGROUND", "background",
     "tap the arrows to switch backgrounds"},
    {Type::TUTORIAL_AVATAR_CUSTOM_BACKGROUND, "TUTORIAL_AVATAR_CUSTOM_BACKGROUND", "custom background",
     "tap here to add a custom background!"},
    {Type::TUTORIAL_AVATAR_RECORD, "TUTORIAL_AVATAR_RECORD", "record",
     "tap and hold to record your avatar"},
};

}  // namespace

const AvatarTutorialElement::TextMap& AvatarTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view AvatarTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

// For TUTORIAL_AVATAR_RECORD with provideTitle true, the key is TUTORIAL_AVATAR_RECORD_TITLE and
// the placeholder is "record".
std::string AvatarTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string AvatarTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string AvatarTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
