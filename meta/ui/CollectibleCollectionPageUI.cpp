/*
 * Builds a page hidden, gives it one button and routes that button and the device back button to a
 * single handler. Setup ties the click to the handler and Cleanup unties it, so the button has to
 * exist before Setup runs to be heard.
 */
#include "meta/ui/CollectibleCollectionPageUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace meta {

engine::SceneObject* CollectibleCollectionPageUI::NewPageObject(engine::Transform* parent, const char* name) {
    engine::SceneObject* page = core::PanelLayout::Panel(parent, name, engine::Color::Clear());
    // Hidden before CreatePage adds the component, so the page starts out inactive.
    page->SetActive(false);
    return page;
}

void CollectibleCollectionPageUI::AddNextButton(const char* key, const char* english) {
    _nextButton = core::PanelLayout::AddButton(GetTransform(), "ButtonNext", key, english, {0, -560});
}

void CollectibleCollectionPageUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _nextButton.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &CollectibleCollectionPageUI::DoNextButtonClicked));
}

void CollectibleCollectionPageUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _nextButton.Get())
        b->onClick -= engine::Bind(this, &CollectibleCollectionPageUI::DoNextButtonClicked);
}

void CollectibleCollectionPageUI::DoClickHardwareBackButton() { DoNextButtonClicked(); }

void CollectibleCollectionPageUI::DoNextButtonClicked() {
    if (OnNextButtonClicked) OnNextButtonClicked();
}

}  // namespace meta
