/*
 * Supplies the texts for the movement, placement and look-around tutorials. Title and Text both go
 * through Localize, which joins the row's name, used for the key, with its English wording, used
 * as the placeholder.
 */
#include "tutorials/GameplayTutorialElement.h"

namespace tutorials {

namespace {

using Type = GameplayTutorialElement::TutorialType;

// The name in a row is part of the localization key, so changing it also changes which
// translations are found; changing the wording affects only the placeholder.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_GAMEPLAY_JOYSTICK, "TUTORIAL_GAMEPLAY_JOYSTICK", "joystick",
     "use the joystick to move around"},
    {Type::TUTORIAL_GAMEPLAY_AR, "TUTORIAL_GAMEPLAY_AR", "drag to place",
     "drag to place your game on the ground"},
    {Type::TUTORIAL_GAMEPLAY_NON_AR_LIFT_DEVICE, "TUTORIAL_GAMEPLAY_NON_AR_LIFT_DEVICE", "lift phone up",
     "lift your phone up"},
    {Type::TUTORIAL_GAMEPLAY_NON_AR_LOOK_AROUND, "TUTORIAL_GAMEPLAY_NON_AR_LOOK_AROUND", "look around",
     "look through your phone to explore the world"},
};

}  // namespace

const GameplayTutorialElement::TextMap& GameplayTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

// The view points at a string literal in the table, so it stays valid after the call.
std::string_view GameplayTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

std::string GameplayTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string GameplayTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string GameplayTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
