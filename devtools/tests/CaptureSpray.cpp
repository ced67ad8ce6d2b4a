/*
 * Steps a particle effect through time and saves a PNG of the camera's view at each step. Each
 * frame renders, writes the image, then moves the effect on for the next one, so the first image
 * shows the effect at the time it already had.
 */
#include "devtools/tests/CaptureSpray.h"

#include <string>

#include "core/ColorExtension.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtil.h"

namespace devtools {

void CaptureSpray::WhenStarted() { cam = GetSceneObject()->GetComponent<engine::Camera>(); }

void CaptureSpray::EachFrame() {
    if (!Go) return;
    engine::Camera* camera = cam.Get();
    engine::ParticleSystem* effect = ps.Get();
    if (!camera || !effect || !rt) {
        // Nothing to capture: stop instead of failing every frame.
        engine::Debug::LogError("CaptureSpray needs its camera, particle system and render texture");
        Go = false;
        return;
    }
    camera->Render();
    auto image = core::ColorExtension::RenderTexture2D(rt.get(), engine::TextureFormat::RGBA32);
    const std::string path = "spray/" + std::to_string(frame) + ".png";
    auto png = image ? engine::EncodePng(*image) : std::vector<uint8_t>{};
    // A failed write (no "spray" folder) ends the run: the numbering would get a gap otherwise.
    if (png.empty() || !engine::File::WriteAllBytes(path, png)) {
        engine::Debug::LogError("CaptureSpray could not write " + path);
        Go = false;
        return;
    }
    ++frame;
    // Time comes from the frame number, not from a running sum, so rounding doesn't build up. With
    // a duration of 0.05 s, image 1 is followed by 2/30 = 0.067 s, which ends the run.
    const float time = static_cast<float>(frame) * kFrameTime;
    effect->SetTime(time);
    if (time > effect->Duration()) Go = false;
}

}  // namespace devtools
