/*
 * Shows a note that closes itself after a wait or on a tap. `Init` fills in the contents and the
 * duration, `Show` starts the `WaitAndHide` routine, and both the wait and `DoTap` end in
 * `HideTween`, whose completion raises `OnCompleted`. At most one wait should be running, so
 * showing, hiding and tapping each stop the routines first or on the way.
 */
#include "location/ui/SpendableCollectedUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace location {

SpendableCollectedUI* SpendableCollectedUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "SpendableCollectedUI", {0, 0, 0, 0.5f});
    auto* panel = root->AddComponent<SpendableCollectedUI>();
    engine::Transform* t = root->GetTransform();
    // The button sits on the root, so the panel itself is the tap target and not a separate
    // control.
    panel->_tapTarget = root->AddComponent<engine::Button>();
    panel->_image = core::PanelLayout::AddImage(core::PanelLayout::Box(t, "Image", {0, 120}, {200, 200}),
                                                engine::Color::White(), false);
    panel->_message1 = core::PanelLayout::Label(t, "Message1", "", "", 40, {0, -60}, {700, 80});
    panel->_message2 = core::PanelLayout::Label(t, "Message2", "", "", 32, {0, -140}, {700, 80});
    return panel;
}

void SpendableCollectedUI::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _tapTarget.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &SpendableCollectedUI::DoTap));
}

void SpendableCollectedUI::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _tapTarget.Get()) b->onClick -= engine::Bind(this, &SpendableCollectedUI::DoTap);
    if (IsAlive()) StopAllRoutines();
}

void SpendableCollectedUI::Init(const Parameters& parameters) {
    if (engine::Image* image = _image.Get()) image->SetSprite(parameters.SpendableImage);
    // An empty message leaves the label as it was, so a text from an earlier `Init` stays.
    if (engine::Text* t = _message1.Get(); t && !parameters.Message1.empty()) t->SetText(parameters.Message1);
    if (engine::Text* t = _message2.Get(); t && !parameters.Message2.empty()) t->SetText(parameters.Message2);
    // Read when `Show` starts the wait; a change after that applies to the next showing only.
    _showDuration = parameters.ShowDuration;
}

void SpendableCollectedUI::Show() {
    core::TweenFadeUI::Show();
    _shownAt = engine::Engine::Current().GameTime();
    // Without this an earlier wait would close the renewed note too soon: shown at 0 s and again
    // at 2 s for 3 s, it would go at 3 s instead of 5 s.
    StopAllRoutines();
    StartRoutine(WaitAndHide(_showDuration));
}

void SpendableCollectedUI::Hide() {
    if (!IsAlive()) return;
    core::TweenFadeUI::Hide();
    StopAllRoutines();
}

engine::Routine SpendableCollectedUI::WaitAndHide(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    HideTween();
}

void SpendableCollectedUI::DoTap() {
    // Only a shown panel with its wait still running counts, and not in its first second.
    if (!IsVisible() || IsTweening()) return;
    // Shown at 10.0 s, a tap at 10.6 s is ignored and one at 11.0 s counts.
    if (engine::Engine::Current().GameTime() - _shownAt < TapGuardSeconds) return;
    // The wait is dropped so that it can't start a second fade-out after this one.
    StopAllRoutines();
    HideTween();
}

void SpendableCollectedUI::HideTweenDone(Callback callback) {
    // The base completes the hide before `OnCompleted` tells the listeners about it.
    core::TweenFadeUI::HideTweenDone(std::move(callback));
    if (OnCompleted) OnCompleted();
}

}  // namespace location
