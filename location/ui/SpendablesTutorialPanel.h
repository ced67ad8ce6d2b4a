#pragma once
#include <memory>
#include <vector>

#include "core/ui/panels/TweenFadeUI.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace location {

// The animated demonstration of the spendable selector: a hand swipes the icon row, then taps one
// icon and holds another while the icons cycle through example pictures. Its dismiss button hides
// it with its tween (the chapter start waits for that hide).
class SpendablesTutorialPanel : public core::TweenFadeUI {
public:
    static SpendablesTutorialPanel* Create(engine::Transform* parent);

    float _animationSpeed = 0.5f;
    float _handHeight_Up = 440;
    float _handHeight_Down = 335;
    engine::Ref<engine::RectTransform> _trans_SwipeToChoose_Hand;
    float _swipeToChoose_Hand_StartX = -100;
    engine::Ref<engine::RectTransform> _trans_SelectorIconsRoot;
    float _swipeToChoose_Selector_StartX = 70;
    engine::AnimationCurve _curve_SwipeToChoose_HandTouch;
    engine::AnimationCurve _curve_SwipeToChoose_HandXPosition;
    engine::AnimationCurve _curve_SwipeToChoose_IconsXPosition;
    float _swipeToChoose_XAmount = -410;
    engine::Ref<engine::Image> _image_Tap_Spendable;
    std::vector<std::shared_ptr<engine::Sprite>> _possibleTapSpendables;
    float _tapIconRotateInterval = 1;
    engine::AnimationCurve _curve_Tap_Hand, _curve_Tap_RingAlpha, _curve_Tap_RingSize;
    engine::Ref<engine::RectTransform> _trans_Tap_Hand, _trans_Tap_Ring;
    engine::Ref<engine::CanvasGroup> _canvasGroup_Tap_Ring;
    engine::Ref<engine::Image> _image_Hold_Spendable;
    std::vector<std::shared_ptr<engine::Sprite>> _possibleHoldSpendables;
    float _holdIconRotateInterval = 1;
    engine::AnimationCurve _curve_Hold_Hand, _curve_Hold_RingAlpha, _curve_Hold_RingSizeX, _curve_Hold_RingSizeY,
        _curve_Hold_RingRotation;
    engine::Ref<engine::RectTransform> _trans_Hold_Hand, _trans_Hold_Ring;
    engine::Ref<engine::CanvasGroup> _canvasGroup_Hold_Ring;

    void Setup() override;
    void Cleanup() override;
    engine::Button* DismissButton() const { return _dismiss.Get(); }
    // One animation frame at `seconds` since the start.
    void Animate(double seconds);

protected:
    void EachFrame() override;

private:
    void DoDismiss() { HideTween(); }

    engine::Ref<engine::Button> _dismiss;
    double _startTime = 0;
};

}  // namespace location
