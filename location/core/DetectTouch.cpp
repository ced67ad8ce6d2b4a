/*
 * Compares the points of press and release and fires at most one tap or swipe callback. The screen
 * ratio is taken once at start, so both points are measured in reference units.
 */
#include "location/core/DetectTouch.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/ui/PointerEventData.h"

namespace location {

void DetectTouch::WhenStarted() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // A zero screen size divides by nothing: the ratio stays 1.
    _screenRatio = {w > 0 ? w / REFERENCE_SCREEN_WIDTH : 1.0f, h > 0 ? h / REFERENCE_SCREEN_HEIGHT : 1.0f};
}

// On a screen 720 wide the x ratio is 0.5, so a move of 100 pixels counts as 200 units.
engine::Vector2 DetectTouch::Reference(engine::Vector2 position) const {
    return {position.x / _screenRatio.x, position.y / _screenRatio.y};
}

void DetectTouch::OnPointerDown(engine::PointerEventData& eventData) {
    if (!_interactable) return;
    if (OnPress) OnPress();
    lastPos = Reference(eventData.position);
}

void DetectTouch::OnPointerUp(engine::PointerEventData& eventData) {
    if (!_interactable) return;
    if (OnRelease) OnRelease();
    const engine::Vector2 delta = Reference(eventData.position) - lastPos;
    // Compares squared lengths: a move of (50, 50) gives 5000, which is no longer a tap. Its equal
    // sides then fall to the vertical branch, a swipe up.
    if (_detectTaps && delta.SqrMagnitude() < SWIPE_THRESHOLD) {
        if (_onTap) _onTap();
        return;
    }
    if (std::abs(delta.x) > std::abs(delta.y)) {
        Callback& swipe = delta.x > 0 ? _onSwipeRight : _onSwipeLeft;
        if (swipe) swipe();
    } else {
        Callback& swipe = delta.y > 0 ? _onSwipeUp : _onSwipeDown;
        if (swipe) swipe();
    }
}

}  // namespace location
