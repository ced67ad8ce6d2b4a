#pragma once
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace core {

// A banner that slides in from the top edge (0.5 s, OutQuad, game time) with an icon, a message
// and a sound, slides out by itself after 5 s of game time and reports a tap on it. Its shown
// position sits below the safe area's inset, measured in the canvas scaler's reference units.
class NotificationManager : public Singleton<NotificationManager> {
public:
    using Callback = engine::Delegate<void()>;

    static constexpr float SLIDE_TIME = 0.5f;
    static constexpr float AUTO_HIDE_TIME = 5.0f;

    static constexpr const char* TemplateName = "NotificationManager";
    // Registers the builder of the laid-out banner under `TemplateName` in the current
    // engine.
    static void RegisterTemplate();

    NotificationManager() = default;
    // Laid-out parts and positions; a copy runs no slide and no timer.
    NotificationManager(const NotificationManager& other);

    // Laid out with the banner.
    engine::Ref<engine::RectTransform> notification;
    engine::Ref<engine::Image> image_icon;
    engine::Ref<engine::Text> text_message;
    engine::Ref<engine::Button> button_bar;
    engine::Ref<engine::Button> button_close;

    // Shows the message (the icon only with a sprite), slides in, restarts the 5 s timer, plays
    // the sound; a tap calls `onClick` once.
    void Show(const std::string& message, Callback onClick, std::shared_ptr<engine::Sprite> sprite);
    // Slides out and then switches the banner off; forgets the tap callback.
    void Hide();
    // The tap: the callback when set, then `Hide`.
    void DoClick();
    void DoHide();
    void DoDisableBar();
    // Stops the running slide where it is.
    virtual void TweenKill();
    void AutoHideWithDelay();

    engine::Vector2 ShowPos() const { return showPos; }
    engine::Vector2 HidePos() const { return hidePos; }

    // Takes the sound and the two positions, and wires the buttons.
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void TakePositions();
    engine::Routine AutoHide();

    engine::Ref<engine::AudioSource> audioSource;
    Callback onClickCallback;
    engine::RoutineHandle crAutoHide;
    engine::Vector2 showPos;
    engine::Vector2 hidePos;
    bool _positionsTaken = false;
    engine::TweenPtr tween;
};

}  // namespace core
