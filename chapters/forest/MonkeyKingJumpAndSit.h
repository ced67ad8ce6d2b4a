#pragma once
#include "engine/core/Delegate.h"
#include "engine/render/AnimatorStateBehaviour.h"

namespace chapters {

// On the Monkey King's jump state: as he jumps he is told to sit, and the Forest hears of it.
class MonkeyKingJumpAndSit : public engine::AnimatorStateBehaviour {
public:
    engine::Delegate<void(engine::Animator*)> OnKingJumping;

    void WhenStateEntered(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

}  // namespace chapters
