/*
 * Holds the button and label plumbing that the post-game screens share. A screen binds its buttons
 * through BindAction and BindAdvance in Setup and unbinds them in Cleanup; a click then reaches
 * DoActionButton or DoAdvanceButton, which forwards it to the callback the flow has set. The label
 * helpers tolerate missing widgets, so a screen can fill its fields without checking them first.
 */
#include "chapters/scene/postgame/TumbraOutroScreenUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/localization/LocString.h"

namespace chapters {

void TumbraOutroScreenUI::DoActionButton() {
    if (OnScreenActionButtonSelected) OnScreenActionButtonSelected();
}

void TumbraOutroScreenUI::DoAdvanceButton() {
    if (OnScreenAdvanceButtonSelected) OnScreenAdvanceButtonSelected();
}

// Unbinding builds a second delegate from the same object and handler, so it must be called with
// the same pair that was bound.
void TumbraOutroScreenUI::BindButton(const engine::Ref<engine::Button>& button,
                                     void (TumbraOutroScreenUI::*handler)(), bool bind) {
    engine::Button* b = button.Get();
    if (!b) return;
    if (bind)
        b->onClick += engine::Bind(this, handler);
    else
        b->onClick -= engine::Bind(this, handler);
}

void TumbraOutroScreenUI::BindAction(const engine::Ref<engine::Button>& button, bool bind) {
    BindButton(button, &TumbraOutroScreenUI::DoActionButton, bind);
}

void TumbraOutroScreenUI::BindAdvance(const engine::Ref<engine::Button>& button, bool bind) {
    BindButton(button, &TumbraOutroScreenUI::DoAdvanceButton, bind);
}

void TumbraOutroScreenUI::SetButtonActive(const engine::Ref<engine::Button>& button, bool active) {
    if (engine::Button* b = button.Get()) b->GetSceneObject()->SetActive(active);
}

void TumbraOutroScreenUI::SetLabel(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void TumbraOutroScreenUI::SetColoredLabel(const engine::Ref<engine::Text>& text, const std::string& value,
                                          const engine::Color& color) {
    if (engine::Text* t = text.Get()) {
        t->SetText(value);
        t->SetColor(color);
    }
}

// Looks for a child named "Text" and returns null when the button, that child or its text
// component is missing. The result can be stored as it is, since SetLabel skips an empty
// reference.
engine::Text* TumbraOutroScreenUI::CaptionOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    engine::Transform* caption = b ? b->GetTransform()->Find("Text") : nullptr;
    return caption ? caption->GetSceneObject()->GetComponent<engine::Text>() : nullptr;
}

void TumbraOutroScreenUI::SetNextLabel(const engine::Ref<engine::Text>& text, bool isFinalScreen,
                                       const std::shared_ptr<host::LocString>& back,
                                       const std::shared_ptr<host::LocString>& next) {
    SetLabel(text, Text(isFinalScreen ? back : next));
}

// A null string object gives empty text, which is what a label gets if its screen has not yet
// created its strings in Setup.
std::string TumbraOutroScreenUI::Text(const std::shared_ptr<host::LocString>& text) {
    return text ? text->ToString() : std::string();
}

engine::SceneObject* TumbraOutroScreenUI::NewScreenObject(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, name, {0, 0, 0, 0.85f});
    // Switched off before NewScreen adds the screen component to it.
    root->SetActive(false);
    return root;
}

}  // namespace chapters
