/*
 * Builds and drives the two-button message box. `SetParameters` fills in the texts and the look,
 * the owner assigns `OnYes` and `OnNo`, and the two buttons pass their presses on to them. The box
 * does not close itself on a press; that is left to the callbacks. As with the one-button box,
 * `Setup` stores the layout's font size per engine, and records made afterwards take it as their
 * default.
 */
#include "core/ui/messages/MessageBoxYesNoUI.h"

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

namespace core {

namespace {

struct MessageBoxYesNoStatics {
    float defaultFontSize = 0;
};

// A type of its own keeps this box's default size apart from the one-button box's in the same
// registry. Null without a current engine.
MessageBoxYesNoStatics* Statics() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? &e->GetRegistry().Get<MessageBoxYesNoStatics>() : nullptr;
}

}  // namespace

// Takes the size known at this moment, which is 0 until a box has been set up in the current
// engine.
MessageBoxYesNoUI::Parameters::Parameters() : fontSize(MessageBoxYesNoUI::DefaultFontSize()) {}

MessageBoxYesNoUI::MessageBoxYesNoUI(const MessageBoxYesNoUI& other) = default;

float MessageBoxYesNoUI::DefaultFontSize() {
    MessageBoxYesNoStatics* s = Statics();
    return s ? s->defaultFontSize : 0;
}

MessageBoxYesNoUI* MessageBoxYesNoUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = PanelLayout::FullScreen(parent, "MessageBoxYesNoUI");
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Transparent and open to taps until shown; otherwise the full-screen image below would block
    // the screen from the start.
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
    // The whole screen takes the taps while the box is up: only its two buttons answer.
    PanelLayout::AddImage(root, {0, 0, 0, 0.6f});
    engine::Transform* t = root->GetTransform();

    engine::SceneObject* background = PanelLayout::Box(t, "Background", {0, 0}, {620, 460});
    engine::Image* backgroundImage = PanelLayout::AddImage(background, {0.12f, 0.14f, 0.2f, 0.96f});
    engine::Image* border = PanelLayout::AddImage(
        PanelLayout::FullScreen(background->GetTransform(), "Border"), {1, 1, 1, 0.3f}, false);
    engine::Transform* bt = background->GetTransform();
    engine::Text* message = PanelLayout::Label(bt, "Message", "", "", 40, {0, 60}, {560, 260});
    // The buttons are 260 wide and centred 150 to either side, so each spans 20 to 280 from the
    // middle: a gap of 40 between them and a margin of 30 inside the 620-wide box.
    engine::Button* yes = PanelLayout::AddButton(bt, "ButtonYes", "", "", {-150, -150}, {260, 110});
    engine::Button* no = PanelLayout::AddButton(bt, "ButtonNo", "", "", {150, -150}, {260, 110});

    auto* box = root->AddComponent<MessageBoxYesNoUI>();
    box->_imageBackground = backgroundImage;
    box->_imageBorder = border;
    box->_textMessage = message;
    box->_buttonYes = yes;
    box->_textYes = yes->GetComponentInChildren<engine::Text>(true);
    box->_buttonNo = no;
    box->_textNo = no->GetComponentInChildren<engine::Text>(true);
    return box;
}

void MessageBoxYesNoUI::Setup() {
    TweenFadeUI::Setup();
    if (engine::Text* message = _textMessage.Get()) {
        // Must be read before `SetFontSize` changes the label; with the layout from `Create` the
        // stored default is 40. Without a label the old default stays and the buttons are still
        // wired.
        if (MessageBoxYesNoStatics* s = Statics())
            s->defaultFontSize = static_cast<float>(message->FontSize());
    } else {
        engine::Debug::LogError("MessageBoxYesNoUI: \"" + Name() + "\" has no message label; skipped");
    }
    if (engine::Button* b = _buttonYes.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MessageBoxYesNoUI::DoClickedButtonYes));
    else
        engine::Debug::LogError("MessageBoxYesNoUI: \"" + Name() + "\" has no yes button; skipped");
    if (engine::Button* b = _buttonNo.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &MessageBoxYesNoUI::DoClickedButtonNo));
    else
        engine::Debug::LogError("MessageBoxYesNoUI: \"" + Name() + "\" has no no button; skipped");
}

void MessageBoxYesNoUI::Cleanup() {
    TweenFadeUI::Cleanup();
    // Removes every listener of the button, not just this box's own. `OnYes` and `OnNo` keep their
    // values.
    if (engine::Button* b = _buttonYes.Get()) b->onClick.Clear();
    if (engine::Button* b = _buttonNo.Get()) b->onClick.Clear();
}

// Overwrites all the settings of the previous use but neither shows the box nor touches its
// callbacks, so the caller does both.
void MessageBoxYesNoUI::SetParameters(const Parameters& parameters) {
    SetFontSize(parameters.fontSize);
    SetMessageText(parameters.message);
    SetBackgroundVisible(parameters.flagBackgroundVisible);
    SetYesText(parameters.yesText);
    SetNoText(parameters.noText);
}

void MessageBoxYesNoUI::SetFontSize(float size) {
    // Rounds to the nearest whole size, 39.5 to 40. Unlike the one-button box it leaves the
    // label's largest auto-size as it is.
    if (engine::Text* message = _textMessage.Get()) message->SetFontSize(static_cast<int>(std::lround(size)));
}

void MessageBoxYesNoUI::SetMessageText(const std::string& text) {
    if (engine::Text* message = _textMessage.Get()) message->SetText(text);
}

// Disables the two images but leaves their objects active, since the message and both buttons hang
// below the background.
void MessageBoxYesNoUI::SetBackgroundVisible(bool visible) {
    if (engine::Image* image = _imageBackground.Get()) image->SetEnabled(visible);
    if (engine::Image* image = _imageBorder.Get()) image->SetEnabled(visible);
}

void MessageBoxYesNoUI::SetYesText(const std::string& text) {
    if (engine::Text* label = _textYes.Get()) label->SetText(text);
}

void MessageBoxYesNoUI::SetNoText(const std::string& text) {
    if (engine::Text* label = _textNo.Get()) label->SetText(text);
}

// An unset callback makes the press do nothing, and the box stays up until its owner hides it.
void MessageBoxYesNoUI::DoClickedButtonYes() {
    if (OnYes) OnYes();
}

void MessageBoxYesNoUI::DoClickedButtonNo() {
    if (OnNo) OnNo();
}

}  // namespace core
