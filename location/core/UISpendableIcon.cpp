/*
 * Drives the look and input of one spendable icon from a focus amount. The amount sets the icon's
 * scale and picture opacity directly, and crossing a threshold switches the focus state, which
 * tweens the picture and labels and opens or closes touch input. A use blocks touches and sends a
 * request; the caller answers through ExecuteResult, which restores them to suit the focus. Setup
 * must come before focus changes, because it finds the components they act on. BuildParts creates
 * the object tree that a template needs.
 */
#include "location/core/UISpendableIcon.h"

#include <string>

#include "core/ui/panels/PanelLayout.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/StandInSprite.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "location/core/DetectTouch.h"
#include "location/core/RadialControl.h"
#include "location/core/TapPromptUI.h"

namespace location {

namespace {

// Kills the held tween before storing the next, so that two tweens never drive the same property
// from one slot. Passing null just stops the running one.
void Replace(engine::TweenPtr& held, engine::TweenPtr next) {
    if (held) held->Kill();
    held = std::move(next);
}

}  // namespace

UISpendableIcon::UISpendableIcon(const UISpendableIcon& other) = default;

void UISpendableIcon::Setup() {
    core::BaseUI::Setup();
    if (RadialControl* ring = _radialControl.Get()) ring->Setup();
    _detectTouch = GetComponent<DetectTouch>();
    _rectTransform = dynamic_cast<engine::RectTransform*>(GetTransform());
    _scrollRectParent = GetComponentInParent<engine::ScrollRect>(true);
    _audioSource = GetComponent<engine::AudioSource>();
    if (engine::Transform* t = GetTransform()) _originalScale = t->LocalScale().x;
    _shrinkScale = 0.7f;
    // This lies outside the range of 0 to 1, so the first real amount is never taken for an
    // unchanged one and skipped.
    _focusAmount = -1;
    // Unfocus returns at once on an icon that is not focused; setting the flag first makes it
    // apply the whole unfocused look, close touch input and report to OnUnfocus.
    _isFocus = true;
    Unfocus();
}

void UISpendableIcon::Cleanup() {
    core::BaseUI::Cleanup();
    // The tweens act on the picture and the labels, so they are stopped before the references go.
    Replace(_tweens.picture, nullptr);
    Replace(_tweens.name, nullptr);
    Replace(_tweens.count, nullptr);
    Replace(_tweens.nameBack, nullptr);
    Replace(_tweens.countBack, nullptr);
    _rectTransform = nullptr;
    _imageSpendable = nullptr;
}

void UISpendableIcon::Init(const std::string& id, int startCount, const std::string& spendableName,
                           bool enableText) {
    // The start count has to be stored before SetCount, which may compute the ring's fraction from
    // it.
    _startCount = startCount;
    _id = id;
    SetCount(startCount);
    SetName(spendableName);
    ToggleText(enableText);
}

void UISpendableIcon::SetCount(int count) {
    _currentCount = count;
    if (engine::Text* text = _textCount.Get()) text->SetText(std::to_string(count));
    // Without focus this does nothing; the ring catches up with the new count when the icon next
    // gains focus.
    UpdateRadialFill();
}

void UISpendableIcon::SetName(const std::string& name) {
    if (engine::Text* text = _textName.Get()) text->SetText(name);
}

void UISpendableIcon::ToggleText(bool on) {
    if (engine::Text* text = _textName.Get()) text->SetEnabled(on);
    if (engine::Text* text = _textCount.Get()) text->SetEnabled(on);
    for (engine::Image* back : {_imageNameBack.Get(), _imageCountBack.Get()})
        if (back) back->SetEnabled(on);
}

void UISpendableIcon::SetSpendableImage(std::shared_ptr<engine::Sprite> sprite) {
    if (engine::Image* image = _imageSpendable.Get()) image->SetSprite(std::move(sprite));
}

void UISpendableIcon::SetFocusAmount(float amount) {
    if (amount == _focusAmount) return;
    _focusAmount = amount;
    // Only x and y follow the amount. With a minimum of 0.5 and a maximum of 1, an amount of 0.5
    // gives 0.75 for both, while z stays at the original scale.
    if (engine::Transform* t = GetTransform())
        t->SetLocalScale(engine::Vector3::Lerp({_scaleMin, _scaleMin, _originalScale},
                                               {_scaleMax, _scaleMax, _originalScale}, amount));
    if (engine::Image* image = _imageSpendable.Get()) {
        engine::Color c = image->GetColor();
        c.a = engine::Mathf::Lerp(_alphaMin, _alphaMax, amount);
        image->SetColor(c);
    }
    // Both calls return at once when the state already matches, so they can follow each scroll
    // movement and still report only the changes.
    if (amount >= FOCUS_THRESHOLD)
        Focus();
    else
        Unfocus();
}

void UISpendableIcon::Focus() {
    if (_isFocus) return;
    // Set before the ring update below, which is skipped for an icon without focus.
    _isFocus = true;
    ScalePicture(_originalScale);
    FadeLabels(1);
    UpdateRadialFill();
    Tint(_colorFocus);
    SetTouchable(true);
    // Reported last, so a listener finds the icon with its ring filled and its touches on.
    if (OnFocus) OnFocus(this);
}

void UISpendableIcon::Unfocus() {
    if (!_isFocus) return;
    _isFocus = false;
    ScalePicture(_shrinkScale);
    FadeLabels(0);
    Tint(_colorUnfocus);
    SetTouchable(false);
    if (OnUnfocus) OnUnfocus(this);
}

// Sends the share of the starting stock that is left to the ring and the listener: 3 of 4 gives
// 0.75. The casts keep the division from dropping the fraction. The value is not limited here, so
// 5 of 4 goes out as 1.25.
void UISpendableIcon::UpdateRadialFill() {
    if (!_isFocus) return;
    // A stock that started at 0 has nothing left to show: an empty ring.
    const float fraction =
        _startCount != 0 ? static_cast<float>(_currentCount) / static_cast<float>(_startCount) : 0.0f;
    if (RadialControl* ring = _radialControl.Get()) ring->Fill(fraction);
    if (OnUpdateRadialFill) OnUpdateRadialFill(fraction);
}

void UISpendableIcon::Tint(const engine::Color& color) {
    engine::Image* image = _imageSpendable.Get();
    if (!image) return;
    // The opacity belongs to the focus amount, so only the three colour parts are replaced.
    image->SetColor({color.r, color.g, color.b, image->GetColor().a});
}

// Governs just the detector's gestures; the pointer handlers below test the focus flag themselves.
void UISpendableIcon::SetTouchable(bool touchable) {
    if (DetectTouch* detector = _detectTouch.Get()) detector->SetInteractable(touchable);
}

void UISpendableIcon::ScalePicture(float scale) {
    engine::Image* image = _imageSpendable.Get();
    if (!image || !image->GetTransform()) return;
    // This scales the picture inside the icon, while the focus amount scales the whole icon, so
    // the two effects multiply on screen.
    Replace(_tweens.picture, engine::TweenShortcuts::Scale(*image->GetTransform(), scale, TweenDuration));
}

// Each label and plate has its own tween slot, so a focus change in the middle of a fade replaces
// that fade without touching the others. Parts that were not set are left out.
void UISpendableIcon::FadeLabels(float alpha) {
    if (engine::Text* text = _textName.Get())
        Replace(_tweens.name, engine::UiTweens::Fade(*text, alpha, TweenDuration));
    if (engine::Text* text = _textCount.Get())
        Replace(_tweens.count, engine::UiTweens::Fade(*text, alpha, TweenDuration));
    if (engine::Image* back = _imageNameBack.Get())
        Replace(_tweens.nameBack, engine::UiTweens::Fade(*back, alpha, TweenDuration));
    if (engine::Image* back = _imageCountBack.Get())
        Replace(_tweens.countBack, engine::UiTweens::Fade(*back, alpha, TweenDuration));
}

void UISpendableIcon::OnBeginDrag(engine::PointerEventData& eventData) {
    // The icon receives the drag in place of the scroll view it sits in, so it has to hand each
    // stage on or the list would not move under the finger.
    if (engine::ScrollRect* scroll = _scrollRectParent.Get()) scroll->OnBeginDrag(eventData);
    if (OnDragBegin) OnDragBegin(eventData);
}

void UISpendableIcon::OnDrag(engine::PointerEventData& eventData) {
    if (engine::ScrollRect* scroll = _scrollRectParent.Get()) scroll->OnDrag(eventData);
}

void UISpendableIcon::OnEndDrag(engine::PointerEventData& eventData) {
    // The scroll view finishes its drag before the listener hears of it, so a listener that stops
    // the movement and starts a snap has the last word.
    if (engine::ScrollRect* scroll = _scrollRectParent.Get()) scroll->OnEndDrag(eventData);
    if (OnDragEnd) OnDragEnd(eventData);
}

void UISpendableIcon::OnPointerDown(engine::PointerEventData&) {
    if (_isFocus) ScalePicture(_shrinkScale);
}

void UISpendableIcon::OnPointerUp(engine::PointerEventData&) {
    // If focus was lost during the press, the picture is already shrinking and must stay small.
    if (_isFocus) ScalePicture(_originalScale);
}

void UISpendableIcon::OnPointerClick(engine::PointerEventData&) {
    if (_isFocus && OnClick) OnClick(this);
}

// Common path of the tap, swipe and hold icons: plays the sound, dims the picture, closes touch
// input and asks for the use. The icon stays closed until ExecuteResult is called or the focus
// changes.
void UISpendableIcon::ExecuteTried() {
    if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
    // Touches stop before the request goes out: a result given at once (a refusal) restores them.
    Tint(_colorUnfocus);
    SetTouchable(false);
    if (OnTryExecute) OnTryExecute(SpendableAbilityType());
}

void UISpendableIcon::ExecuteResult(bool success) {
    if (OnExecute) OnExecute(SpendableAbilityType(), success);
    // The focus is read now, not remembered from the request, because the icon may have been
    // scrolled away in between; it then stays dimmed and closed.
    Tint(_isFocus ? _colorFocus : _colorUnfocus);
    SetTouchable(_isFocus);
}

// Setup and the gesture icons look the detector up on their own object, so it must be added before
// they run; without it they connect to nothing.
void UISpendableIcon::AddDetector(engine::SceneObject& root) {
    root.AddComponent<DetectTouch>();
}

void UISpendableIcon::BuildParts(UISpendableIcon& icon, engine::SceneObject& root, engine::Vector2 size) {
    // A template's root starts with a plain transform; without a rect of the icon's size a row lays
    // the icons out by a default size, over each other.
    auto* rect = dynamic_cast<engine::RectTransform*>(root.GetTransform());
    if (!rect) rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    root.AddComponent<engine::CanvasGroup>();
    // The icon's own rect takes the touches; its parts only draw.
    core::PanelLayout::AddImage(&root, engine::Color::Clear());
    // Taken after the rect is in place, so the parts are attached to the transform the root ends
    // up with.
    engine::Transform* t = root.GetTransform();
    engine::SceneObject* picture = core::PanelLayout::Box(t, "Image", {0, 0}, size);
    icon._imageSpendable = core::PanelLayout::AddImage(picture, engine::Color::White(), false);
    // The labels stay inside the bar's 240-high strip, which clips what lies beyond it.
    const engine::Color plateColor{0.08f, 0.09f, 0.14f, 1};
    const engine::Vector2 nameSize{size.x + 60, 36};
    // Half the height plus half the plate's 36 rests the plate on the picture's top edge: for a
    // height of 160 the centre is at 98 and the plate spans 80 to 116, within the strip's upper
    // half of 120.
    engine::SceneObject* namePlate = core::PanelLayout::Box(t, "NameBack", {0, size.y * 0.5f + 18}, nameSize);
    icon._imageNameBack = core::PanelLayout::AddImage(namePlate, plateColor, false);
    icon._textName = core::PanelLayout::Label(namePlate->GetTransform(), "Name", "", "", 26, {0, 0}, nameSize);
    // A long name shrinks to fit its plate, down to size 16.
    icon._textName->SetResizeTextForBestFit(true);
    icon._textName->SetResizeTextMinSize(16);
    const engine::Vector2 countSize{84, 44};
    engine::SceneObject* countPlate =
        core::PanelLayout::Box(t, "CountBack", {size.x * 0.32f, -size.y * 0.32f}, countSize);
    icon._imageCountBack = core::PanelLayout::AddImage(countPlate, plateColor, false);
    icon._textCount = core::PanelLayout::Label(countPlate->GetTransform(), "Count", "", "", 30, {0, 0}, countSize);
    icon._textCount->SetResizeTextForBestFit(true);
    icon._textCount->SetResizeTextMinSize(18);
    icon._textName->SetRaycastTarget(false);
    icon._textCount->SetRaycastTarget(false);
    root.AddComponent<engine::AudioSource>();
    // The prompt stands on the picture's free corner, so it covers neither label.
    engine::SceneObject* prompt =
        core::PanelLayout::Box(t, "TapPrompt", {-size.x * 0.32f, -size.y * 0.32f}, {56, 56});
    core::PanelLayout::AddImage(prompt, engine::Color::White(), false)->SetSprite(engine::StandInRingSprite(0.5f));
    // Matches the prompt's starting phase of 0, so nothing is seen until it is asked to show.
    prompt->GetTransform()->SetLocalScale({0, 0, 0});
    icon._promptTap = prompt->AddComponent<TapPromptUI>();
}

}  // namespace location
