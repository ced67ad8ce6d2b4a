#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/media/IClock.h"
#include "engine/media/IMediaRecorder.h"
#include "engine/render/WebCamTexture.h"

namespace video {

// Hands the device camera's picture to a media recorder once per engine frame, whether or not
// the camera delivered a new picture since the last one (a frame recorder's frame skip thins
// them). The first commit is one engine frame after construction. Recorder, clock and camera
// texture are not owned; the recorder and clock must outlive the input or its Dispose. Runs on a
// scene object named "WebCamTextureInputAttachment". Main thread.
class WebCamTextureInput {
public:
    class WebCamTextureInputAttachment : public engine::Component {};

    WebCamTextureInput(engine::IMediaRecorder& recorder, engine::IClock& clock, engine::WebCamTexture& webCamTexture);
    ~WebCamTextureInput();
    WebCamTextureInput(const WebCamTextureInput&) = delete;
    WebCamTextureInput& operator=(const WebCamTextureInput&) = delete;

    // Ends the capture; the recorder is neither finished nor disposed. Harmless twice.
    void Dispose();
    bool IsDisposed() const { return !_attachment; }

private:
    void CaptureFrame();

    engine::IMediaRecorder* _recorder;
    engine::IClock* _clock;
    engine::Ref<engine::WebCamTexture> _webCamTexture;
    std::vector<engine::Color32> _pixelBuffer;
    engine::Ref<WebCamTextureInputAttachment> _attachment;
};

}  // namespace video
