#pragma once
#include <string_view>

#include "engine/core/Component.h"

namespace runner {

// Returns its object to its pool `_lifetime` seconds of game time after each spawn.
class PoolReturn : public engine::Component {
public:
    float _lifetime = 1;

    bool HandleMessage(std::string_view message, std::string_view argument) override;

private:
    engine::Routine ReturnLater();
};

}  // namespace runner
