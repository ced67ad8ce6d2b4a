#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/media/IClock.h"
#include "engine/media/IMediaRecorder.h"
#include "engine/render/Camera.h"

namespace video {

class CameraCapture;

// Records what cameras see: at the end of every engine frame it renders the cameras (lowest depth
// first) into a temporary texture of the recorder's frame size, raising `onPreRender` for each
// camera just before it renders, and commits the pixels with the clock's time read after the
// renders. A camera's own target texture is the same after every captured frame as before.
//
// The recorder and the clock are not owned and must outlive the input or its Dispose; the owner
// disposes the input first, then finishes the recorder. The capture runs on a scene object named
// "CameraInputAttachment". Main thread.
class HookCameraInput {
public:
    class CameraInputAttachment : public engine::Component {};

    // Sorts the caller's cameras in place and starts capturing at once (the first frame is the
    // one at the end of the current engine frame).
    HookCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock, std::vector<engine::Camera*>& cameras);
    HookCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock, std::vector<engine::Camera*>&& cameras);
    ~HookCameraInput();
    HookCameraInput(const HookCameraInput&) = delete;
    HookCameraInput& operator=(const HookCameraInput&) = delete;

    // Raised with each camera about to render a captured frame.
    engine::Delegate<void(engine::Camera&)> onPreRender;

    // Ends the capture; readbacks still in flight commit nothing. Harmless twice.
    void Dispose();
    bool IsDisposed() const;

private:
    void CaptureFrame();

    std::unique_ptr<CameraCapture> _capture;
    engine::Ref<CameraInputAttachment> _attachment;
};

}  // namespace video
