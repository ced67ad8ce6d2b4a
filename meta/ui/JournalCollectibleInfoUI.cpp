/*
 * Supplies what the collectible details panels share: a dimmed root, two ways to close it and a
 * picture box. A derived Create goes through NewPanel, which makes the root, adds the component
 * and calls LayoutCloseControls before the derived layout adds its own labels. Setup attaches both
 * buttons to DoClose and Cleanup detaches them.
 */
#include "meta/ui/JournalCollectibleInfoUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace meta {

engine::SceneObject* JournalCollectibleInfoUI::NewPanelObject(engine::Transform* parent, const std::string& name) {
    // Black at 0.8 alpha, so the view behind stays faintly visible.
    return core::PanelLayout::Panel(parent, name, {0, 0, 0, 0.8f});
}

void JournalCollectibleInfoUI::LayoutCloseControls(engine::Vector2 picturePosition) {
    using core::PanelLayout;
    engine::SceneObject* root = GetSceneObject();
    _backgroundCloseButton = root->GetComponent<engine::Button>();
    // An object that already has a button keeps it, so the root does not end up with two.
    if (!_backgroundCloseButton) _backgroundCloseButton = root->AddComponent<engine::Button>();
    _closeButton = PanelLayout::AddButton(GetTransform(), "ButtonClose", "", "X", {280, 420}, {90, 90});
    _collectibleImage = PanelLayout::AddImage(PanelLayout::Box(GetTransform(), "CollectibleImage", picturePosition, {360, 360}),
                                              {1, 1, 1, 1}, false);
}

void JournalCollectibleInfoUI::Setup() {
    // Either button may be missing; the other still gets its handler. AddOnce makes a second Setup
    // harmless to the click count.
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _backgroundCloseButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalCollectibleInfoUI::DoClose));
    if (engine::Button* b = _closeButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &JournalCollectibleInfoUI::DoClose));
}

void JournalCollectibleInfoUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick -= engine::Bind(this, &JournalCollectibleInfoUI::DoClose);
    if (engine::Button* b = _closeButton.Get()) b->onClick -= engine::Bind(this, &JournalCollectibleInfoUI::DoClose);
}

// The panel does not hide itself: closing is left to the listener, and with none attached a click
// has no effect.
void JournalCollectibleInfoUI::DoClose() {
    if (OnClosed) OnClosed(this);
}

}  // namespace meta
