#pragma once
#include <memory>

#include "core/ui/panels/TweenMoveUI.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventInterfaces.h"
#include "location/core/IUIScroll.h"
#include "location/core/IUISpendableIcon.h"

namespace engine {
class AudioClip;
class AudioSource;
class HorizontalLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace location {

// The snapping horizontal list of spendable icons. Padding lets the first and the last icon reach
// the middle; every scroll movement gives each icon its focus amount from its distance to the
// middle, and the end of a drag snaps the nearest icon there. Slides down when hidden.
class UIScroll : public core::TweenMoveUI,
                 public IUIScroll,
                 public engine::IBeginDragHandler,
                 public engine::IEndDragHandler {
public:
    UIScroll() = default;
    UIScroll(const UIScroll& other);

    float _iconSpacing = 100;
    float _snapDuration = 0.25f;
    std::shared_ptr<engine::AudioClip> _audioScrollSnap;
    // How far the list slides down when hidden.
    float _height = 0;
    // The icons of the list, given before `Setup`; the list owns them and destroys them in
    // `Cleanup`.
    SpendableIconTable _spendableIcons;
    // The last icon that gained focus (kept when it loses it).
    engine::Ref<IUISpendableIcon> CurrentlyFocusedIcon;

    void Setup() override;
    // Forgets the scroll view's listeners, content and layout, and destroys the icons, last first.
    void Cleanup() override;

    // A canvas update, then the horizontal layout recomputed and applied.
    void RefreshLayout();
    int GetSpendableIconCount() const { return static_cast<int>(_spendableIcons.Size()); }
    // Stops the scroll view's movement.
    void DisableScrollRect();
    // Tweens the icon nearest the middle there (the earlier one on a tie).
    void SnapIcon();
    void StopSnapIcon();

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    // The icons' drag reports; the same as the list's own.
    void OnIconDragBegin(engine::PointerEventData& eventData) { OnBeginDrag(eventData); }
    void OnIconDragEnd(engine::PointerEventData& eventData) { OnEndDrag(eventData); }

    bool IsInit() const { return _isInit; }

protected:
    float _showDuration() const override { return 0.5f; }
    float _hideDuration() const override { return 0.5f; }
    float _showDelay() const override { return 1; }
    float _hideDelay() const override { return 0; }
    engine::Vector2 _showPosition() const override { return {0, 0}; }
    engine::Vector2 _hidePosition() const override { return {0, -_height}; }

    // 1 in the middle of the list, 0 a whole list width away (or with a list of no width).
    void UpdateFocusAmounts();
    float ListWidth() const;

    engine::Ref<engine::RectTransform> _content;
    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::HorizontalLayoutGroup> _horizontalLayoutGroup;
    int _padding = 0;
    bool _isInit = false;
    engine::Ref<engine::AudioSource> _audioSouce;

private:
    struct HeldTween {
        engine::TweenPtr tween;
        HeldTween() = default;
        HeldTween(const HeldTween&) {}
        HeldTween& operator=(const HeldTween&) { return *this; }
    };
    HeldTween _snap;
};

}  // namespace location
