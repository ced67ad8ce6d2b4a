#pragma once
#include <tuple>


namespace session {

// A game's audio definition; the game data manager only holds it for the game's own code.
class DataAudio {
public:
    virtual ~DataAudio() = default;

    static constexpr auto JsonFields() { return std::tuple{}; }
};

}  // namespace session
