/*
 * Renders a camera into an off-screen target the size of the shown texture, reads the picture back
 * and writes it as a PNG. Missing references or a failed save end in an error log.
 */
#include "devtools/tests/RGBtoHueBW.h"

#include <memory>

#include "core/ColorExtension.h"
#include "engine/compat/TextCasing.h"
#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"

namespace devtools {

std::string RGBtoHueBW::OutputPath(const std::string& name) {
    std::string path = std::string(kFolder) + "/" + name;
    const std::string lower = engine::compat::ToLowerInvariant(path);
    // Only the lowered copy is compared, so "shot.PNG" keeps its spelling, while "shot" becomes
    // "RGBtoHueBW/shot.png".
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".png") != 0) path += ".png";
    return path;
}

void RGBtoHueBW::RenderTexture() {
    engine::Camera* cam = camera.Get();
    engine::RawImage* image = rawImage.Get();
    auto source = image ? image->GetTexture() : nullptr;
    if (!cam || !source) {
        engine::Debug::LogError("RGBtoHueBW needs its camera and an image with a texture");
        return;
    }
    const int width = source->Width();
    const int height = source->Height();
    auto target = std::make_shared<engine::RenderTexture>(width, height, 16, engine::TextureFormat::RGBA32);
    // Matches the canvas's reference size to the target's pixels; this setting isn't put back
    // afterwards.
    if (engine::CanvasScaler* scaler = canvasScaler.Get())
        scaler->SetReferenceResolution({static_cast<float>(width), static_cast<float>(height)});

    cam->SetTargetTexture(target.get());
    cam->Render();
    auto shot = core::ColorExtension::RenderTexture2D(target.get(), engine::TextureFormat::RGBA32);
    // The camera holds a raw pointer to the target, so it must be detached before the target is
    // released.
    cam->SetTargetTexture(nullptr);
    target->Release();
    target.reset();

    const std::string path = OutputPath(outputFilename.empty() ? source->Name() + ".png" : outputFilename);
    auto png = shot ? engine::EncodePng(*shot) : std::vector<uint8_t>{};
    // The checks run in order: nothing is created on disk without encoded data, and the folder is
    // made before the file is written.
    if (png.empty() || !engine::File::CreateDirectory(kFolder) || !engine::File::WriteAllBytes(path, png)) {
        engine::Debug::LogError("RGBtoHueBW could not save " + path);
        return;
    }
    engine::Debug::Log("File saved to: " + path);
}

}  // namespace devtools
