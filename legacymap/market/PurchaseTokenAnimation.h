#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace legacymap {

class RightBarPanel;

// The display's purchase effect: a token icon (or a copy of it) flies from its resting place into
// the right bar's inventory button, which punches once when it lands. Several flights may run at
// once.
class PurchaseTokenAnimation : public engine::Component {
public:
    // The effect as the display has it, under `parent`, with `tokens` icons under "Root/Tokens".
    static PurchaseTokenAnimation* Create(engine::Transform* parent, int tokens = 3);

    engine::Ref<engine::Transform> InstancesRoot;
    engine::AnimationCurve Anim_TokenFlyOutX, Anim_TokenFlyOutY;
    float AlphaPoint_TokenFly = 0.1f;
    float Duration_TokenFly = 0.5f;
    std::vector<engine::Ref<engine::RectTransform>> tokensTrans;
    engine::Vector2 pos_TokenFlyFrom{};

    void WhenStarted() override;

    // An index outside the tokens, no tokens or no right bar logs an error and flies nothing.
    void PlayPurchaseAnimation(int tokenIndex, float fDelay, bool instanced);

private:
    engine::Routine Fly(int tokenIndex, float fDelay, bool instanced);
    RightBarPanel* DisplayRightBar() const;
};

}  // namespace legacymap
