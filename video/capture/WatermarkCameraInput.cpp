/*
 * Drives a CameraCapture from an end-of-frame routine and lays a watermark over its picture before
 * committing it. The constructor builds the capture, works out the blit material's scale once and
 * starts the routine on its own scene object. Each captured frame then goes through two temporary
 * textures, one for the cameras' picture and one for the stamped copy. Dispose removes the scene
 * object first and the capture after it.
 */
#include "video/capture/WatermarkCameraInput.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Graphics.h"
#include "video/capture/CameraCapture.h"

namespace video {

namespace {
// The callback is a by-value parameter, so it lives in the coroutine's own state. The loop has no
// exit of its own and ends with the object it runs on.
engine::Routine CaptureCR(std::function<void()> capture) {
    co_await engine::WaitForEndOfFrame{};
    for (;;) {
        capture();
        co_await engine::WaitForEndOfFrame{};
    }
}
}  // namespace

engine::Vector4 WatermarkCameraInput::WatermarkScale(engine::Vector2Int frameSize, engine::Vector2Int watermarkSize,
                                                     const engine::Vector3& position) {
    const float s = position.z;
    // Each of these values ends up in a divisor below, so a zero would give infinities or NaN.
    if (frameSize.x <= 0 || frameSize.y <= 0 || watermarkSize.x <= 0 || watermarkSize.y <= 0 || s == 0) {
        // Nothing sensible to map: a scale that puts every frame pixel outside the watermark.
        return engine::Vector4(1, 1, 2, 2);
    }
    const float frameAspect = static_cast<float>(frameSize.x) / static_cast<float>(frameSize.y);
    const float markAspect = static_cast<float>(watermarkSize.x) / static_cast<float>(watermarkSize.y);
    // A 1000x1000 frame and a 200x100 mark at (0.75, 0.5, 0.25) give g = 1 / 2 = 0.5 and the
    // result (2, 4, -0.5, 0). The mark then spans 1/2 of the width and 1/4 of the height, 500 by
    // 250 pixels, which is still 2:1.
    const float g = frameAspect / markAspect;
    return engine::Vector4(g / s, 1 / s, -g * (position.x - 0.5f) / s, -(position.y - 0.5f) / s);
}

WatermarkCameraInput::WatermarkCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock,
                                           std::shared_ptr<engine::Texture> watermark,
                                           const engine::Vector3& position, std::vector<engine::Camera*>& cameras)
    : _capture(std::make_unique<CameraCapture>(recorder, clock, cameras)), _watermark(std::move(watermark)) {
    engine::SceneObject* o = engine::SceneObject::Create("WatermarkCameraInputAttachment");
    WatermarkCameraInputAttachment* attachment = o->AddComponent<WatermarkCameraInputAttachment>();
    _attachment = attachment;
    _blitMaterial = std::make_shared<engine::Material>(std::string(BlitShaderName));
    // Without a watermark the size is 0x0, which selects the fallback scale; CaptureFrame then
    // leaves out the second blit.
    const engine::Vector2Int markSize =
        _watermark ? engine::Vector2Int(_watermark->Width(), _watermark->Height()) : engine::Vector2Int(0, 0);
    _blitMaterial->SetVector("_Scale",
                             WatermarkScale(engine::Vector2Int(_capture->Width(), _capture->Height()), markSize, position));
    attachment->StartRoutine(CaptureCR([this] { CaptureFrame(); }));
}

WatermarkCameraInput::WatermarkCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock,
                                           std::shared_ptr<engine::Texture> watermark,
                                           const engine::Vector3& position, std::vector<engine::Camera*>&& cameras)
    : WatermarkCameraInput(recorder, clock, std::move(watermark), position, cameras) {}

WatermarkCameraInput::~WatermarkCameraInput() {
    if (engine::Engine::CurrentOrNull()) Dispose();
}

bool WatermarkCameraInput::IsDisposed() const { return !_capture || _capture->IsDisposed(); }

void WatermarkCameraInput::CaptureFrame() {
    if (IsDisposed()) return;
    // Counted before the skip test, so skipped frames count too. With frameSkip 2, frames 0, 3 and
    // 6 pass; a negative skip acts as 0.
    const int n = _frameCount++;
    const int skip = frameSkip < 0 ? 0 : frameSkip;
    if (n % (skip + 1) != 0) return;
    engine::RenderTexture* rendered = _capture->GetFrameTexture();
    if (!rendered) return;
    _capture->RenderCameras(rendered, {});
    const int64_t timestamp = _capture->Timestamp();
    engine::RenderTexture* stamped = _capture->GetFrameTexture();
    // The plain copy has to come first: it fills the whole target and would wipe out a mark drawn
    // before it.
    engine::Graphics::Blit(rendered, stamped);
    if (_watermark) engine::Graphics::Blit(_watermark.get(), stamped, _blitMaterial.get());
    _capture->Commit(stamped, timestamp);
    engine::RenderTexture::ReleaseTemporary(stamped);
    engine::RenderTexture::ReleaseTemporary(rendered);
}

void WatermarkCameraInput::Dispose() {
    if (WatermarkCameraInputAttachment* attachment = _attachment.Get()) engine::Destroy(attachment->GetSceneObject());
    _attachment = nullptr;
    if (_capture) _capture->Dispose();
}

}  // namespace video
