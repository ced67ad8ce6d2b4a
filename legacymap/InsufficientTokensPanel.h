#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace legacymap {

// The legacy panel shown when the player lacks the spendables for a collectible.
class InsufficientTokensPanel : public engine::Component {
public:
    // Raised when the player leaves the camera view for the map from the panel (per engine).
    static engine::Delegate<void()>& OnInsufficientPanelReturnToMap();
};

}  // namespace legacymap
