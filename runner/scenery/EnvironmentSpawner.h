#pragma once
#include "engine/core/Component.h"

namespace runner {

// The scenery beside the track, moved toward the player at the track speed. The run looks it up
// in the scene and skips it when absent; the scenery proper derives from it.
class EnvironmentSpawner : public engine::Component {
public:
    virtual void SetMoveSpeed(float /*speed*/) {}
};

}  // namespace runner
