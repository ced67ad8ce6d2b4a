/*
 * Compares positions on the ground plane, so rising or falling alone makes no footstep. The stored
 * position moves only when a step sounds, which lets slow movement add up over frames.
 */
#include "chapters/core/Player.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Random.h"

namespace chapters {

void Player::EachFrame() {
    engine::Vector3 position = GetTransform()->Position();
    engine::Vector3 flat{position.x, 0, position.z};
    engine::Vector3 last{lastPos.x, 0, lastPos.z};
    if (engine::Vector3::Distance(flat, last) > MIN_DISTANCE_FOOTSTEP) {
        PlaySFX(_sfxFootstep, 0.5f, engine::Engine::Current().GetRandom().Range(1.5f, 2.25f));
        lastPos = position;
    }
}

}  // namespace chapters
