#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class ParticleSystem;
class RenderTexture;
}  // namespace engine

namespace devtools {

// Renders a particle effect frame by frame into "spray/0.png", "spray/1.png", … (relative to the
// working directory; the folder must exist), 1/30 s of effect time apart, while `Go` is set.
class CaptureSpray : public engine::Component {
public:
    static constexpr float kFrameTime = 1.0f / 30.0f;

    bool Go = false;
    int frame = 0;  // the next image's number
    engine::Ref<engine::ParticleSystem> ps;
    std::shared_ptr<engine::RenderTexture> rt;  // what `cam` draws into
    engine::Ref<engine::Camera> cam;            // the camera on this object, taken at start

    void WhenStarted() override;
    void EachFrame() override;
};

}  // namespace devtools
