/*
 * Compares where the first touch began and ended, after scaling both points to the reference
 * screen, and raises the swipe events from the difference. The start point is kept between frames,
 * so nothing is reported while the finger is still moving.
 */
#include "core/SwipeDirectionDetector.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace core {

void SwipeDirectionDetector::WhenStarted() {
    // A 720 x 1280 screen gives 0.5 on both axes, so a touch at x = 360 counts as 720 reference
    // pixels.
    _screenRatio = {static_cast<float>(engine::Screen::Width()) / REFERENCE_SCREEN_WIDTH,
                    static_cast<float>(engine::Screen::Height()) / REFERENCE_SCREEN_HEIGHT};
}

void SwipeDirectionDetector::WhenEnabled() {
    // A finger already down at this moment may have had its Began phase earlier, so its present
    // position becomes the start.
    if (engine::Input::TouchCount() > 0) _dragStartPos = ToReference(engine::Input::GetTouch(0).position);
}

engine::Vector2 SwipeDirectionDetector::ToReference(engine::Vector2 screen) {
    // Enabling comes before the start, so the ratio may not be known yet.
    if (_screenRatio.x == 0 || _screenRatio.y == 0) WhenStarted();
    return {screen.x / _screenRatio.x, screen.y / _screenRatio.y};
}

void SwipeDirectionDetector::EachFrame() {
    if (engine::Input::TouchCount() < 1) return;
    engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        _dragStartPos = ToReference(touch.position);
        return;
    }
    if (touch.phase != engine::TouchPhase::Ended) return;
    engine::Vector2 end = ToReference(touch.position);
    engine::Vector2 movement{end.x - _dragStartPos.x, end.y - _dragStartPos.y};
    if (OnSwipeEnded) OnSwipeEnded();
    // The sum is left squared to spare the root: a movement of (60, 40) gives 5200 and counts,
    // (50, 40) gives 4100 and does not.
    if (movement.x * movement.x + movement.y * movement.y < SWIPE_THRESHOLD) return;
    if (std::fabs(movement.x) > std::fabs(movement.y)) {
        if (movement.x > 0) {
            if (OnSwipeRight) OnSwipeRight();
        } else if (OnSwipeLeft) {
            OnSwipeLeft();
        }
    } else if (movement.y > 0) {
        if (OnSwipeUp) OnSwipeUp();
    } else if (OnSwipeDown) {
        OnSwipeDown();
    }
}

}  // namespace core
