#include "chapters/scene/HealthPotionUI.h"

#include <algorithm>
#include <cmath>

#include "chapters/scene/TumbraAnalytics.h"
#include "core/ui/panels/PanelLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/StandInSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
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
    // Placed over the canvas by CoverCanvas, never by a layout of the HUD it lies in.
    root->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    engine::Transform* t = root->GetTransform();
    // Laid out in canvas units (the reference canvas, 750 x 1334) around the screen's centre: the
    // panel covers the canvas whatever rect it is placed under (see CoverCanvas).
    PanelLayout::Label(t, "Message", "", "drink a health potion?", 44, {0, 200}, {700, 110});
    engine::SceneObject* ring = PanelLayout::Box(t, "TimerRadial", {0, 20}, {200, 200});
    auto* radial = PanelLayout::AddImage(ring, {0.95f, 0.35f, 0.3f, 1}, false);
    radial->SetSprite(engine::StandInRingSprite(0.8f));
    radial->SetType(engine::Image::Type::Filled);
    panel->_timerRadial = radial;
    // The ring runs around the potion's picture; the digit sits on a plate of its own at the
    // ring's lower right, where neither the picture nor the ring covers it.
    engine::SceneObject* face = PanelLayout::Box(ring->GetTransform(), "Face", {0, 0}, {160, 160});
    PanelLayout::AddImage(face, {0.1f, 0.1f, 0.16f, 1}, false)->SetSprite(engine::StandInRingSprite(0));
    engine::SceneObject* picture = PanelLayout::Box(face->GetTransform(), "Picture", {0, 0}, {120, 120});
    panel->_imagePotion = PanelLayout::AddImage(picture, engine::Color::White(), false);
    picture->SetActive(false);
    engine::SceneObject* plate = PanelLayout::Box(t, "TimerPlate", {80, -55}, {84, 84});
    PanelLayout::AddImage(plate, {0.1f, 0.1f, 0.16f, 1}, false)->SetSprite(engine::StandInRingSprite(0));
    // The countdown starts at 9; the digit shows it while the panel slides in.
    panel->_timerText = PanelLayout::Label(plate->GetTransform(), "TimerText", "", "9", 52, {0, 0}, {84, 84});
    panel->_buttonUse = PanelLayout::AddButton(t, "Use", "", "use", {-180, -200}, {320, 100});
    panel->_buttonCancel = PanelLayout::AddButton(t, "Cancel", "", "no thanks", {180, -200}, {320, 100});
    return panel;
}

void HealthPotionUI::SetPotionSprite(std::shared_ptr<engine::Sprite> sprite) {
    engine::Image* picture = _imagePotion.Get();
    if (!picture) return;
    picture->GetSceneObject()->SetActive(sprite != nullptr);
    if (sprite) picture->SetSprite(std::move(sprite));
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

void HealthPotionUI::CoverCanvas() {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    auto* parent = rect ? dynamic_cast<engine::RectTransform*>(rect->Parent()) : nullptr;
    engine::Canvas* canvas = parent ? parent->GetSceneObject()->GetComponentInParent<engine::Canvas>() : nullptr;
    auto* area = canvas ? dynamic_cast<engine::RectTransform*>(canvas->GetTransform()) : nullptr;
    if (!parent || !area) return;
    const engine::Vector3 parentScale = parent->LossyScale(), canvasScale = area->LossyScale();
    if (parentScale.x == 0 || parentScale.y == 0) return;
    // One unit of the panel is one canvas unit; its rect is the canvas's, seen from the parent.
    const float kx = canvasScale.x / parentScale.x, ky = canvasScale.y / parentScale.y;
    rect->SetLocalScale({kx, ky, 1});
    const engine::Rect canvasRect = area->Rect();
    const engine::Vector3 centre = parent->WorldToLocalMatrix().MultiplyPoint3x4(
        area->LocalToWorldMatrix().MultiplyPoint3x4({canvasRect.Center().x, canvasRect.Center().y, 0}));
    const engine::Vector2 reference = parent->Rect().Center();
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {centre.x - reference.x, centre.y - reference.y},
              canvasRect.Size());
    _initialPosition = rect->AnchoredPosition();
    // It slides up from just below the screen into place.
    _showPositionCached = {0, 0};
    _hidePositionCached = {0, -canvasRect.height * ky};
    SetPosition(_hidePositionCached);
}

void HealthPotionUI::ShowTween(Callback callback) {
    SetEnabled(false);
    _dismissed = false;
    CoverCanvas();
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
