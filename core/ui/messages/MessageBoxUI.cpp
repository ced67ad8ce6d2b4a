/*
 * Builds and drives the one-button message box. An owner fills a `Parameters` record, applies it
 * with `SetParameters`, assigns the callbacks and starts the show tween; presses are passed on to
 * those callbacks. `Show` starts the optional dismissal wait and `Hide` cancels it. `Setup` stores
 * the layout's message font size in the current engine's registry, where new `Parameters` records
 * find their default, so it has to run before such a record is made.
 */
#include "core/ui/messages/MessageBoxUI.h"

#include <cmath>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/localization/LocTranslations.h"

namespace core {

namespace {

struct MessageBoxStatics {
    float defaultFontSize = 0;
};

// The record lives in the engine's registry and not in a global, so each engine has its own
// default size. Null without a current engine.
MessageBoxStatics* Statics() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<MessageBoxStatics>() : nullptr;
}

void SetObjectActive(engine::Component* c, bool active) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(active);
}

}  // namespace

// Both defaults are read when the record is made. One made before any box was set up carries font
// size 0, and one kept across a language change keeps the old button text.
MessageBoxUI::Parameters::Parameters()
    : fontSize(MessageBoxUI::DefaultFontSize()),
      buttonText(host::LocTranslations::GetTranslation("BUTTON_GOTIT", "got it!")) {}

MessageBoxUI::MessageBoxUI(const MessageBoxUI& other) = default;

float MessageBoxUI::DefaultFontSize() {
    MessageBoxStatics* s = Statics();
    return s ? s->defaultFontSize : 0;
}

MessageBoxUI* MessageBoxUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = PanelLayout::FullScreen(parent, "MessageBoxUI");
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // The box starts transparent and lets taps through, so an unshown box does not block the
    // screen beneath it.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    engine::Transform* t = root->GetTransform();

    engine::Image* curtain = PanelLayout::AddImage(PanelLayout::FullScreen(t, "Curtain"), {0, 0, 0, 0.6f});
    engine::SceneObject* close = PanelLayout::FullScreen(t, "Close");
    PanelLayout::AddImage(close, engine::Color::Clear());
    auto* closeButton = close->AddComponent<engine::Button>();

    engine::SceneObject* background = PanelLayout::Box(t, "Background", {0, 0}, {620, 460});
    engine::Image* backgroundImage = PanelLayout::AddImage(background, {0.12f, 0.14f, 0.2f, 0.96f});
    engine::Image* border = PanelLayout::AddImage(
        PanelLayout::FullScreen(background->GetTransform(), "Border"), {1, 1, 1, 0.3f}, false);
    engine::Text* message =
        PanelLayout::Label(background->GetTransform(), "Message", "", "", 40, {0, 60}, {560, 260});
    engine::Button* buttonContinue =
        PanelLayout::AddButton(background->GetTransform(), "ButtonContinue", "", "", {0, -150});

    // The component is added once its parts exist, and its references are filled right after.
    // `Setup` needs them to subscribe the buttons, so it must run later than this.
    auto* box = root->AddComponent<MessageBoxUI>();
    box->_imageCurtain = curtain;
    box->_imageBackground = backgroundImage;
    box->_imageBorder = border;
    box->_textMessage = message;
    box->_textButton = buttonContinue->GetComponentInChildren<engine::Text>(true);
    box->_buttonContinue = buttonContinue;
    box->_buttonClose = closeButton;
    return box;
}

void MessageBoxUI::Setup() {
    TweenFadeUI::Setup();
    if (engine::Text* message = _textMessage.Get()) {
        // Reads the label's size as it stands, 40 in the layout from `Create`. A second `Setup`
        // after `SetFontSize` would store the changed size as the default.
        if (MessageBoxStatics* s = Statics()) s->defaultFontSize = static_cast<float>(message->FontSize());
    } else {
        engine::Debug::LogError("MessageBoxUI: \"" + Name() + "\" has no message label; skipped");
    }
    if (engine::Button* b = _buttonContinue.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MessageBoxUI::DoClickedButtonContinue));
    else
        engine::Debug::LogError("MessageBoxUI: \"" + Name() + "\" has no continue button; skipped");
    if (engine::Button* b = _buttonClose.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MessageBoxUI::DoClickedButtonClose));
    else
        engine::Debug::LogError("MessageBoxUI: \"" + Name() + "\" has no close target; skipped");
}

