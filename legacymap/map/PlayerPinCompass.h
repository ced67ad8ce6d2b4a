#pragma once
#include "engine/core/Component.h"

namespace legacymap {

// Turns the player pin smoothly towards the device compass's true heading while enabled.
class PlayerPinCompass : public engine::Component {
public:
    void WhenEnabled() override;
    void WhenDisabled() override;
    void EachFrame() override;
};

}  // namespace legacymap
