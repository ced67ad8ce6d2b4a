#pragma once
#include <string>

namespace tutorials::detail {

// The display name of the badge that the running game's current challenge awards, reached
// through the app data manager (the player's game data for the challenge, the game's content
// for the badge). Empty, with a warning, when the app, the game, the challenge or the badge is
// missing.
std::string CurrentChallengeBadgeName();

}  // namespace tutorials::detail
