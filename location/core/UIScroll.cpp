/*
 * Runs a horizontal icon list that settles with one icon in the middle. Setup pads the layout,
 * routes the icons' callbacks through the list and leaves it hidden. Scroll movement then
 * recomputes the focus amounts, from which the icons decide when to report focus back. Drags reach
 * the list directly or through an icon; a drag's start stops the snap and its end begins a new
 * one. Setup must run before drags have an effect, and Cleanup turns them off again.
 */
#include "location/core/UIScroll.h"

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "location/core/UISpendableIcon.h"

namespace location {

// The held snap tween has a copy constructor that copies nothing, so a copied list starts without
// a snap and cannot kill the one of its source.
UIScroll::UIScroll(const UIScroll& other) = default;

float UIScroll::ListWidth() const {
    auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform());
    return rect ? rect->Rect().width : 0.0f;
}

void UIScroll::Setup() {
    core::TweenMoveUI::Setup();
    engine::AudioSource* audio = GetComponent<engine::AudioSource>();
    if (!audio && GetSceneObject()) audio = GetSceneObject()->AddComponent<engine::AudioSource>();
    _audioSouce = audio;

    _scrollRect = GetComponent<engine::ScrollRect>();
    if (engine::ScrollRect* scroll = _scrollRect.Get()) {
        // A second Setup replaces the listener instead of adding one more.
        scroll->onValueChanged.RemoveAll(this);
        scroll->onValueChanged += engine::Bind(this, [this](engine::Vector2) { UpdateFocusAmounts(); });
        _content = scroll->Content();
    }
    if (engine::RectTransform* content = _content.Get())
        _horizontalLayoutGroup = content->GetComponent<engine::HorizontalLayoutGroup>();

    if (!_spendableIcons.Empty()) {
        IUISpendableIcon* first = _spendableIcons.begin()->second.Get();
        if (!dynamic_cast<UISpendableIcon*>(first))
            engine::Debug::LogError("UIScroll: the first spendable icon is not a UISpendableIcon.");
        engine::RectTransform* firstRect = first ? first->GetRectTransform() : nullptr;
        // The icon sets its rect up later; before that its object's own rect is the one.
        if (!firstRect && first) firstRect = dynamic_cast<engine::RectTransform*>(first->GetTransform());
        const float firstWidth = firstRect ? firstRect->Rect().width : 0.0f;
        // For a list 1000 wide and a first icon 200 wide, the padding is 500 - 100 = 400 on each
        // side, which puts the first icon's centre at 500.
        _padding = static_cast<int>(ListWidth() / 2 - firstWidth / 2);
        if (engine::HorizontalLayoutGroup* layout = _horizontalLayoutGroup.Get()) {
            engine::RectOffset padding = layout->Padding();
            padding.left = _padding;
            padding.right = _padding;
            layout->SetPadding(padding);
            layout->SetSpacing(_iconSpacing);
        }
        // The icons must be laid out with the new padding before their positions are read for the
        // focus amounts below.
        RefreshLayout();
    }

    for (auto& [id, ref] : _spendableIcons) {
        IUISpendableIcon* icon = ref.Get();
        if (!icon) continue;
        // The callbacks are assigned, not added, so a second Setup does not report an event twice.
        icon->OnClick = engine::Bind(this, [this](IUISpendableIcon* i) {
            if (OnClick) OnClick(i->GetId());
        });
        icon->OnFocus = engine::Bind(this, [this](IUISpendableIcon* i) {
            // Set before the event goes out, so a listener that reads the focused icon already
            // finds the new one.
            CurrentlyFocusedIcon = i;
            if (OnFocus) OnFocus(i->GetId());
            if (engine::AudioSource* source = _audioSouce.Get(); source && _audioScrollSnap)
                source->PlayOneShot(_audioScrollSnap);
        });
        icon->OnUnfocus = engine::Bind(this, [this](IUISpendableIcon* i) {
            if (OnUnfocus) OnUnfocus(i->GetId());
        });
        icon->OnUpdateRadialFill = engine::Bind(this, [this](float fill) {
            if (OnUpdateRadialFill) OnUpdateRadialFill(fill);
        });
        icon->OnDragBegin = engine::Bind(this, &UIScroll::OnIconDragBegin);
        icon->OnDragEnd = engine::Bind(this, &UIScroll::OnIconDragEnd);
        // The callbacks have to be in place by now: an icon's own Setup ends by unfocusing it,
        // which already reports through OnUnfocus.
        icon->Setup();
        if (engine::SceneObject* o = icon->GetSceneObject()) o->SetActive(true);
    }

    // Runs after the loop because an icon's rect is found in its Setup, and icons without a rect
    // are skipped. This gives the icon in the middle its first focus.
    UpdateFocusAmounts();
    Hide();
    _isInit = true;
}

