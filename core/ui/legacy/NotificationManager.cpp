/*
 * Builds and runs a banner that slides in from above the top edge, waits, and slides back. Show
 * fills and activates it, replaces the running tween and timer, and stores the click callback. The
 * close button, a click on the bar and the timer all lead to Hide, which drops the callback and
 * slides the banner out; the end of that slide deactivates it. Both directions share one tween
 * member, so the latest call decides where the banner goes.
 */
#include "core/ui/legacy/NotificationManager.h"

#include "core/ui/loading/UiLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/input/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace core {

namespace {

// Serves as both height and waiting offset: hung from its top, the banner at y = 220 has its lower
// edge at 0, level with the top of the screen.
constexpr float BannerHeight = 220;

void BuildNotificationManager(engine::SceneObject& root) {
    layout::MakeRootCanvas(root, 950);
    root.AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);

    engine::SceneObject* banner = layout::AddChild(root, "Notification");
    // Anchored along the top edge, hanging down from its top; it waits just above the screen.
    layout::Rect(*banner)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, BannerHeight}, {-40, BannerHeight});
    banner->AddComponent<engine::Image>()->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 0.92f));
    auto* bar = banner->AddComponent<engine::Button>();

    engine::SceneObject* icon = layout::AddChild(*banner, "ImageIcon", {140, 140});
    layout::Rect(*icon)->Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {140, 140});
    auto* iconImage = icon->AddComponent<engine::Image>();
    // The icon takes no pointer hits, which leaves taps on it to the banner's own button.
    iconImage->SetRaycastTarget(false);
    engine::Text* message = layout::AddText(*banner, "TextMessage", 40, {700, 180}, {20, 0});
    message->SetAlignment(engine::TextAnchor::MiddleLeft);

    engine::SceneObject* close = layout::AddChild(*banner, "ButtonClose", {100, 100});
    layout::Rect(*close)->Set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {100, 100});
    close->AddComponent<engine::Image>()->SetColor(engine::Color(1, 1, 1, 0.8f));
    auto* closeButton = close->AddComponent<engine::Button>();
    banner->SetActive(false);

    auto* manager = root.AddComponent<NotificationManager>();
    manager->notification = layout::Rect(*banner);
    manager->image_icon = iconImage;
    manager->text_message = message;
    manager->button_bar = bar;
    manager->button_close = closeButton;
}

}  // namespace

void NotificationManager::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, BuildNotificationManager);
}

// The tween, the timer handle and the click callback are left out, as they belong to what the
// source is showing. Positions are copied with their flag, so the copy does not measure a banner
// that may be moving.
NotificationManager::NotificationManager(const NotificationManager& other)
    : Singleton<NotificationManager>(other),
      notification(other.notification),
      image_icon(other.image_icon),
      text_message(other.text_message),
      button_bar(other.button_bar),
      button_close(other.button_close),
      audioSource(other.audioSource),
      showPos(other.showPos),
      hidePos(other.hidePos),
      _positionsTaken(other._positionsTaken) {}

void NotificationManager::WhenStarted() {
    audioSource = GetComponent<engine::AudioSource>();
    TakePositions();
    if (engine::Button* close = button_close.Get())
        close->onClick += engine::Bind(this, &NotificationManager::Hide);
    if (engine::Button* bar = button_bar.Get())
        bar->onClick += engine::Bind(this, &NotificationManager::DoClick);
}

// Once, before the banner first moves: a show before the first frame must not make its
// half-way point the hidden position.
void NotificationManager::TakePositions() {
    if (_positionsTaken) return;
    engine::RectTransform* banner = notification.Get();
    if (!banner) return;
    // Set only once a banner is found, so a call without one leaves a later call free to try
    // again.
    _positionsTaken = true;
    hidePos = banner->AnchoredPosition();
    const engine::CanvasScaler* scaler = banner->GetComponentInParent<engine::CanvasScaler>(true);
    int screenHeight = engine::Screen::Height();
    float inset = 0;
    // Scales screen pixels to canvas units: with a reference height of 1920, a screen height of
    // 2400 and a safe-area y of 100, the inset is 0.8 x 100 = 80 and the shown y is -80. Without a
    // scaler the ratio is 1; a height of zero skips the division.
    if (screenHeight > 0) {
        float referenceHeight = scaler ? scaler->ReferenceResolution().y : static_cast<float>(screenHeight);
        inset = referenceHeight / static_cast<float>(screenHeight) * engine::Screen::SafeArea().y;
    }
    showPos = {hidePos.x, -inset};
}

void NotificationManager::Show(const std::string& message, Callback onClick,
                               std::shared_ptr<engine::Sprite> sprite) {
    TakePositions();
    if (engine::Text* label = text_message.Get()) label->SetText(message);
    if (engine::Image* icon = image_icon.Get()) {
        // Read before the move below empties the pointer.
        bool hasSprite = sprite != nullptr;
        icon->SetSprite(std::move(sprite));
        if (engine::SceneObject* o = icon->GetSceneObject()) o->SetActive(hasSprite);
    }
    engine::RectTransform* banner = notification.Get();
    if (banner) banner->GetSceneObject()->SetActive(true);
    // A slide-out still under way has to end here, or its completion would deactivate the banner
    // that is now being shown.
    TweenKill();
    if (banner)
        tween =
            engine::UiTweens::AnchoredMoveY(*banner, showPos.y, SLIDE_TIME)->SetEase(engine::Ease::OutQuad);
    AutoHideWithDelay();
    if (engine::AudioSource* sound = audioSource.Get()) sound->Play();
    // Replaces the previous message's callback even when the new one is empty; a click then just
    // hides the banner.
    onClickCallback = std::move(onClick);
}

void NotificationManager::AutoHideWithDelay() {
    // A new message gets the full waiting time, not what was left of the previous one's.
    StopRoutine(crAutoHide);
    crAutoHide = StartRoutine(AutoHide());
}

engine::Routine NotificationManager::AutoHide() {
    co_await engine::WaitForSeconds{AUTO_HIDE_TIME};
    crAutoHide = {};
    Hide();
}

void NotificationManager::Hide() {
    // The hidden position is the target of the slide, and a Hide may come before anything has
    // measured it.
    TakePositions();
    TweenKill();
    if (engine::RectTransform* banner = notification.Get())
        tween = engine::UiTweens::AnchoredMoveY(*banner, hidePos.y, SLIDE_TIME)
                    ->SetEase(engine::Ease::OutQuad)
                    ->OnComplete(engine::Bind(this, &NotificationManager::DoDisableBar));
    // Dropped as the slide starts, so a click on the departing banner does not run it again.
    onClickCallback = nullptr;
}

void NotificationManager::DoClick() {
    engine::Ref<NotificationManager> self(this);
    // A copy is called because the callback may itself call Show or Hide, and both overwrite the
    // member.
    Callback callback = onClickCallback;
    if (callback) callback();
    if (self) Hide();
}

void NotificationManager::DoHide() {
    Hide();
}

void NotificationManager::DoDisableBar() {
    if (engine::RectTransform* banner = notification.Get()) banner->GetSceneObject()->SetActive(false);
}

void NotificationManager::TweenKill() {
    if (!tween) return;
    // The member is emptied before the kill, so a call that leads back here finds nothing left to
    // kill.
    engine::TweenPtr running = std::move(tween);
    tween = nullptr;
    running->Kill(false);
}

void NotificationManager::WhenDestroyed() {
    // The slide-out's completion is bound to this object, so the tween must not outlive it.
    TweenKill();
    Singleton<NotificationManager>::WhenDestroyed();
}

}  // namespace core
