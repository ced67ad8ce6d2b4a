#pragma once
#include <cstdint>

namespace tutorials {

// What game code reports to the tutorial sequencer; triggers decide which of these matter.
enum class GameEvent : std::int32_t {
    PlayableLocation = 0,
    Map = 1,
    ThrowSpendable = 2,
    CollectBird = 3,
};

}  // namespace tutorials
