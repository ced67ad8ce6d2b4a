/*
 * Holds the references, tweens and state for an edge indicator that follows one target. The
 * target, root and arrow are set from outside, and the late-frame pass then decides visibility.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace location {

// A single-target edge indicator with tweened show and hide.
class OffscreenIndicatorUI : public engine::Component {
public:
    static constexpr float _padding = 30;

    engine::Ref<engine::Transform> _target;
    // Filled with the main camera at start when left unset.
    engine::Ref<engine::Camera> _camera;
    // Scaled, moved and switched on and off as a whole, while the arrow below is only rotated.
    engine::Ref<engine::RectTransform> _indicatorRoot;
    engine::Ref<engine::RectTransform> _indicatorArrow;

    void SetVisibility(bool isVisible);
    bool IsVisible() const { return _isVisible; }

protected:
    void WhenCreated() override;
    void WhenStarted() override;
    void EachLateFrame() override;
    void WhenDestroyed() override;

private:
    // Serves as both half the screen size and its centre, since screen coordinates start at a
    // corner.
    engine::Vector3 _screenSizeHalf;
    float _halfArrowWidth = 0;
    // The requested state: false as soon as hiding begins, while the root is still shrinking.
    bool _isVisible = false;
    bool _running = true;
    engine::TweenPtr _showTween;
    engine::TweenPtr _hideTween;
};

}  // namespace location
