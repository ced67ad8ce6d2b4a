/*
 * Runs a single tab that switches between a focused and a plain look. Focus and Unfocus act only
 * when `_hasFocus` really changes, and both draw through ApplyTabLook; ShowTab and HideTab lead to
 * the same two methods.
 */
#include "meta/ui/MyStatsTabUI_RF.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace meta {

MyStatsTabUI_RF* MyStatsTabUI_RF::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::Button* button = PanelLayout::AddButton(parent, "MyStatsTabUI_RF", "", "", {0, 0}, {320, 90});
    engine::SceneObject* root = button->GetSceneObject();
    auto* tab = root->AddComponent<MyStatsTabUI_RF>();
    tab->_tabButton = button;
    tab->_tabText = button->GetComponentInChildren<engine::Text>(true);
    tab->_underline = PanelLayout::AddImage(PanelLayout::Box(root->GetTransform(), "Underline", {0, -44}, {300, 6}),
                                            engine::Color::White(), false);
    return tab;
}

void MyStatsTabUI_RF::Setup() {
    core::TweenFadeUI::Setup();
    // Set first so that Unfocus does not return early and really applies the plain look.
    _hasFocus = true;
    Unfocus();
}

void MyStatsTabUI_RF::Cleanup() {
    core::TweenFadeUI::Cleanup();
    // Reset together with the click list, so that RegisterTabButton can connect a callback again.
    _registered = false;
    if (engine::Button* b = _tabButton.Get()) b->onClick = {};
}

// Until Cleanup, later calls are ignored even when they bring a different callback.
void MyStatsTabUI_RF::RegisterTabButton(std::function<void()> callback) {
    if (_registered) return;
    _registered = true;
    if (engine::Button* b = _tabButton.Get())
        b->onClick += [callback = std::move(callback)] {
            if (callback) callback();
        };
}

void MyStatsTabUI_RF::Focus() {
    if (_hasFocus) return;
    _hasFocus = true;
    ApplyTabLook(_tabText.Get(), _underline.Get(), true);
}

void MyStatsTabUI_RF::Unfocus() {
    if (!_hasFocus) return;
    _hasFocus = false;
    ApplyTabLook(_tabText.Get(), _underline.Get(), false);
}

void MyStatsTabUI_RF::ShowTab(std::function<void()>) { Focus(); }

void MyStatsTabUI_RF::HideTab() { Unfocus(); }

void MyStatsTabUI_RF::ApplyTabLook(engine::Text* text, engine::Image* underline, bool focused) {
    if (text) {
        if (focused) {
            text->SetOutlineWidth(0.1f);
            text->SetOutlineColor(engine::Color::White());
        } else {
            text->SetOutlineWidth(0);
            // Only the alpha goes to zero; the outline keeps its red, green and blue.
            engine::Color faded = text->OutlineColor();
            faded.a = 0;
            text->SetOutlineColor(faded);
        }
    }
    // The underline is switched on and off, not recoloured.
    if (underline) underline->SetEnabled(focused);
}

}  // namespace meta
