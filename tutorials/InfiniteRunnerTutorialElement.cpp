/*
 * Supplies the runner's tutorial texts from one table, which also holds a type with no texts. That
 * row still gives its type a name but is left out of the text map, so its title and text come back
 * empty without a dictionary lookup. Other types are translated on each read, with the English
 * wording as the placeholder.
 */
#include "tutorials/InfiniteRunnerTutorialElement.h"

namespace tutorials {

namespace {

using Type = InfiniteRunnerTutorialElement::TutorialType;

// Title and text must both be non-null for a row to enter the map. TUTORIAL_INFINITE_RUNNER_END
// has null for both, so it can be named but not presented with words.
constexpr detail::TutorialRow<Type> kRows[] = {
    {Type::TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT, "TUTORIAL_INFINITE_RUNNER_SWIPE_LEFT", "swipe left",
     "swipe left to switch lanes and avoid the obstacle"},
    {Type::TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT, "TUTORIAL_INFINITE_RUNNER_SWIPE_RIGHT", "swipe right",
     "swipe right to switch lanes and avoid the obstacle"},
    {Type::TUTORIAL_INFINITE_RUNNER_SWIPE_UP, "TUTORIAL_INFINITE_RUNNER_SWIPE_UP", "swipe up",
     "swipe up to jump and avoid the obstacle"},
    {Type::TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN, "TUTORIAL_INFINITE_RUNNER_SWIPE_DOWN", "swipe down",
     "swipe down to slide and avoid the obstacle"},
    {Type::TUTORIAL_INFINITE_RUNNER_POWERUPS, "TUTORIAL_INFINITE_RUNNER_POWERUPS", "powerups",
     "tap the powerup buttons to activate special abilities for your character"},
    {Type::TUTORIAL_INFINITE_RUNNER_WELCOME, "TUTORIAL_INFINITE_RUNNER_WELCOME", "",
     "welcome to Dash Vale! escape villains and collect coins"},
    {Type::TUTORIAL_INFINITE_RUNNER_THEME, "TUTORIAL_INFINITE_RUNNER_THEME", "go running",
     "tap on a theme card to explore different runs"},
    {Type::TUTORIAL_INFINITE_RUNNER_PROFILE, "TUTORIAL_INFINITE_RUNNER_PROFILE", "profile",
     "tap to see and edit your Zarvo profile"},
    {Type::TUTORIAL_INFINITE_RUNNER_FIRST_RUN, "TUTORIAL_INFINITE_RUNNER_FIRST_RUN", "congratulations",
     "great job on completing your first run"},
    {Type::TUTORIAL_INFINITE_RUNNER_COIN_SHOP, "TUTORIAL_INFINITE_RUNNER_COIN_SHOP", "coin shop",
     "use your Zarvo coins to get more power ups"},
    {Type::TUTORIAL_INFINITE_RUNNER_NEW_THEME, "TUTORIAL_INFINITE_RUNNER_NEW_THEME", "",
     "amazing! you completed a new theme!"},
    {Type::TUTORIAL_INFINITE_RUNNER_LEADERBOARD, "TUTORIAL_INFINITE_RUNNER_LEADERBOARD", "leaderboard",
     "tap to see your in-game progress"},
    {Type::TUTORIAL_INFINITE_RUNNER_SPEED_BOOST, "TUTORIAL_INFINITE_RUNNER_SPEED_BOOST", "speed boost",
     "run over speed boosts to earn more meters fast. \n \n tap to continue!"},
    {Type::TUTORIAL_INFINITE_RUNNER_END, "TUTORIAL_INFINITE_RUNNER_END", nullptr, nullptr},
};

}  // namespace

// The static is initialized once, even if several threads make the first call together.
const InfiniteRunnerTutorialElement::TextMap& InfiniteRunnerTutorialElement::Mapping() {
    static const TextMap mapping = detail::BuildTextMap(kRows);
    return mapping;
}

// Searches the rows rather than the map, which is why TUTORIAL_INFINITE_RUNNER_END still has a
// name.
std::string_view InfiniteRunnerTutorialElement::TypeName(TutorialType type) { return detail::RowName(kRows, type); }

// A value outside the table gets an empty name, but the map has no entry for it either, so the
// result is empty before a key is built from that name.
std::string InfiniteRunnerTutorialElement::Localize(TutorialType type, bool provideTitle) {
    return detail::LocalizeRow(TypeName(type), Mapping(), type, provideTitle);
}

std::string InfiniteRunnerTutorialElement::Title() const { return Localize(_tutorial, true); }

// For TUTORIAL_INFINITE_RUNNER_SWIPE_UP this asks for TUTORIAL_INFINITE_RUNNER_SWIPE_UP_TEXT.
std::string InfiniteRunnerTutorialElement::Text() const { return Localize(_tutorial, false); }

}  // namespace tutorials
