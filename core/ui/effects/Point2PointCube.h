#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace core {

// Each frame stretches between two points: placed at their midpoint, its forward axis from `_ptA`
// to `_ptB` (kept as it was while the points coincide) and its local depth the distance between
// them (width and height as at start).
class Point2PointCube : public engine::Component {
public:
    void SetPoints(engine::Transform* a, engine::Transform* b) {
        _ptA = a;
        _ptB = b;
    }

    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Ref<engine::Transform> _ptA;
    engine::Ref<engine::Transform> _ptB;
    engine::Vector3 _initialScale{1, 1, 1};
};

}  // namespace core
