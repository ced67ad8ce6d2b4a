#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

namespace core {

// Each frame after the updates, wraps its anchored position into the box from `_min` to `_max`,
// axis by axis (an axis whose bounds are equal is held at them). Needs a rect transform.
class LocalPosWrapAroundHelper : public engine::Component {
public:
    LocalPosWrapAroundHelper() = default;
    LocalPosWrapAroundHelper(const LocalPosWrapAroundHelper& other);

    void SetBox(engine::Vector2 min, engine::Vector2 max) {
        _min = min;
        _max = max;
    }
    // `value` wrapped into [min, max).
    static float Wrap(float value, float min, float max);

    void WhenCreated() override;
    void EachLateFrame() override;

private:
    engine::Vector2 _min;
    engine::Vector2 _max;
    engine::Ref<engine::RectTransform> _rect;
};

}  // namespace core
