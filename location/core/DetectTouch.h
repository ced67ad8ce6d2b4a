/*
 * Offers swipe and tap callbacks through an interface, and a UI component that fires them from
 * pointer events. The accessors return references, so a subscriber can add or replace handlers
 * directly.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace location {

// The swipe and tap callbacks of a touch detector.
class IDetectTouch {
public:
    using Callback = engine::Delegate<void()>;
    virtual ~IDetectTouch() = default;
    virtual Callback& OnSwipeUp() = 0;
    virtual Callback& OnSwipeDown() = 0;
    virtual Callback& OnSwipeLeft() = 0;
    virtual Callback& OnSwipeRight() = 0;
    virtual Callback& OnTap() = 0;
};

// Tells taps from swipes between a press and a release on its UI object, measured on a 1440 by
// 2560 reference screen. Off until `SetInteractable(true)`.
class DetectTouch : public engine::Component,
                    public IDetectTouch,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IDragHandler {
public:
    // Held against a squared length, so the real distance is about 71 reference units.
    static constexpr float SWIPE_THRESHOLD = 5000;
    static constexpr float REFERENCE_SCREEN_WIDTH = 1440;
    static constexpr float REFERENCE_SCREEN_HEIGHT = 2560;

    // When false, a short move is reported as a swipe too.
    bool _detectTaps = true;
    Callback _onSwipeUp, _onSwipeDown, _onSwipeLeft, _onSwipeRight, _onTap;
    // Runs on an accepted press, as `OnRelease` does on a release, ahead of the tap or swipe.
    // Neither is part of `IDetectTouch`.
    Callback OnPress;
    Callback OnRelease;

    Callback& OnSwipeUp() override { return _onSwipeUp; }
    Callback& OnSwipeDown() override { return _onSwipeDown; }
    Callback& OnSwipeLeft() override { return _onSwipeLeft; }
    Callback& OnSwipeRight() override { return _onSwipeRight; }
    Callback& OnTap() override { return _onTap; }

    // Read at press and at release: switching off in between drops the release, with no
    // `OnRelease` and no gesture.
    void SetInteractable(bool state) { _interactable = state; }
    bool IsInteractable() const { return _interactable; }
    engine::Vector2 ScreenRatio() const { return _screenRatio; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    // The path does not matter, just its two ends: a drag out and back to its start is a tap when
    // taps are detected.
    void OnDrag(engine::PointerEventData&) override {}

protected:
    void WhenStarted() override;

private:
    engine::Vector2 Reference(engine::Vector2 position) const;

    // The press position in reference units, not in pixels.
    engine::Vector2 lastPos;
    engine::Vector2 _screenRatio{1, 1};
    bool _interactable = false;
};

}  // namespace location
