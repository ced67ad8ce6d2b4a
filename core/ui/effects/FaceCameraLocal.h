#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace core {

// Turns so that its forward axis points from the main camera through the object, plus `Offset`
// (Euler degrees), applied as its local rotation; when it starts and each frame.
class FaceCameraLocal : public engine::Component {
public:
    engine::Vector3 Offset;

    void WhenStarted() override { Face(); }
    void EachFrame() override { Face(); }

private:
    void Face();
};

}  // namespace core
