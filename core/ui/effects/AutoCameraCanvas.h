#pragma once
#include "engine/core/Component.h"

namespace core {

// Binds the canvas on its object to the camera of the object tagged "UICamera" (camera-space
// mode) as soon as one exists, looking once per frame from the second frame on, then removes
// itself. Without a canvas (logged) it removes itself at once.
class AutoCameraCanvas : public engine::Component {
public:
    static constexpr const char* CameraTag = "UICamera";

    void WhenStarted() override;

private:
    engine::Routine Bind();
};

}  // namespace core
