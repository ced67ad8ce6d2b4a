/*
 * Builds and drives a panel with a status text, a progress slider and a continue button. Create
 * makes the panel and hands it the controls, Setup then wires the click and puts the button and
 * slider into their hidden starting state, and later calls change what is visible. Each control is
 * held by a reference that may be empty, so calls on a missing control do nothing and the getters
 * fall back to 0, an empty text or false.
 */
#include "core/ui/scenes/LoadingGameUI.h"

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace selector {

namespace {
// Switches the control's whole scene object, not just the component. A null component or one
// without an object is skipped, so callers pass `Get()` results unchecked.
void SetObjectActive(engine::Component* c, bool active) {
    if (c && c->GetSceneObject()) c->GetSceneObject()->SetActive(active);
}
bool ObjectActive(const engine::Component* c) {
    return c && c->GetSceneObject() && c->GetSceneObject()->ActiveSelf();
}
}  // namespace

LoadingGameUI::LoadingGameUI() = default;
LoadingGameUI::LoadingGameUI(const LoadingGameUI& other) = default;
LoadingGameUI::~LoadingGameUI() = default;

// The component is added before the controls because BuildControls needs the panel to hand them
// to.
LoadingGameUI* LoadingGameUI::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "LoadingGameUI", {0.1f, 0.1f, 0.16f, 1});
    auto* panel = root->AddComponent<LoadingGameUI>();
    BuildControls(panel, root->GetTransform());
    return panel;
}

void LoadingGameUI::BuildControls(LoadingGameUI* panel, engine::Transform* root) {
    engine::Text* text = core::PanelLayout::Label(root, "Message", "", "", 40, {0, -520}, {900, 80});
    engine::SceneObject* sliderObject = core::PanelLayout::Box(root, "SliderProgress", {0, -620}, {800, 40});
    core::PanelLayout::AddImage(sliderObject, {1, 1, 1, 0.25f}, false);
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    engine::Button* button = core::PanelLayout::AddButton(root, "ButtonContinue", "BUTTON_NEXT", "next", {0, -760});
    panel->SetControls(button, slider, text);
}

void LoadingGameUI::SetControls(engine::Button* buttonContinue, engine::Slider* sliderProgress,
                                engine::Text* textMessage) {
    _buttonContinue = buttonContinue;
    _sliderProgress = sliderProgress;
    _textMessage = textMessage;
}

// Acts only on the controls set by then, so SetControls has to come first for the button and
// slider to be wired and hidden.
void LoadingGameUI::Setup() {
    TweenFadeUI::Setup();
    SetupButtonContinue();
    SetupSliderProgress();
}

void LoadingGameUI::Cleanup() {
    TweenFadeUI::Cleanup();
    CleanupButtonContinue();
    CleanupSliderProgress();
}

void LoadingGameUI::SetupButtonContinue() {
    if (engine::Button* b = _buttonContinue.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &LoadingGameUI::DoClickedButtonContinue));
    HideButtonContinue();
}

// Clears the whole click delegate, so handlers added through GetButtonContinue go too.
void LoadingGameUI::CleanupButtonContinue() {
    if (engine::Button* b = _buttonContinue.Get()) b->onClick.Clear();
}

void LoadingGameUI::SetupSliderProgress() {
    HideSliderProgress();
    UpdateSliderProgress(0);
}

// After this, progress updates have no effect and Progress returns 0, until SetControls supplies a
// slider again.
void LoadingGameUI::CleanupSliderProgress() { _sliderProgress = nullptr; }

void LoadingGameUI::UpdateProgress(float progress) { UpdateSliderProgress(progress); }

// The value is passed on as given, with no clamping here; callers keep it within 0 to 1.
void LoadingGameUI::UpdateSliderProgress(float progress) {
    if (engine::Slider* s = _sliderProgress.Get()) s->SetValue(progress);
}

void LoadingGameUI::DoClickedButtonContinue() { Continue(); }

void LoadingGameUI::Continue() {
    // The delegate may be empty, in which case a click does nothing.
    if (OnContinue) OnContinue();
}

void LoadingGameUI::ShowButtonContinue() { SetObjectActive(_buttonContinue.Get(), true); }
void LoadingGameUI::HideButtonContinue() { SetObjectActive(_buttonContinue.Get(), false); }
void LoadingGameUI::ShowSliderProgress() { SetObjectActive(_sliderProgress.Get(), true); }
void LoadingGameUI::HideSliderProgress() { SetObjectActive(_sliderProgress.Get(), false); }

void LoadingGameUI::SetMessage(const std::string& message) {
    if (engine::Text* t = _textMessage.Get()) t->SetText(message);
}

// A result of 0 can mean either no progress or no slider.
float LoadingGameUI::Progress() const {
    const engine::Slider* s = _sliderProgress.Get();
    return s ? s->Value() : 0;
}

std::string LoadingGameUI::Message() const {
    const engine::Text* t = _textMessage.Get();
    return t ? t->GetText() : std::string();
}

bool LoadingGameUI::IsButtonContinueShown() const { return ObjectActive(_buttonContinue.Get()); }
bool LoadingGameUI::IsSliderProgressShown() const { return ObjectActive(_sliderProgress.Get()); }

}  // namespace selector
