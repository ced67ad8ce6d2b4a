#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasScaler;
}

namespace core {

// When it starts, moves its camera to `Target`'s position and frames half the scaler's reference
// height as orthographic size. Without a target or a camera (logged) it does nothing.
class CanvasCamera : public engine::Component {
public:
    engine::Ref<engine::CanvasScaler> Target;

    CanvasCamera() = default;
    CanvasCamera(const CanvasCamera& other);

    void WhenStarted() override;
};

}  // namespace core
