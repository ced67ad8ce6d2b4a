#pragma once
#include "engine/render/AnimatorStateInfo.h"

namespace engine {

class Animator;

// Code attached to a named state of an animator: told when the state is entered, updated and
// left. Attached with `Animator::AddStateBehaviour`; shared by clones of the animator.
class AnimatorStateBehaviour {
public:
    virtual ~AnimatorStateBehaviour() = default;
    virtual void WhenStateEntered(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    }
    virtual void WhenStateUpdated(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {
    }
    virtual void WhenStateExited(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace engine
