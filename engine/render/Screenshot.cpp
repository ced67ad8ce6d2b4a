/*
 * Renders the screen into a temporary RenderTexture and returns its pixels as a new texture, which
 * the file writer then encodes as PNG. Cameras find that texture through the shared screen capture
 * target, which is set just before they render and cleared right after. The overlay canvases come
 * last and get the same pixels through a raster target of their own. Failures show up as a null
 * texture or false.
 */
#include "engine/render/Screenshot.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/image/ImageCodec.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneDraw.h"
#include "engine/services/FileUtil.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::shared_ptr<Texture2D> Screenshot::CaptureTexture() {
    if (!Engine::CurrentOrNull()) {
        Debug::LogError("Screenshot needs a running engine");
        return nullptr;
    }
    int w = Screen::Width(), h = Screen::Height();
    if (w <= 0 || h <= 0 || w > kMaxTextureSize || h > kMaxTextureSize) {
        Debug::LogError("Screenshot: the screen size is invalid");
        return nullptr;
    }
    // The target is set only while the cameras below render, so finding one here means this call
    // came from inside such a render. Going on would replace the outer capture's target and then
    // clear it.
    if (detail::ScreenCaptureTarget()) {
        Debug::LogError("Screenshot: already rendering the screen");
        return nullptr;
    }
    Canvas::ForceUpdateCanvases();
    auto screen = std::make_shared<RenderTexture>(w, h, 24);
    screen->SetName("Screen");
    screen->Fill(Color32(0, 0, 0, 255));
    detail::SetScreenCaptureTarget(screen.get());
    std::vector<Camera*> cameras;
    for (Camera* c : Camera::AllCameras())
        if (!c->GetTargetTexture()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    // Each camera is tested again when its turn comes, because rendering an earlier one may have
    // destroyed it, disabled it or given it a target texture.
    std::vector<Ref<Camera>> refs(cameras.begin(), cameras.end());
    for (auto& ref : refs)
        if (ref && ref->IsActiveAndEnabled() && !ref->GetTargetTexture()) ref->Render();
    detail::SetScreenCaptureTarget(nullptr);
    detail::RasterTarget t;
    t.pixels = &screen->MutableData();
    t.width = w;
    t.height = h;
    t.viewport = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    t.x1 = w;
    t.y1 = h;
    detail::PaintCanvases(nullptr, t);
    auto out = Texture2D::Create(w, h, TextureFormat::RGBA32);
    out->SetName("Screenshot");
    out->MutableData() = screen->Data();
    // The screen is opaque: what the drawing left see-through shows black behind it.
    for (Color32& c : out->MutableData()) c.a = 255;
    return out;
}

bool Screenshot::Capture(const std::string& path) {
    std::shared_ptr<Texture2D> image = CaptureTexture();
    if (!image) return false;
    std::vector<uint8_t> png = EncodePng(*image);
    if (png.empty()) return false;
    // The folder error is not looked at: a folder that could not be made shows up as a failed
    // write below. A bare file name has an empty parent, so no folder is made for it.
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (!File::WriteAllBytes(path, png)) {
        Debug::LogError("Screenshot: could not write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace engine
