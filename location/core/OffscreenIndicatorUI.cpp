/*
 * Points one indicator at a single target that is out of view. Start measures the screen and
 * builds two reusable scale tweens, both paused. The late-frame pass projects the target, asks
 * SetVisibility to show or hide, and places the root with the same edge calculation as the
 * manager's indicators. SetVisibility plays one tween at a time, and the hide tween deactivates
 * the root when it completes.
 */
#include "location/core/OffscreenIndicatorUI.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Screen.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "location/core/OffscreenIndicatorManager.h"

namespace location {

void OffscreenIndicatorUI::WhenCreated() {
    // Matches _isVisible, which starts as false; otherwise the first hide request would be ignored
    // with the root still showing.
    if (engine::RectTransform* root = _indicatorRoot.Get()) root->GetSceneObject()->SetActive(false);
}

void OffscreenIndicatorUI::WhenStarted() {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Read once here and used for every later on-screen test and placement.
    _screenSizeHalf = {w / 2, h / 2, 0};
    engine::RectTransform* root = _indicatorRoot.Get();
    if (root) {
        _halfArrowWidth = root->Rect().width / 2;
        // Auto-kill is off so that a finished tween can be restarted for the next show; the hide
        // tween needs the same.
        _showTween = engine::TweenShortcuts::Scale(*root, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack)->SetAutoKill(false);
        _showTween->Pause();
        // The callback holds a reference it can test, not a raw pointer, as the root may be gone
        // when the tween ends.
        engine::Ref<engine::RectTransform> rootRef(root);
        _hideTween = engine::TweenShortcuts::Scale(*root, 0.0f, 0.3f)
                         ->SetAutoKill(false)
                         ->OnComplete([rootRef] {
                             if (rootRef) rootRef->GetSceneObject()->SetActive(false);
                         });
        _hideTween->Pause();
    }
    if (!_camera) _camera = engine::Camera::Main();
    if (!_camera) {
        engine::Debug::LogWarning("No camera found");
        // Nothing sets this back to true, so without a camera at start the late-frame work stays
        // off.
        _running = false;
    }
}

void OffscreenIndicatorUI::SetVisibility(bool isVisible) {
    // The late-frame pass calls this repeatedly; without this return the tween would restart each
    // time and never finish.
    if (isVisible == _isVisible) return;
    _isVisible = isVisible;
    if (isVisible) {
        // Both tweens scale the same root, so the opposite one is paused first. A hide left
        // running would also deactivate the root at its end.
        if (_hideTween) _hideTween->Pause();
        if (engine::RectTransform* root = _indicatorRoot.Get()) root->GetSceneObject()->SetActive(true);
        if (_showTween) _showTween->Restart();
    } else {
        if (_showTween) _showTween->Pause();
        if (_hideTween) _hideTween->Restart();
    }
}

void OffscreenIndicatorUI::EachLateFrame() {
    if (!_running) return;
    engine::Transform* target = _target.Get();
    if (!target) {
        SetVisibility(false);
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const float w = _screenSizeHalf.x * 2;
    const float h = _screenSizeHalf.y * 2;
    const engine::Vector3 s = camera->WorldToScreenPoint(target->Position());
    if (std::abs(s.z) < 1e-5f) return;
    engine::Vector3 d = engine::Vector3(s.x, s.y, 0) - _screenSizeHalf;
    if (s.z < 0) {
        d = d * -1.0f;
    } else if (s.x >= 0 && s.x <= w && s.y >= 0 && s.y <= h) {
        SetVisibility(false);
        return;
    }
    SetVisibility(true);
    const OffscreenPlacement placement = OffscreenPlacement::For(d, _screenSizeHalf);
    if (engine::RectTransform* arrow = _indicatorArrow.Get())
        arrow->SetLocalRotation(engine::Quaternion::Euler(0, 0, placement.arrowDegrees));
    const engine::Vector3 p = _screenSizeHalf + placement.edgeOffset;
    // The padding widens the range at both ends: a root 100 wide on a 1920 screen may sit from 20
    // to 1900.
    const float lo = _halfArrowWidth - _padding;
    if (engine::RectTransform* root = _indicatorRoot.Get())
        root->SetPosition({std::clamp(p.x, lo, w - _halfArrowWidth + _padding), std::clamp(p.y, lo, h - _halfArrowWidth + _padding), 0});
}

void OffscreenIndicatorUI::WhenDestroyed() {
    // With auto-kill off the tweens outlive their completion, so they are killed by their target
    // before the pointers are dropped.
    if (engine::RectTransform* root = _indicatorRoot.Get()) engine::TweenManager::Kill(root);
    _showTween = nullptr;
    _hideTween = nullptr;
}

}  // namespace location
