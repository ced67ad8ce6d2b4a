/*
 * Shows offline download and sync messages in a single popup fed from a queue. ShowDownloadState
 * and ShowSyncState turn their arguments into a PopupData, append it and call ShowPopup, which
 * takes the front item only while nothing is visible. Hide calls ShowPopup again, which moves the
 * queue on. Texts, picture, colour and button visibility are set anew for each item, so nothing is
 * left over from the message before.
 */
#include "selector/offline/GameOfflineMessagePopup.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

namespace selector {

namespace {

std::string Translate(const char* key, const char* english) {
    return host::LocTranslations::GetTranslation(key, english);
}

// Accepts null, so a reference's Get() can be passed straight in. It switches the whole object, so
// hiding the tile background also hides the tile image below it.
void SetShown(engine::Component* c, bool shown) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(shown);
}

void Build(engine::SceneObject& root) {
    using core::PanelLayout;
    // The popup is copied from this root, so the root carries the canvas and the fade.
    if (!PanelLayout::RectOf(&root)) root.AddComponent<engine::RectTransform>();
    PanelLayout::MakeCanvas(root, 60);
    auto* group = root.AddComponent<engine::CanvasGroup>();
    // The popup starts transparent and without input, so it neither shows nor catches clicks
    // before its first message.
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::Transform* t = root.GetTransform();
    PanelLayout::AddImage(PanelLayout::FullScreen(t, "Curtain"), {0, 0, 0, 0.6f});
    engine::SceneObject* box = PanelLayout::Box(t, "Box", {0, 0}, {700, 900});
    PanelLayout::AddImage(box, engine::Color::White());
    engine::Transform* bt = box->GetTransform();
    engine::SceneObject* background = PanelLayout::Box(bt, "TileBackground", {0, 220}, {560, 300});
    engine::Image* tileBackground = PanelLayout::AddImage(background, engine::Color::White(), false);
    engine::SceneObject* picture = PanelLayout::Box(background->GetTransform(), "TileImage", {0, 0}, {520, 260});
    engine::Image* tileImage = PanelLayout::AddImage(picture, engine::Color::White(), false);
    engine::Text* title = PanelLayout::Label(bt, "TitleText", "", "", 52, {0, 0}, {640, 80});
    engine::Text* message = PanelLayout::Label(bt, "MessageText", "", "", 36, {0, -120}, {640, 160});
    engine::SceneObject* error = PanelLayout::Box(bt, "ErrorIcon", {-290, 390}, {80, 80});
    PanelLayout::AddImage(error, {1, 0.2f, 0.2f, 1}, false);
    engine::Button* close = PanelLayout::AddButton(bt, "CloseButton", "BUTTON_GOTIT", "got it!", {0, -330});
    // Sits at {0, 220}, the same place as the tile background. ShowPopup therefore shows one of
    // the two and hides the other.
    engine::Button* discard =
        PanelLayout::AddButton(bt, "DiscardDataButton", "CORE_OFFLINE_DISCARD", "discard", {0, 220});

    auto* popup = root.AddComponent<GameOfflineMessagePopup>();
    popup->titleText = title;
    popup->messageText = message;
    popup->tileBackground = tileBackground;
    popup->tileImage = tileImage;
    popup->closeButton = close;
    popup->errorIcon = error;
    popup->discardDataButton = discard;
}

}  // namespace

void GameOfflineMessagePopup::RegisterTemplate() {
    engine::Engine::Current().GetTemplates().Register(TemplateName, Build);
}

GameOfflineMessagePopup::GameOfflineMessagePopup(const GameOfflineMessagePopup& other) = default;
GameOfflineMessagePopup::~GameOfflineMessagePopup() = default;

void GameOfflineMessagePopup::Setup() {
    TweenFadeUI::Setup();
    // Only the close button gets a lasting handler here. The discard button is wired in ShowPopup,
    // because its action belongs to a single message.
    if (engine::Button* button = closeButton.Get())
        engine::AddOnce(button->onClick, engine::Bind(this, &GameOfflineMessagePopup::DoCloseButtonClicked));
}

void GameOfflineMessagePopup::Cleanup() {
    TweenFadeUI::Cleanup();
    if (engine::Button* button = closeButton.Get()) button->onClick.Clear();
    // This may still hold the discard action of the last message, which must not run after the
    // cleanup.
    if (engine::Button* button = discardDataButton.Get()) button->onClick.Clear();
}

void GameOfflineMessagePopup::DoCloseButtonClicked() { HideTween(); }

// The base hide has to come first: ShowPopup returns at once while the popup is visible, so in the
// other order the next message would not appear.
void GameOfflineMessagePopup::Hide() {
    TweenFadeUI::Hide();
    ShowPopup();
}

