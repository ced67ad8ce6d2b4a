#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace core {

// Renders its camera without fog: before the camera renders it remembers whether fog is on and
// turns it off, after rendering it restores it. Needs a camera on its object (logged).
class FogFreeCamera : public engine::Component {
public:
    FogFreeCamera() = default;
    FogFreeCamera(const FogFreeCamera& other);

    void WhenEnabled() override;
    void WhenDisabled() override;

private:
    void BeforeRender(engine::Camera& camera);
    void AfterRender(engine::Camera& camera);

    bool _isFogOn = false;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace core
