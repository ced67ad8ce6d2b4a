#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace engine {

// The session's origin: tracked things are placed under it, its camera is the device's view.
class ARSessionOrigin : public Component {
public:
    Ref<Camera> camera;
    Camera* GetCamera() const { return camera.Get(); }
};

}  // namespace engine
