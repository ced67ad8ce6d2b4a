/*
 * Builds a transparent panel with a home button and an offline marker below it. Clicks reach
 * `OnClick` once `Setup` has attached the handler, and `Cleanup` detaches it. The marker is
 * independent of that pair and follows `Init` alone.
 */
#include "location/ui/GoToHomepageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/ui/Image.h"

namespace location {

GoToHomepageUI* GoToHomepageUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "GoToHomepageUI", engine::Color::Clear());
    // Only its controls take touches; the rest of the screen stays the scene's.
    root->GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto* panel = root->AddComponent<GoToHomepageUI>();
    panel->_button = core::PanelLayout::AddButton(root->GetTransform(), "ButtonHome", "", "Home", {280, 590}, {140, 100});
    engine::SceneObject* offline = core::PanelLayout::Box(root->GetTransform(), "OfflineIndicator", {280, 510}, {140, 40});
    core::PanelLayout::AddImage(offline, {1, 0.6f, 0, 1}, false);
    // Hidden until `Init(true)`, so a panel that never gets an `Init` call shows no marker.
    offline->SetActive(false);
    panel->_offlineIndicator = offline;
    return panel;
}

void GoToHomepageUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _button.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &GoToHomepageUI::DoClick));
}

void GoToHomepageUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    // Empties the whole listener list, so handlers that other code put on this button through
    // `HomeButton` go too.
    if (engine::Button* b = _button.Get()) b->onClick.Clear();
}

void GoToHomepageUI::Init(bool showOfflineIndicator) {
    if (engine::SceneObject* o = _offlineIndicator.Get()) o->SetActive(showOfflineIndicator);
}

void GoToHomepageUI::DoClick() {
    if (OnClick) OnClick();
}

}  // namespace location
