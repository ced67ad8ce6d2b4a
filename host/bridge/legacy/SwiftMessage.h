#pragma once
#include <cstdint>

namespace host {

// The legacy sender's message types: the first twelve host message types, written as numbers.
enum class SwiftMessage : int32_t {
    Error = 0,
    Record = 1,
    NetworkedExperience = 2,
    NetworkEvent = 3,
    GameStatus = 4,
    GameSpawn = 5,
    Analytics = 6,
    Load = 7,
    ARSupported = 8,
    UI = 9,
    TotalGameTime = 10,
    Bugfender = 11,
};

}  // namespace host
