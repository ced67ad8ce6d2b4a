#pragma once
#include "chapters/core/PlayerFactory.h"
#include "engine/math/Vector3.h"
#include "location/core/Character.h"

namespace chapters {

// The player's own character, a child of the camera: the owner of every ability the player
// uses, which is how the chapters tell the player's kills from the heroine's. It sounds a
// footstep whenever it has moved far enough over the ground.
class Player : public location::Character {
public:
    static constexpr float MIN_DISTANCE_FOOTSTEP = 0.4f;

    engine::Vector3 lastPos{};

protected:
    void EachFrame() override;
};

}  // namespace chapters
