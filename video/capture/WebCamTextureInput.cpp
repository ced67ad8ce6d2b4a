/*
 * Polls a camera texture from a next-frame routine and passes its pixels to a recorder as raw
 * bytes. One member buffer is refilled for each commit, so the bytes handed over last only until
 * the next capture. Dispose clears the recorder pointer, which also serves CaptureFrame as its
 * stop signal.
 */
#include "video/capture/WebCamTextureInput.h"

#include <functional>
#include <span>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace video {

namespace {
engine::Routine CaptureCR(std::function<void()> capture) {
    co_await engine::NextFrame{};
    for (;;) {
        capture();
        co_await engine::NextFrame{};
    }
}
}  // namespace

WebCamTextureInput::WebCamTextureInput(engine::IMediaRecorder& recorder, engine::IClock& clock,
                                       engine::WebCamTexture& webCamTexture)
    : _recorder(&recorder), _clock(&clock), _webCamTexture(&webCamTexture) {
    webCamTexture.GetPixels32(_pixelBuffer);
    engine::SceneObject* o = engine::SceneObject::Create("WebCamTextureInputAttachment");
    WebCamTextureInputAttachment* attachment = o->AddComponent<WebCamTextureInputAttachment>();
    _attachment = attachment;
    // The lambda holds a bare this. The class cannot be copied, so the address stays valid until
    // destruction.
    attachment->StartRoutine(CaptureCR([this] { CaptureFrame(); }));
}

WebCamTextureInput::~WebCamTextureInput() {
    if (engine::Engine::CurrentOrNull()) Dispose();
}

void WebCamTextureInput::CaptureFrame() {
    engine::WebCamTexture* texture = _webCamTexture.Get();
    if (!texture || !_recorder) return;
    texture->GetPixels32(_pixelBuffer);
    // The span is a view of the buffer, counted in bytes: 640x480 pixels at 4 bytes each make
    // 1,228,800.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(_pixelBuffer.data()),
                                         _pixelBuffer.size() * sizeof(engine::Color32));
    _recorder->CommitFrame(bytes, _clock->Timestamp());
}

void WebCamTextureInput::Dispose() {
    if (WebCamTextureInputAttachment* attachment = _attachment.Get()) engine::Destroy(attachment->GetSceneObject());
    _attachment = nullptr;
    _recorder = nullptr;
}

}  // namespace video
