#pragma once
#include <string>
#include <utility>
#include <vector>

namespace location {

// Which kind of location game a game id is, and for that kind the spendable id <-> ability type
// lookups that the HUD and the spendable selector use.
class LocationConstants {
public:
    enum class GameType { NirasAdventure = 0 };

    // Game id -> kind of location game.
    static const std::vector<std::pair<std::string, GameType>>& Games();

    class SpendableAbilities {
    public:
        // For a game of the chapter kind, the chapter table's answer; for a game of another kind the
        // empty string; for a game id not in `Games`, the empty string with a warning.
        static std::string GetSpendableTypeFromSpendableId(const std::string& gameId, const std::string& spendableId);
        static std::string GetSpendableIdFromSpendableType(const std::string& gameId, const std::string& spendableType);
    };

private:
    // The kind of the game, or none (with the warning) when `Games` lacks it.
    static const GameType* FindGame(const std::string& gameId);
};

}  // namespace location
