#include "location/ui/SpendablesTutorialPanel.h"

#include <cmath>
#include <string>

#include "core/ui/panels/PanelLayout.h"
#include "engine/core/DelegateAddOnce.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/StandInSprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

namespace location {

namespace {
// The demonstrated row: icons half a swipe apart, enough to cover the screen wherever one cycle
// has moved the row.
constexpr int kRowIcons = 8;
constexpr float kRowIconSpacing = 205;

float Frac(double v) { return static_cast<float>(v - std::floor(v)); }

void SetHeight(engine::RectTransform* rect, float height) {
    if (rect) rect->SetSizeDelta({rect->SizeDelta().x, height});
}

void SetX(engine::RectTransform* rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
}

// Shows `picture` on `image`, opaque: an image without a picture keeps its plain pale look.
void ShowPicture(engine::Image* image, const std::shared_ptr<engine::Sprite>& picture) {
    if (!image || image->GetSprite() == picture) return;
    image->SetSprite(picture);
    image->SetColor(engine::Color::White());
}

// The picture that is shown `s` cycles in, each shown once per `interval` cycles; none without
// pictures or with a zero interval.
void CyclePicture(engine::Image* image, const std::vector<std::shared_ptr<engine::Sprite>>& pictures, double s,
                  float interval) {
    if (!image || pictures.empty() || interval == 0) return;
    size_t index = static_cast<size_t>(std::floor(Frac(s / interval) * static_cast<float>(pictures.size())));
    if (index >= pictures.size()) index = pictures.size() - 1;
    ShowPicture(image, pictures[index]);
}

engine::RectTransform* Part(engine::Transform* parent, const char* name, engine::Vector2 position, engine::Vector2 size,
                            engine::Color color) {
    engine::SceneObject* o = core::PanelLayout::Box(parent, name, position, size);
    core::PanelLayout::AddImage(o, color, false);
    return core::PanelLayout::RectOf(o);
}

// A hand standing on its wrist: its height sets how far down its fingertip reaches.
engine::RectTransform* Hand(engine::Transform* parent, const char* name, engine::Vector2 bottom,
                            const std::shared_ptr<engine::Sprite>& picture) {
    engine::RectTransform* hand = Part(parent, name, bottom, {120, 440}, {1, 0.9f, 0.8f, 1});
    hand->SetPivot({0.5f, 0});
    hand->SetAnchoredPosition(bottom);
    hand->GetSceneObject()->GetComponent<engine::Image>()->SetSprite(picture);
    return hand;
}
}  // namespace

SpendablesTutorialPanel* SpendablesTutorialPanel::Create(engine::Transform* parent) {
    engine::SceneObject* root = core::PanelLayout::Panel(parent, "SpendablesTutorialPanel", {0, 0, 0, 0.6f});
    auto* panel = root->AddComponent<SpendablesTutorialPanel>();
    engine::Transform* t = root->GetTransform();
    const std::shared_ptr<engine::Sprite> hand = engine::StandInHandSprite();
    // Until the pictures come the icons are pale plates.
    const engine::Color plain{1, 1, 1, 0.4f};
    // The swipe is told in x from a point right of the middle: the hand's sweep (-100 to -510)
    // then stays on the screen.
    const engine::Vector2 swipeAnchor{0.8f, 0.5f};
    // The row runs in a strip across the screen that clips the icons beyond its edges.
    engine::SceneObject* view = core::PanelLayout::Box(t, "SelectorView", {0, 300}, {0, 160});
    if (engine::RectTransform* strip = core::PanelLayout::RectOf(view)) {
        strip->SetAnchorMin({0, 0.5f});
        strip->SetAnchorMax({1, 0.5f});
    }
    view->AddComponent<engine::RectMask2D>();
    engine::SceneObject* row = core::PanelLayout::Box(view->GetTransform(), "SelectorIcons", {70, 0}, {900, 160});
    panel->_trans_SelectorIconsRoot = core::PanelLayout::RectOf(row);
    for (int i = 0; i < kRowIcons; ++i)
        Part(row->GetTransform(), ("Icon" + std::to_string(i)).c_str(),
             {kRowIconSpacing * (i - (kRowIcons - 1) * 0.5f), 0}, {140, 140}, plain);
    // Each hand's fingertip hovers above its icon when lifted and touches the icon's middle when
    // down.
    panel->_trans_SwipeToChoose_Hand = Hand(t, "SwipeHand", {-100, -25}, hand);
    for (engine::RectTransform* swipe : {panel->_trans_SelectorIconsRoot.Get(), panel->_trans_SwipeToChoose_Hand.Get()}) {
        swipe->SetAnchorMin(swipeAnchor);
        swipe->SetAnchorMax(swipeAnchor);
    }
    panel->_image_Tap_Spendable = core::PanelLayout::AddImage(
        core::PanelLayout::Box(t, "TapIcon", {-200, -100}, {160, 160}), plain, false);
    panel->_trans_Tap_Ring = Part(t, "TapRing", {-200, -100}, {200, 200}, {1, 1, 1, 0.5f});
    panel->_trans_Tap_Ring->GetSceneObject()->GetComponent<engine::Image>()->SetSprite(engine::StandInRingSprite(0.8f));
    panel->_canvasGroup_Tap_Ring = panel->_trans_Tap_Ring->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    panel->_trans_Tap_Hand = Hand(t, "TapHand", {-200, -435}, hand);
    panel->_image_Hold_Spendable = core::PanelLayout::AddImage(
        core::PanelLayout::Box(t, "HoldIcon", {200, -100}, {160, 160}), plain, false);
    panel->_trans_Hold_Ring = Part(t, "HoldRing", {200, -100}, {200, 200}, {1, 1, 1, 0.5f});
    panel->_trans_Hold_Ring->GetSceneObject()->GetComponent<engine::Image>()->SetSprite(engine::StandInRingSprite(0.8f));
    panel->_canvasGroup_Hold_Ring = panel->_trans_Hold_Ring->GetSceneObject()->AddComponent<engine::CanvasGroup>();
    panel->_trans_Hold_Hand = Hand(t, "HoldHand", {200, -435}, hand);
    panel->_dismiss = core::PanelLayout::AddButton(t, "ButtonDismiss", "SPENDABLES_TUTORIAL_OK", "OK", {0, -560});
    // One cycle: press, swipe, lift; the rings pulse with the taps.
    panel->_curve_SwipeToChoose_HandTouch = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    panel->_curve_SwipeToChoose_HandXPosition = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    panel->_curve_SwipeToChoose_IconsXPosition = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    panel->_curve_Tap_Hand = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    panel->_curve_Tap_RingAlpha = engine::AnimationCurve::Linear(0, 1, 1, 0);
    panel->_curve_Tap_RingSize = engine::AnimationCurve::Linear(0, 120, 1, 240);
    panel->_curve_Hold_Hand = engine::AnimationCurve::Constant(0, 1, 1);
    panel->_curve_Hold_RingAlpha = engine::AnimationCurve::Linear(0, 1, 1, 0.3f);
    panel->_curve_Hold_RingSizeX = engine::AnimationCurve::Linear(0, 160, 1, 220);
    panel->_curve_Hold_RingSizeY = engine::AnimationCurve::Linear(0, 160, 1, 220);
    panel->_curve_Hold_RingRotation = engine::AnimationCurve::Linear(0, 0, 1, 360);
    return panel;
}

void SpendablesTutorialPanel::Setup() {
    core::TweenFadeUI::Setup();
    if (engine::Button* b = _dismiss.Get())
        engine::AddOnce(b->onClick, engine::Bind(this, &SpendablesTutorialPanel::DoDismiss));
    _startTime = engine::Engine::Current().GameTime();
}

void SpendablesTutorialPanel::Cleanup() {
    core::TweenFadeUI::Cleanup();
    if (engine::Button* b = _dismiss.Get()) b->onClick -= engine::Bind(this, &SpendablesTutorialPanel::DoDismiss);
}

void SpendablesTutorialPanel::EachFrame() { Animate(engine::Engine::Current().GameTime() - _startTime); }

void SpendablesTutorialPanel::Animate(double seconds) {
    const double s = _animationSpeed * seconds;
    const float t = Frac(s);
    CyclePicture(_image_Tap_Spendable.Get(), _possibleTapSpendables, s, _tapIconRotateInterval);
    CyclePicture(_image_Hold_Spendable.Get(), _possibleHoldSpendables, s, _holdIconRotateInterval);

    SetHeight(_trans_SwipeToChoose_Hand.Get(),
              engine::Mathf::Lerp(_handHeight_Up, _handHeight_Down, _curve_SwipeToChoose_HandTouch.Evaluate(t)));
    SetX(_trans_SwipeToChoose_Hand.Get(),
         engine::Mathf::Lerp(_swipeToChoose_Hand_StartX, _swipeToChoose_Hand_StartX + _swipeToChoose_XAmount,
                             _curve_SwipeToChoose_HandXPosition.Evaluate(t)));
    const float swipes = static_cast<float>(std::floor(s));
    SetX(_trans_SelectorIconsRoot.Get(),
         _swipeToChoose_Selector_StartX + (swipes + _curve_SwipeToChoose_IconsXPosition.Evaluate(t)) * _swipeToChoose_XAmount);
    // The row runs on by a swipe each cycle; its icons step back by as many swipes, so the row
    // reads as endless and stays under the hand however long the panel is shown. Their pictures
    // move on by the icons a swipe passes, so each picture travels on with the row.
    if (engine::RectTransform* row = _trans_SelectorIconsRoot.Get()) {
        const size_t pictures = _possibleTapSpendables.size() + _possibleHoldSpendables.size();
        const auto iconsPerSwipe =
            static_cast<long long>(std::lround(std::abs(_swipeToChoose_XAmount) / kRowIconSpacing));
        const auto count = static_cast<long long>(pictures);
        const long long first =
            count ? ((static_cast<long long>(swipes) * iconsPerSwipe) % count + count) % count : 0;
        int i = 0;
        for (engine::Transform* icon : row->Children()) {
            auto* rect = dynamic_cast<engine::RectTransform*>(icon);
            if (!rect) continue;
            SetX(rect, kRowIconSpacing * (static_cast<float>(i) - (kRowIcons - 1) * 0.5f) -
                           swipes * _swipeToChoose_XAmount);
            if (pictures) {
                const auto index = static_cast<size_t>((first + i) % count);
                ShowPicture(icon->GetSceneObject()->GetComponent<engine::Image>(),
                            index < _possibleTapSpendables.size()
                                ? _possibleTapSpendables[index]
                                : _possibleHoldSpendables[index - _possibleTapSpendables.size()]);
            }
            ++i;
        }
    }

    SetHeight(_trans_Tap_Hand.Get(), engine::Mathf::Lerp(_handHeight_Up, _handHeight_Down, _curve_Tap_Hand.Evaluate(t)));
    if (engine::CanvasGroup* ring = _canvasGroup_Tap_Ring.Get()) ring->SetAlpha(_curve_Tap_RingAlpha.Evaluate(t));
    if (engine::RectTransform* ring = _trans_Tap_Ring.Get()) {
        const float size = _curve_Tap_RingSize.Evaluate(t);
        ring->SetSizeDelta({size, size});
    }

    SetHeight(_trans_Hold_Hand.Get(), engine::Mathf::Lerp(_handHeight_Up, _handHeight_Down, _curve_Hold_Hand.Evaluate(t)));
    if (engine::CanvasGroup* ring = _canvasGroup_Hold_Ring.Get()) ring->SetAlpha(_curve_Hold_RingAlpha.Evaluate(t));
    if (engine::RectTransform* ring = _trans_Hold_Ring.Get()) {
        ring->SetSizeDelta({_curve_Hold_RingSizeX.Evaluate(t), _curve_Hold_RingSizeY.Evaluate(t)});
        const engine::Vector3 e = ring->LocalEulerAngles();
        ring->SetLocalEulerAngles({e.x, e.y, _curve_Hold_RingRotation.Evaluate(t)});
    }
}

}  // namespace location
