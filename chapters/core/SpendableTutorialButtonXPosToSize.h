#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace chapters {

// Sizes a demonstration button by its horizontal distance from a centre mark: full size at the
// centre, the least size as far out as the left mark or farther.
class SpendableTutorialButtonXPosToSize : public engine::Component {
public:
    float _maxSize = 1;
    float _minSize = 0.5f;
    engine::Ref<engine::Transform> _refCenter;
    engine::Ref<engine::Transform> _refLeft;

protected:
    void EachLateFrame() override;
};

}  // namespace chapters
