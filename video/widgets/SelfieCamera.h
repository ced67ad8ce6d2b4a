#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/core/Routine.h"

namespace engine {
class WebCamTexture;
}  // namespace engine

namespace video {

// Shows a device camera (normally the front one) in a raw image and hands its live texture to
// whoever records it. The raw image stays hidden until the camera delivers its first real frame.
class SelfieCamera : public engine::Component {
public:
    using Callback = engine::Delegate<void()>;

    // The picture's view; its material gets "_Rotation" (radians) and "_Scale" (1 mirrored, -1 not).
    engine::Ref<engine::RawImage> targeTexture;
    bool useFrontCamera = true;

    // What the device reported when the camera last started.
    bool IsMirrored() const { return _isMirrored; }
    // The live camera texture; null while stopped.
    const std::shared_ptr<engine::WebCamTexture>& GetTexture() const { return _texture; }
    // The device picked when created; none when no camera faces the wanted way.
    const std::optional<std::string>& DeviceName() const { return _deviceName; }

    // Starts the chosen camera and calls `handler` once its picture shows. Does nothing (and never
    // calls back) without a device or while a camera texture exists.
    void StartCamera(Callback handler = {});
    // Stops the start-up routine and stops and drops the camera texture.
    void StopCamera();

    void WhenCreated() override;
    void WhenDestroyed() override;

private:
    engine::Routine StartCameraCR(Callback handler);

    bool _isMirrored = false;
    std::shared_ptr<engine::WebCamTexture> _texture;
    std::optional<std::string> _deviceName;
};

}  // namespace video
