#include "meta/ui/JournalCollectibleInfoUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace meta {

void JournalCollectibleInfoUI::LayoutCloseControls() {
    engine::SceneObject* root = GetSceneObject();
    _backgroundCloseButton = root->GetComponent<engine::Button>();
    if (!_backgroundCloseButton) _backgroundCloseButton = root->AddComponent<engine::Button>();
    _closeButton = core::PanelLayout::AddButton(GetTransform(), "ButtonClose", "", "X", {280, 420}, {90, 90});
}

void JournalCollectibleInfoUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick += engine::Bind(this, &JournalCollectibleInfoUI::DoClose);
    if (engine::Button* b = _closeButton.Get()) b->onClick += engine::Bind(this, &JournalCollectibleInfoUI::DoClose);
}

void JournalCollectibleInfoUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _backgroundCloseButton.Get()) b->onClick -= engine::Bind(this, &JournalCollectibleInfoUI::DoClose);
    if (engine::Button* b = _closeButton.Get()) b->onClick -= engine::Bind(this, &JournalCollectibleInfoUI::DoClose);
}

void JournalCollectibleInfoUI::DoClose() {
    if (OnClosed) OnClosed(this);
}

}  // namespace meta