void MessageBoxUI::Cleanup() {
    TweenFadeUI::Cleanup();
    // Clears the whole listener list, so a listener that other code added to the button goes too.
    if (engine::Button* b = _buttonContinue.Get()) b->onClick.Clear();
    if (engine::Button* b = _buttonClose.Get()) b->onClick.Clear();
}

// The fresh record turns the dismissal timer off. `OnTappedOutside` is overwritten and stays set
// after the box closes, so a later user of the box must assign its own; `OnContinue` is not
// touched.
void MessageBoxUI::ShowClosedByTapOutside(const std::string& message) {
    Parameters parameters;
    parameters.flagBackgroundVisible = true;
    parameters.flagContinueButtonVisible = false;
    parameters.message = message;
    SetParameters(parameters);
    engine::Ref<MessageBoxUI> self(this);
    // The callback holds a reference and not `this`, so a tap arriving after the box is gone finds
    // null and does nothing.
    OnTappedOutside = [self] {
        if (MessageBoxUI* box = self.Get()) box->HideTween();
    };
    ShowTween();
}

void MessageBoxUI::SetParameters(const Parameters& parameters) {
    SetFontSize(parameters.fontSize);
    SetMessageText(parameters.message);
    SetButtonText(parameters.buttonText);
    SetBackgroundVisible(parameters.flagBackgroundVisible);
    SetContinueButtonVisible(parameters.flagContinueButtonVisible);
    // Only stored here: `Show` reads it, so it must be set before the box is shown, and a wait
    // already running keeps its old length.
    _timeToDismiss = parameters.TimeToAutoDismiss;
}

void MessageBoxUI::SetFontSize(float size) {
    engine::Text* message = _textMessage.Get();
    if (!message) return;
    // Rounds to the nearest whole size, halves away from zero: 32.4 gives 32 and 32.5 gives 33.
    int rounded = static_cast<int>(std::lround(size));
    message->SetResizeTextMaxSize(rounded);
    message->SetFontSize(rounded);
}

void MessageBoxUI::SetMessageText(const std::string& text) {
    if (engine::Text* message = _textMessage.Get()) message->SetText(text);
}

void MessageBoxUI::SetButtonText(const std::string& text) {
    if (engine::Text* label = _textButton.Get()) label->SetText(text);
}

// Switches off the images only, not their objects: the message and the button are children of the
// background and would vanish with it.
void MessageBoxUI::SetBackgroundVisible(bool visible) {
    if (engine::Image* image = _imageBackground.Get()) image->SetEnabled(visible);
    if (engine::Image* image = _imageBorder.Get()) image->SetEnabled(visible);
}

// Here the whole objects are switched, so the button's label goes with it. The close target is a
// separate object and keeps taking taps.
void MessageBoxUI::SetContinueButtonVisible(bool visible) {
    SetObjectActive(_buttonContinue.Get(), visible);
    SetObjectActive(_imageCurtain.Get(), visible);
}

void MessageBoxUI::Show() {
    TweenFadeUI::Show();
    // A box shown again starts its wait afresh instead of keeping the older, earlier one.
    StopAllRoutines();
    // With the default of -1, or with 0, no wait starts and the box stays until it is hidden.
    if (_timeToDismiss > 0) StartRoutine(AutoDismiss(_timeToDismiss));
}

void MessageBoxUI::Hide() {
    if (!IsAlive()) return;
    TweenFadeUI::Hide();
    // Ends a pending wait, which would otherwise call `HideTween` on a hidden box or cut short its
    // next use.
    StopAllRoutines();
}

// Gets the time by value, so changing `_timeToDismiss` during the wait has no effect on it. It
// fades the box out, unlike the immediate `Hide`.
engine::Routine MessageBoxUI::AutoDismiss(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    HideTween();
}

// Without a callback the press is ignored and the box stays up.
void MessageBoxUI::DoClickedButtonContinue() {
    if (OnContinue) OnContinue();
}

void MessageBoxUI::DoClickedButtonClose() {
    if (OnTappedOutside) OnTappedOutside();
}

}  // namespace core
