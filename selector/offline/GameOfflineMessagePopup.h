#pragma once
#include <deque>
#include <memory>
#include <string>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Sprite;
class Text;
}  // namespace engine

namespace selector {

// Tells the player how offline downloads and syncs ended, one message at a time: messages wait in
// arrival order and closing one shows the next.
class GameOfflineMessagePopup : public core::TweenFadeUI {
public:
    static constexpr const char* TemplateName = "GameOfflineMessagePopup";
    static void RegisterTemplate();

    struct PopupData {
        engine::Color BackgroundColor = engine::Color::White();
        std::shared_ptr<engine::Sprite> GameImage;
        std::string TitleText;
        std::string MessageText;
        bool ShowErrorIcon = false;
        bool AllowCloseButton = false;
        bool ShowDiscardDataButton = false;
        engine::Delegate<void()> OnDiscardData;
    };

    enum class SyncState { InProgress = 0, Completed = 1, Failed = 2, DiscardData = 3 };

    GameOfflineMessagePopup() = default;
    GameOfflineMessagePopup(const GameOfflineMessagePopup& other);
    ~GameOfflineMessagePopup() override;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Image> tileBackground;
    engine::Ref<engine::Image> tileImage;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::SceneObject> errorIcon;
    engine::Ref<engine::Button> discardDataButton;

    void Setup() override;
    void Cleanup() override;
    // The immediate hide, then the next queued message.
    void Hide() override;

    void ShowDownloadState(const std::string& gameName, const engine::Color& backgroundColor,
                           std::shared_ptr<engine::Sprite> gameImage, bool success);
    // A result (any state but InProgress) replaces the visible message at once.
    void ShowSyncState(const engine::Color& backgroundColor, std::shared_ptr<engine::Sprite> gameImage,
                       SyncState syncState, engine::Delegate<void()> onDiscardData = {});
    void ShowPopup();

    size_t QueuedCount() const { return _queue.items.size(); }

protected:
    void DoCloseButtonClicked();

private:
    // The queue belongs to this instance: a copy starts empty.
    struct Queue {
        std::deque<PopupData> items;
        Queue() = default;
        Queue(const Queue&) {}
        Queue& operator=(const Queue&) { return *this; }
    };
    Queue _queue;
};

}  // namespace selector
