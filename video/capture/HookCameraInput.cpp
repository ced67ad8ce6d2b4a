/*
 * Runs a CameraCapture once at the end of each engine frame. The constructor starts a routine on a
 * scene object of its own, and that routine calls CaptureFrame, which takes a target, renders,
 * commits and releases. Dispose destroys the scene object before the capture, because the routine
 * calls back into this input.
 */
#include "video/capture/HookCameraInput.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "video/capture/CameraCapture.h"

namespace video {

namespace {
// Holds only the input's address; the routine dies with the attachment, which Dispose (and the
// input's destruction) destroys first.
engine::Routine CaptureCR(std::function<void()> capture) {
    co_await engine::WaitForEndOfFrame{};
    for (;;) {
        capture();
        co_await engine::WaitForEndOfFrame{};
    }
}
}  // namespace

HookCameraInput::HookCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock,
                                 std::vector<engine::Camera*>& cameras)
    : _capture(std::make_unique<CameraCapture>(recorder, clock, cameras)) {
    engine::SceneObject* o = engine::SceneObject::Create("CameraInputAttachment");
    CameraInputAttachment* attachment = o->AddComponent<CameraInputAttachment>();
    _attachment = attachment;
    // The lambda keeps a raw this, which holds because the class can be neither copied nor moved.
    attachment->StartRoutine(CaptureCR([this] { CaptureFrame(); }));
}

// Inside this constructor the named parameter is an lvalue, so it selects the other overload; the
// sorting then happens in the caller's temporary.
HookCameraInput::HookCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock,
                                 std::vector<engine::Camera*>&& cameras)
    : HookCameraInput(recorder, clock, cameras) {}

HookCameraInput::~HookCameraInput() {
    if (engine::Engine::CurrentOrNull()) Dispose();
}

bool HookCameraInput::IsDisposed() const { return !_capture || _capture->IsDisposed(); }

void HookCameraInput::CaptureFrame() {
    if (IsDisposed()) return;
    engine::RenderTexture* target = _capture->GetFrameTexture();
    // A recorder with an empty frame size gives no target, and the frame is skipped.
    if (!target) return;
    _capture->RenderCameras(target, onPreRender);
    // A handler may have disposed the input.
    if (!IsDisposed()) _capture->Commit(target);
    engine::RenderTexture::ReleaseTemporary(target);
}

void HookCameraInput::Dispose() {
    if (CameraInputAttachment* attachment = _attachment.Get()) engine::Destroy(attachment->GetSceneObject());
    _attachment = nullptr;
    if (_capture) _capture->Dispose();
}

}  // namespace video
