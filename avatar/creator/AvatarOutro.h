/*
 * Declares two components that expose the cameras of recording overlays; the outro one also fills
 * its card through Render, skipping widgets that are not wired.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "video/capture/RecordableCanvasScaler.h"

namespace engine {
class Texture;
}

namespace avatar {

// The outro card of a recording: the player's handle and profile image.
class AvatarOutro : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<video::RecordableCanvasScaler> _canvasScaler;
    engine::Ref<engine::RawImage> _profileImage;
    engine::Ref<engine::AspectRatioFitter> _profileAspectFitter;
    engine::Ref<engine::Text> _handleText;

    engine::Camera* Camera() const { return _camera.Get(); }
    video::RecordableCanvasScaler* CanvasScaler() const { return _canvasScaler.Get(); }

    // Shows the whole picture by passing the full 0 to 1 texture rectangle to the overload below.
    void Render(const std::string& name, const std::shared_ptr<engine::Texture>& image);
    // The fitter receives the width divided by the height of the image: 1080 x 1920 gives 0.5625.
    // A null image leaves the previous ratio in place, though the name and texture are still set.
    void Render(const std::string& name, const std::shared_ptr<engine::Texture>& image, const engine::Rect& texRect);
};

// Holds the camera of the watermark overlay.
class WatermarkPanel : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;
    engine::Camera* camera() const { return _camera.Get(); }
};

}  // namespace avatar
