/*
 * On entering the jump state, swaps the pending jump trigger for sit, then tells whoever listens,
 * if anyone.
 */
#include "chapters/forest/MonkeyKingJumpAndSit.h"

#include "engine/render/Animator.h"

namespace chapters {

void MonkeyKingJumpAndSit::WhenStateEntered(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.ResetTrigger("jump");
    animator.SetTrigger("sit");
    if (OnKingJumping) OnKingJumping(&animator);
}

}  // namespace chapters
