#pragma once
#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace core {

// Grows its object from nothing when it starts: after a random delay of up to `MaxRandomDelay`
// seconds it follows `GrowCurve` (times its initial scale) over a random duration between the two
// bounds, then removes itself. Before the delay has passed it shows the curve's first value.
class GrowOnSpawn : public engine::Component {
public:
    float MinGrowDuration = 0.5f;
    float MaxGrowDuration = 1.333f;
    float MaxRandomDelay = 0.25f;
    engine::AnimationCurve GrowCurve;

    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Vector3 _initialScale;
    float _speed = 1;
    float _phase = 0;
    double _startTime = 0;
};

}  // namespace core