void UIScroll::Cleanup() {
    core::TweenMoveUI::Cleanup();
    // The snap tween drives the scroll view, so it is stopped before the references are dropped.
    StopSnapIcon();
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->onValueChanged = {};
    _scrollRect = nullptr;
    _content = nullptr;
    _horizontalLayoutGroup = nullptr;
    // The references are copied out so that the table can be walked from its end.
    std::vector<engine::Ref<IUISpendableIcon>> icons;
    for (auto& [id, ref] : _spendableIcons) icons.push_back(ref);
    for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
        IUISpendableIcon* icon = it->Get();
        if (!icon) continue;
        // Emptied before the object is destroyed, so that these events no longer reach the list.
        icon->OnClick = {};
        icon->OnFocus = {};
        icon->OnUnfocus = {};
        icon->OnUpdateRadialFill = {};
        if (engine::SceneObject* o = icon->GetSceneObject()) engine::Destroy(o);
    }
    _spendableIcons.Clear();
    _isInit = false;
}

void UIScroll::RefreshLayout() {
    engine::Canvas::ForceUpdateCanvases();
    if (engine::RectTransform* content = _content.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}

void UIScroll::DisableScrollRect() {
    if (engine::ScrollRect* scroll = _scrollRect.Get()) scroll->StopMovement();
}

void UIScroll::UpdateFocusAmounts() {
    engine::RectTransform* content = _content.Get();
    const float listWidth = ListWidth();
    const float contentX = content ? content->AnchoredPosition().x : 0.0f;
    for (auto& [id, ref] : _spendableIcons) {
        IUISpendableIcon* icon = ref.Get();
        engine::RectTransform* rect = icon ? icon->GetRectTransform() : nullptr;
        if (!rect) continue;
        // With the content at -300, an icon at 900 and a list 1000 wide, the offset is 900 - 300 -
        // 500 = 100 and the amount is 1 - 0.1 = 0.9.
        const float offset = contentX + rect->AnchoredPosition().x - listWidth / 2;
        const float amount = listWidth > 0 ? 1 - engine::Mathf::Clamp01(std::fabs(offset) / listWidth) : 0.0f;
        icon->SetFocusAmount(amount);
    }
}

// Finds the icon nearest the middle, converts its index to a scroll position from 0 to 1 and
// tweens there. Without a scroll view, content or an icon near enough, a running snap is left
// alone.
void UIScroll::SnapIcon() {
    engine::ScrollRect* scroll = _scrollRect.Get();
    engine::RectTransform* content = _content.Get();
    if (!scroll || !content) return;
    const float contentWidth = content->Rect().width;
    const float listWidth = ListWidth();
    const float contentX = content->AnchoredPosition().x;
    int bestIndex = -1;
    // Starting from the list's width leaves out icons that far away or farther; the strict
    // comparison below keeps the first of two equal distances.
    float bestDistance = std::trunc(listWidth);
    float bestWidth = 0;
    int index = 0;
    for (auto& [id, ref] : _spendableIcons) {
        IUISpendableIcon* icon = ref.Get();
        engine::RectTransform* rect = icon ? icon->GetRectTransform() : nullptr;
        if (rect) {
            const float distance = std::fabs(contentX + rect->AnchoredPosition().x - listWidth / 2);
            if (bestDistance > distance) {
                bestDistance = distance;
                bestIndex = index;
                bestWidth = rect->Rect().width;
            }
        }
        ++index;
    }
    if (bestIndex < 0) return;
    // A list as wide as its content does not scroll: its only position is 0.
    const float range = std::fabs(contentWidth - listWidth);
    // Each icon takes its width plus the spacing, so the formula relies on icons of equal width.
    // Six icons 200 wide, spaced by 100 and padded by 400, make content 2500 wide; in a list of
    // 1000 the range is 1500, so index 2 gives 600 / 1500 = 0.4 and index 5 gives 1.
    const float target =
        range > 0 ? (bestWidth + _iconSpacing) * static_cast<float>(bestIndex) / range : 0.0f;
    StopSnapIcon();
    _snap.tween = engine::UiTweens::HorizontalNormalizedPosition(*scroll, target, _snapDuration);
}

void UIScroll::StopSnapIcon() {
    if (!_snap.tween) return;
    // The field is emptied before the kill, so a call that comes back here while the tween is
    // being killed finds nothing to stop.
    engine::TweenPtr running = std::move(_snap.tween);
    _snap.tween = nullptr;
    running->Kill();
}

void UIScroll::OnBeginDrag(engine::PointerEventData&) {
    if (!_isInit) return;
    // A snap left running would pull the list against the finger.
    StopSnapIcon();
}

void UIScroll::OnEndDrag(engine::PointerEventData&) {
    if (!_isInit) return;
    // Leftover scroll speed is removed first, since it would move the list while the snap tween
    // sets its position.
    DisableScrollRect();
    SnapIcon();
}

}  // namespace location
