#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"

namespace engine {

// Renders the screen on demand. Cameras without a target texture draw only here (a headless
// screen keeps no pixels between frames): the screen is cleared to opaque black, every enabled
// screen camera renders into its pixel rect in increasing depth (a stable sort, equal depths
// keep their enabling order), then the screen-space overlay canvases (and camera-space ones
// without a camera) are drawn by sorting order.
class Screenshot {
public:
    // The screen as an RGBA32 texture of Screen::Width() x Screen::Height(), row 0 at the bottom.
    static std::shared_ptr<Texture2D> CaptureTexture();
    // Renders the screen and writes it as a PNG file (folders made as needed). False, with an
    // error logged, when it cannot be written.
    static bool Capture(const std::string& path);
};

}  // namespace engine
