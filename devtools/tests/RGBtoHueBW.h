#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class CanvasScaler;
class RawImage;
}  // namespace engine

namespace devtools {

// Renders the camera's view of the raw image's texture once, at the texture's size, and saves
// it as a PNG file in the folder "RGBtoHueBW" (relative to the working directory).
class RGBtoHueBW : public engine::Component {
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::CanvasScaler> canvasScaler;  // of the canvas that shows the image
    engine::Ref<engine::RawImage> rawImage;
    std::string outputFilename;  // empty: the texture's name

    static constexpr const char* kFolder = "RGBtoHueBW";

    // Called by hand.
    void RenderTexture();
    // The path an output name is saved under: ".png" appended unless it ends so, in any case.
    static std::string OutputPath(const std::string& name);
};

}  // namespace devtools
