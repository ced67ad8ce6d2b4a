#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class CanvasGroup;
class Image;
class Transform;
}  // namespace engine

namespace legacymap {

// The looping hint that shows how to throw a token: a hand rises from a token button with a
// circle under its finger, a trail of segments rises after it, and the whole group fades in and
// out. Pure animation: it reads no input.
//
// Layout under its object, found by name when it starts: "AnimRoot" (with a canvas group) holding
// "Hand", "MoveTo", "MoveFrom" (holding "Circle") and "Segments" (the trail, at least one child).
// With any of them missing the error is logged and `Show` does nothing.
class SwipeTossTutorial : public engine::Component {
public:
    engine::AnimationCurve HandPosition, HandScale, HandAlpha;
    engine::AnimationCurve CircleScale, CircleAlpha;
    engine::AnimationCurve SegmentPosition, SegmentYScale, SegmentAlpha;
    float SequenceInterval = 0.1f;  // pause after each full cycle
    float HandInterval = 0.2f;      // from the start of the hand to the first segment
    float SegmentInterval = 0.3f;   // between the starts of two segments
    float Duration = 1;             // one hand pass, one segment pass

    // The hint as the scene has it, under `parent`, with curves of its own.
    static SwipeTossTutorial* Create(engine::Transform* parent);

    SwipeTossTutorial() = default;
    // A copy keeps the settings; it reads its own layout when it starts.
    SwipeTossTutorial(const SwipeTossTutorial& other);

    void WhenStarted() override;

    // Starts the loop from the beginning.
    void Show();
    // Instant: stops at once; otherwise the group fades out and the loop ends by itself.
    void Hide(bool isInstant);
    // One frame later the animation root moves to the origin's world x and y, keeping its z.
    void SetAnimationOrigin(engine::Transform* origin);

    bool IsShowing() const { return bShow; }
    bool IsLooping() const { return _loop.IsRunning(); }
    float GroupAlpha() const;

private:
    bool HasLayout() const;
    void Deactivate();
    engine::Routine LoopSequenceIE(float fDelay);
    engine::Routine FadeGroupIE();
    engine::Routine AnimateHandIE();
    engine::Routine AnimateSegmentIE(engine::Ref<engine::Transform> segment);
    engine::Routine MoveOriginIE(engine::Ref<engine::Transform> origin);
    void StopPasses();

    float yMoveFrom = 0;
    float yMoveTo = 0;
    engine::Ref<engine::Transform> animRoot;
    engine::Ref<engine::Transform> hand;
    engine::Ref<engine::Transform> circle;
    std::vector<engine::Ref<engine::Transform>> segments;
    engine::Ref<engine::CanvasGroup> cg;
    bool bShow = false;
    bool _started = false;
    engine::RoutineHandle _loop;
    engine::RoutineHandle _fade;
    std::vector<engine::RoutineHandle> _passes;
};

}  // namespace legacymap
