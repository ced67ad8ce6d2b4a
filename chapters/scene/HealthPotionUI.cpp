#include "chapters/scene/HealthPotionUI.h"

#include <algorithm>
#include <cmath>

#include "chapters/scene/TumbraAnalytics.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/analytics/TappedButtonInTumbraPayload.h"

namespace chapters {

namespace {
double Now() { return engine::Engine::Current().GameTime(); }
}  // namespace

HealthPotionUI* HealthPotionUI::Create(engine::Transform* parent) {
    using core::PanelLayout;
    engine::SceneObject* root = PanelLayout::Panel(parent, "HealthPotionUI", {0, 0, 0, 0.6f});
    auto* panel = root->AddComponent<HealthPotionUI>();
    panel->SetEnabled(false);
    engine::Transform* t = root->GetTransform();
    PanelLayout::Label(t, "Message", "", "drink a health potion?", 48, {0, -1200}, {900, 120});
    auto* radial = PanelLayout::AddImage(PanelLayout::Box(t, "TimerRadial", {0, -1400}, {200, 200}),
                                         {1, 1, 1, 1}, false);
    radial->SetType(engine::Image::Type::Filled);
    panel->_timerRadial = radial;
    panel->_timerText = PanelLayout::Label(t, "TimerText", "", "", 64, {0, -1400}, {200, 200});
    panel->_buttonUse = PanelLayout::AddButton(t, "Use", "", "use", {-230, -1650});
    panel->_buttonCancel = PanelLayout::AddButton(t, "Cancel", "", "no thanks", {230, -1650});
    return panel;
}

void HealthPotionUI::Setup() {
    core::TweenMoveUI::Setup();
    SetEnabled(false);
    Hide();
    if (engine::Button* b = _buttonUse.Get()) b->onClick += engine::Bind(this, &HealthPotionUI::DoUseButton);
    if (engine::Button* b = _buttonCancel.Get()) b->onClick += engine::Bind(this, &HealthPotionUI::DoCancelButton);
}

void HealthPotionUI::Cleanup() {
    core::TweenMoveUI::Cleanup();
    if (engine::Button* b = _buttonUse.Get()) b->onClick -= engine::Bind(this, &HealthPotionUI::DoUseButton);
    if (engine::Button* b = _buttonCancel.Get()) b->onClick -= engine::Bind(this, &HealthPotionUI::DoCancelButton);
    if (IsAlive()) SetEnabled(false);
}

void HealthPotionUI::ShowTween(Callback callback) {
    SetEnabled(false);
    _dismissed = false;
    core::TweenMoveUI::ShowTween(std::move(callback));
}

void HealthPotionUI::ShowTweenDone(Callback callback) {
    core::TweenMoveUI::ShowTweenDone(std::move(callback));
    if (_dismissed) return;
    _timeCountdownExpiration = Now() + _CountdownExpiration;
    SetEnabled(true);
}

void HealthPotionUI::EachFrame() {
    const double remaining = std::max(0.0, _timeCountdownExpiration - Now());
    if (engine::Text* text = _timerText.Get())
        text->SetText(std::to_string(static_cast<long long>(std::floor(remaining))));
    if (engine::Image* radial = _timerRadial.Get())
        radial->SetFillAmount(static_cast<float>(remaining / _CountdownExpiration));
    if (remaining == 0) Dismiss(false, true);
}

void HealthPotionUI::Dismiss(bool usePotion, bool isTimeout) {
    // Once per showing: a press or the time-out after the first dismissal does nothing.
    if (_dismissed) return;
    _dismissed = true;
    SetEnabled(false);
    if (OnDismiss) OnDismiss(usePotion);
    HideTween();
    using Button = host::TappedButtonInTumbraPayload::Values::Button;
    SendAnalytics(usePotion ? Button::UsePotion : isTimeout ? Button::TimeoutPotion : Button::DismissPotion);
}

void HealthPotionUI::SendAnalytics(const std::string& interaction) {
    SendTappedButtonInTumbra(host::TappedButtonInTumbraPayload::Values::Screen::PotionPopUp, interaction);
}

}  // namespace chapters
