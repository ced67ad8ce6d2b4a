#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace core {

// Records its world position when it starts; each frame puts the locked coordinates back.
class PositionLock : public engine::Component {
public:
    bool LockX = false;
    bool LockY = false;
    bool LockZ = false;

    void WhenStarted() override;
    void EachFrame() override;

private:
    engine::Vector3 _startPosition;
};

}  // namespace core
