#include "location/ui/GoBackUI.h"

#include "core/ui/panels/PanelLayout.h"

namespace location {

GoBackUI* GoBackUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "GoBackUI", engine::Color::Clear());
    auto* panel = root->AddComponent<GoBackUI>();
    panel->_button = core::PanelLayout::AddButton(root->GetTransform(), "ButtonBack", "", "<", {-440, 860}, {120, 120});
    return panel;
}

void GoBackUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _button.Get()) b->onClick += engine::Bind(this, &GoBackUI::DoClick);
}

void GoBackUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _button.Get()) b->onClick -= engine::Bind(this, &GoBackUI::DoClick);
}

void GoBackUI::DoClick() {
    if (OnClick) OnClick();
}

}  // namespace location
