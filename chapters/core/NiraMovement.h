#pragma once
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "location/ui/ISetup.h"

namespace engine {
class Transform;
}

namespace chapters {

// A driver that chooses the heroine's next target and announces it; the chapter that owns her
// passes the targets on.
class NiraMovement : public engine::Component, public location::ISetup {
public:
    // A point in the heroine's parent's space and the rotation to take on the way.
    engine::Delegate<void(engine::Vector3 localPosition, engine::Quaternion worldRotation)> OnTargetSelected;
    engine::Delegate<void(engine::Transform* target)> OnTargetTransformSelected;

    void Cleanup() override {}
    void Setup() override {}

    void TargetSelected(const engine::Vector3& localPosition, const engine::Quaternion& worldRotation);
    void TargetSelected(engine::Transform* target);
};

}  // namespace chapters
