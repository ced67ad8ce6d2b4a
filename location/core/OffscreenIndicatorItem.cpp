/*
 * Scales one indicator by a phase that rises and falls with frame time, and keeps its object
 * active only while that phase is above 0.
 */
#include "location/core/OffscreenIndicatorItem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace location {

void OffscreenIndicatorItem::Init() {
    _visibilityPhase = 0;
    SetVisibility(false, 0);
}

void OffscreenIndicatorItem::SetVisibility(bool visible, float dt) {
    float phase = std::max(0.0f, _visibilityPhase + (visible ? 1.0f : -1.0f) * _visibilitySpeed * dt);
    // Once set, the flag lasts until the phase is back at 0, so a hide reversed midway grows to 1
    // without a second pop.
    _isOvershot = (phase > 0 && _isOvershot) || phase > _overshootTarget;
    // The step above already added 5 * dt, so taking off 10 * dt shrinks at a net 5 per second.
    // With dt 0.02, 1.3 steps to 1.4, overshoots and lands at 1.2, then 1.1, then rests at 1.
    if (_isOvershot && visible)
        phase = phase > 1 ? std::max(1.0f, phase - 10 * dt) : std::min(1.0f, phase + _visibilitySpeed * dt);
    if (!_isOvershot && phase == _overshootTarget) _isOvershot = true;
    _visibilityPhase = phase;
    if (engine::RectTransform* root = Root.Get()) {
        root->SetLocalScale({phase, phase, phase});
        root->GetSceneObject()->SetActive(phase > 0);
    }
}

bool OffscreenIndicatorItem::IsVisible() const {
    engine::RectTransform* root = Root.Get();
    return root && root->GetSceneObject()->ActiveSelf();
}

}  // namespace location
