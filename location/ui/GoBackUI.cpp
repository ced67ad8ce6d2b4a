/*
 * Builds a transparent panel with a back button and passes the button's click on to `OnClick`.
 * `Create` attaches no click handler; `Setup` does that, and `Cleanup` takes it off again.
 */
#include "location/ui/GoBackUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/ui/Image.h"
#include "tutorials/GameplayTutorialElement.h"

namespace location {

GoBackUI* GoBackUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "GoBackUI", engine::Color::Clear());
    // Only its controls take touches; the rest of the screen stays the scene's.
    root->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* panel = root->AddComponent<GoBackUI>();
    panel->_button = core::PanelLayout::AddButton(root->GetTransform(), "ButtonBack", "", "<", {-300, 590}, {100, 100});
    // Placed on the button's own object, so the tutorial element belongs to the button and not to
    // the full panel.
    panel->_tutorial = panel->_button->GetSceneObject()->AddComponent<tutorials::GameplayTutorialElement>();
    return panel;
}

void GoBackUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _button.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GoBackUI::DoClick));
}

void GoBackUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _button.Get()) b->onClick.Clear();
}

void GoBackUI::DoClick() {
    // With no subscriber the click is simply dropped.
    if (OnClick) OnClick();
}

}  // namespace location
