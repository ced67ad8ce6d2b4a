#pragma once
#include <string>

#include "chapters/core/NiraLocationGameManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace chapters {

class ForestFX;
class ForestGameplay;

// The Forest's manager: no heroine of her own (an animated figure speaks through the effects'
// bubble); the intro locates her figure, the Monkey King jumps onto his seat and both explain the
// search; the outro gives each a line.
class ForestGameManager : public NiraLocationGameManager {
public:
    static constexpr float JumpStart = 0.44f;
    static constexpr float JumpLanding = 0.682f;
    static constexpr float JumpProgressPerSecond = 0.29274005f;
    static constexpr float JumpWait = 1.50304f;

    engine::Ref<ForestFX> forestFX;
    std::string template_Herb;
    engine::Ref<engine::Animator> MonkeyKingAnimator;
    engine::Ref<engine::Animator> NiraAnimator;
    engine::AnimationCurve MonkeyKingJumpHeightCurve;
    engine::Ref<engine::Transform> MonkeyKingJumpDestination;

    static void SetTutorialLevel(int level);

    ForestGameplay* ForestGameplayOf() const;

    Nira* nira() const override;
    void ApplyWardrobeToNira() override {}
    void IntroDisplayNira() override;

protected:
    void GameplaySetup() override;
    void UISetup() override;
    void UICleanup() override;
    void OutroWin() override;
    void OutroLose() override;

private:
    engine::Routine IntroRoutine();
    engine::Routine MonkeyKingJump();
    engine::Routine OutroWinRoutine();
    engine::Routine OutroLoseRoutine();
};

}  // namespace chapters
