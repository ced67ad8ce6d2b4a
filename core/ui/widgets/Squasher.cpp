#include "core/ui/widgets/Squasher.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace core {

Squasher::Squasher(const Squasher& other) = default;

float Squasher::SquashAt(float distance) const {
    // Near and Far at one place leave no ramp: a step at that distance.
    float t = Far > Near ? engine::Mathf::Clamp01((distance - Near) / (Far - Near))
                         : (distance >= Far ? 1.0f : 0.0f);
    return MaximumSquashing + (1 - MaximumSquashing) * t;
}

void Squasher::EachFrame() {
    engine::Transform* target = Target.Get();
    if (!target) return;
    float d = engine::Vector3::Distance(target->Position(), GetTransform()->Position());
    GetTransform()->SetLocalScale({1, SquashAt(d), 1});
}

}  // namespace core
