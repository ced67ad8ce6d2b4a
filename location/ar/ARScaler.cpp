/*
 * Scales its object evenly by how far two fingers have spread since the pinch began. Setup records
 * the base scale that the limits multiply, so it belongs before the first pinch.
 */
#include "location/ar/ARScaler.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "location/ar/ARInput.h"

namespace location {

void ARScaler::Setup() { _initialScale = GetTransform()->LocalScale().x; }

void ARScaler::EachFrame() {
    if (engine::Input::TouchCount() != 2 || IsUIElementSelected()) return;
    engine::Touch a = engine::Input::GetTouch(0);
    engine::Touch b = engine::Input::GetTouch(1);
    const float distance = engine::Vector2::Distance(a.position, b.position);
    if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began) {
        _initialDistance = distance;
        _currentScale = GetTransform()->LocalScale().x;
    }
    // Two fingers pressed on one point give no ratio to scale by.
    if (_initialDistance <= 0) return;
    // Fingers going from 200 to 300 apart at scale 1 give 1.5; going to 500 gives 2.5, held to 2
    // by the default limit.
    float scale = std::clamp(distance / _initialDistance * _currentScale, minScale * _initialScale,
                             maxScale * _initialScale);
    GetTransform()->SetLocalScale({scale, scale, scale});
}

}  // namespace location
