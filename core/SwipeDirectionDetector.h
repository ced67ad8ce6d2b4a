#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector2.h"

namespace core {

// Four-direction swipes of the first touch, measured in pixels of a 1440 x 2560 reference screen.
// On the frame the finger lifts it raises OnSwipeEnded, then at most one direction when the swipe
// is long enough (squared length of 5000 reference pixels); a diagonal with |x| == |y| counts as
// vertical.
class SwipeDirectionDetector : public engine::Component {
public:
    static constexpr float SWIPE_THRESHOLD = 5000;
    static constexpr float REFERENCE_SCREEN_WIDTH = 1440;
    static constexpr float REFERENCE_SCREEN_HEIGHT = 2560;

    engine::Delegate<void()> OnSwipeUp;
    engine::Delegate<void()> OnSwipeDown;
    engine::Delegate<void()> OnSwipeLeft;
    engine::Delegate<void()> OnSwipeRight;
    engine::Delegate<void()> OnSwipeEnded;

    void WhenStarted() override;
    void WhenEnabled() override;
    void EachFrame() override;

private:
    engine::Vector2 ToReference(engine::Vector2 screen);

    engine::Vector2 _screenRatio;
    engine::Vector2 _dragStartPos;
};

}  // namespace core
