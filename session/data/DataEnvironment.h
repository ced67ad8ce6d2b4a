#pragma once
#include <optional>
#include <string>
#include <tuple>


namespace session {

// One environment a game is played in. The game data manager finds it by comparing TypeAsString
// with a collectible's or spendable's environment type; each game's environments override it.
class DataEnvironment {
public:
    virtual ~DataEnvironment() = default;

    virtual std::optional<std::string> TypeAsString() const { return std::nullopt; }

    static constexpr auto JsonFields() { return std::tuple{}; }
};

}  // namespace session
