#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace core {

// Looks at `Target` with the world up axis, then turns further by `rotationOffset` (Euler
// degrees) in its own frame; when it starts and each frame while a target is set.
class FaceObject : public engine::Component {
public:
    engine::Ref<engine::Transform> Target;
    engine::Vector3 rotationOffset;

    void WhenStarted() override { Face(); }
    void EachFrame() override { Face(); }

private:
    void Face();
};

}  // namespace core
