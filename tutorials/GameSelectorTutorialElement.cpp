/*
 * Supplies the game selector's tutorial texts from one table. The enum value picks a row's name
 * and English wording, and the shared helpers turn these into a translation each time a title or
 * text is read.
 */
#include "tutorials/GameSelectorTutorialElement.h"

namespace tutorials {

namespace {

using Type = GameSelectorTutorialElement::TutorialType;

constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_GAME_SELECTOR_SETTINGS, "TUTORIAL_GAME_SELECTOR_SETTINGS", "game settings",
     "tap to use offline mode, edit your avatar, toggle AR mode and sound."},
    {Type::TUTORIAL_GAME_SELECTOR_TILE, "TUTORIAL_GAME_SELECTOR_TILE", "tap to play",
     "tap a poster to start!"},
};

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold on to the
// reference.
const GameSelectorTutorialElement::TextMap& GameSelectorTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

std::string_view GameSelectorTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

// The tile's text is looked up as TUTORIAL_GAME_SELECTOR_TILE_TEXT.
std::string GameSelectorTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string GameSelectorTutorialElement::Title() const { return Localize(_tutorial, true); }

std::string GameSelectorTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
