#pragma once
#include <string>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace session {

// The swipe-toss hint over the play scene: a hand swipes up from a spendable, a touch circle under
// the finger and trail pieces following one after the other, cycle after cycle while shown.
// Only opacity changes on the images; their colours stay.
class SwipeTossTutorialUI : public core::TweenFadeUI {
public:
    SwipeTossTutorialUI();
    // Defined where the referenced types are complete (clones copy the references).
    SwipeTossTutorialUI(const SwipeTossTutorialUI& other);

    // Fields set in the scene.
    engine::Ref<engine::Transform> _animationRoot;
    engine::Ref<engine::Transform> _hand;
    engine::Ref<engine::Transform> _circle;
    engine::Ref<engine::Transform> _moveTo;
    engine::Ref<engine::Transform> _moveFrom;
    std::vector<engine::Ref<engine::Transform>> _segments;
    std::string _message;
    engine::Ref<engine::Text> text_MessageBox;
    engine::AnimationCurve HandPosition;
    engine::AnimationCurve HandScale;
    engine::AnimationCurve HandAlpha;
    engine::AnimationCurve CircleScale;
    engine::AnimationCurve CircleAlpha;
    engine::AnimationCurve SegmentPosition;
    engine::AnimationCurve SegmentYScale;
    engine::AnimationCurve SegmentAlpha;
    float SequenceInterval = 0.1f;
    float HandInterval = 0.2f;
    float SegmentInterval = 0.3f;
    float Duration = 1.0f;

    void Setup() override;
    // The base show, then the animation.
    void Show() override;
    void ShowTween(Callback callback = {}) override;
    // Stops the loop, then the base hide; a tweened hide ends here too.
    void Hide() override;

    // Starts the loop unless it runs already; the hand, circle and trail start collapsed.
    void StartAnimation();
    // Stops the loop without hiding.
    void StopAnimation();
    // Moves the animation over `origin` in x and y, keeping its own depth.
    void SetAnimationOrigin(engine::Transform* origin);

    bool IsAnimating() const { return isAnimating; }
    bool IsLooping() const { return static_cast<bool>(_loopSequenceCR); }

protected:
    engine::Routine LoopSequenceIE(float delay);
    engine::Routine AnimateHandIE();
    engine::Routine AnimateSegmentIE(engine::Ref<engine::Transform> segment);

    bool isAnimating = false;
    engine::RoutineHandle _loopSequenceCR;

private:
    void StopLoop();
    // t advances by the scaled frame time over `Duration`.
    float Advance(float t) const;
};

}  // namespace session