// Waits its turn behind a visible message instead of replacing it. With the English texts, the
// name "Chess" and success false give "Chess failed to download. please try again!" together with
// the error icon.
void GameOfflineMessagePopup::ShowDownloadState(const std::string& gameName, const engine::Color& backgroundColor,
                                                std::shared_ptr<engine::Sprite> gameImage, bool success) {
    PopupData data;
    data.BackgroundColor = backgroundColor;
    data.GameImage = std::move(gameImage);
    data.TitleText = success ? Translate("CORE_OFFLINE_SUCCESS", "success!") : Translate("CORE_OFFLINE_ERROR", "error!");
    data.MessageText = gameName + " " +
                       (success ? Translate("CORE_OFFLINE_DOWNLOAD_COMPLETED", "download completed!")
                                : Translate("CORE_OFFLINE_DOWNLOAD_FAILED", "failed to download. please try again!"));
    data.ShowErrorIcon = !success;
    data.AllowCloseButton = true;
    _queue.items.push_back(std::move(data));
    ShowPopup();
}

void GameOfflineMessagePopup::ShowSyncState(const engine::Color& backgroundColor,
                                            std::shared_ptr<engine::Sprite> gameImage, SyncState syncState,
                                            engine::Delegate<void()> onDiscardData) {
    PopupData data;
    data.BackgroundColor = backgroundColor;
    data.GameImage = std::move(gameImage);
    switch (syncState) {
        // The flags keep their false defaults, so this message has no close button and the player
        // cannot dismiss it. It goes when a result arrives and calls Hide.
        case SyncState::InProgress:
            data.TitleText = Translate("CORE_OFFLINE_SYNCING_TITLE", "syncing...");
            data.MessageText = Translate("CORE_OFFLINE_SYNCING_MESSAGE", "please wait while we sync your progress");
            break;
        case SyncState::Completed:
            data.TitleText = Translate("CORE_OFFLINE_SUCCESS", "success!");
            data.MessageText = Translate("CORE_OFFLINE_SYNCING_SUCCESS", "your game progress has been synced");
            data.AllowCloseButton = true;
            break;
        case SyncState::Failed:
            data.TitleText = Translate("CORE_OFFLINE_ERROR", "error!");
            data.MessageText = Translate("CORE_OFFLINE_SYNCING_ERROR", "please retry syncing your progress");
            data.ShowErrorIcon = true;
            data.AllowCloseButton = true;
            break;
        case SyncState::DiscardData:
            data.TitleText = Translate("CORE_OFFLINE_ERROR", "error!");
            data.MessageText = Translate("CORE_OFFLINE_SYNCING_DISCARD",
                                         "we're having issues trying to synchronize your offline progress. "
                                         "would you like to discard it?");
            data.ShowErrorIcon = true;
            data.AllowCloseButton = true;
            data.ShowDiscardDataButton = true;
            // Only this state keeps the callback; for the others it is dropped.
            data.OnDiscardData = std::move(onDiscardData);
            break;
        // An unknown value queues nothing, so no blank popup appears.
        default:
            engine::Debug::LogError("GameOfflineMessagePopup: syncState " +
                                    std::to_string(static_cast<int>(syncState)) + " is out of range");
            return;
    }
    _queue.items.push_back(std::move(data));
    ShowPopup();
    // A result must not wait for the player to close the progress message, which has no button for
    // it. With that message up and nothing else queued, the ShowPopup above does nothing, Hide
    // takes the message down, and the ShowPopup inside Hide brings up the result.
    if (syncState != SyncState::InProgress) Hide();
}

void GameOfflineMessagePopup::ShowPopup() {
    if (IsVisible() || _queue.items.empty()) return;
    // Moved out first, because pop_front destroys the item and the rest of the method still needs
    // its data.
    PopupData data = std::move(_queue.items.front());
    _queue.items.pop_front();
    if (engine::Text* t = titleText.Get()) t->SetText(data.TitleText);
    if (engine::Text* t = messageText.Get()) t->SetText(data.MessageText);
    if (engine::Image* i = tileBackground.Get()) i->SetColor(data.BackgroundColor);
    if (engine::Image* i = tileImage.Get()) i->SetSprite(data.GameImage);
    if (engine::SceneObject* icon = errorIcon.Get()) icon->SetActive(data.ShowErrorIcon);
    SetShown(closeButton.Get(), data.AllowCloseButton);
    SetShown(tileBackground.Get(), !data.ShowDiscardDataButton);
    SetShown(discardDataButton.Get(), data.ShowDiscardDataButton);
    if (data.ShowDiscardDataButton) {
        if (engine::Button* button = discardDataButton.Get()) {
            // Drops the handler of an earlier discard message; otherwise one click would discard
            // the data of that game too.
            button->onClick.Clear();
            engine::Ref<GameOfflineMessagePopup> self(this);
            // Copies of the click handler share one callback through this pointer. The callback is
            // empty when the caller of ShowSyncState gave none, so it is tested before it is
            // called.
            auto onDiscard = std::make_shared<engine::Delegate<void()>>(std::move(data.OnDiscardData));
            button->onClick += [self, onDiscard] {
                GameOfflineMessagePopup* popup = self.Get();
                if (!popup) return;
                // The discard action goes to HideTween as its callback instead of being called in
                // the click handler itself.
                popup->HideTween([onDiscard] {
                    if (*onDiscard) (*onDiscard)();
                });
            };
        }
    }
    ShowTween();
}

}  // namespace selector
