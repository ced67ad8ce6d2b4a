#pragma once
#include "engine/ar/ARTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

namespace engine {

// The camera frames of a running session (on the origin's camera), one per frame while enabled.
class ARCameraManager : public Component {
public:
    Delegate<void(const ARCameraFrameEventArgs&)> frameReceived;

protected:
    void WhenEnabled() override;
};

}  // namespace engine
