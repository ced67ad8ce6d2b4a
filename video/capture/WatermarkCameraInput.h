#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/media/IClock.h"
#include "engine/media/IMediaRecorder.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace video {

class CameraCapture;

// Records what cameras see, like HookCameraInput but without the hook, stamping a watermark over
// every captured frame and leaving `frameSkip` frames out between two captured ones (frames 0,
// frameSkip + 1, ... of the engine frames since construction). The watermark is centred at
// (position.x, position.y) in normalised frame coordinates and is position.z frame heights tall,
// with its own aspect ratio. Runs on a scene object named "WatermarkCameraInputAttachment".
// Recorder and clock are not owned. Main thread.
class WatermarkCameraInput {
public:
    class WatermarkCameraInputAttachment : public engine::Component {};

    static constexpr const char* BlitShaderName = "Hidden/Recording/BlitCopyDiscard";

    // Frames left out between two captured frames.
    int frameSkip = 0;

    WatermarkCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock,
                         std::shared_ptr<engine::Texture> watermark, const engine::Vector3& position,
                         std::vector<engine::Camera*>& cameras);
    WatermarkCameraInput(engine::IMediaRecorder& recorder, engine::IClock& clock,
                         std::shared_ptr<engine::Texture> watermark, const engine::Vector3& position,
                         std::vector<engine::Camera*>&& cameras);
    ~WatermarkCameraInput();
    WatermarkCameraInput(const WatermarkCameraInput&) = delete;
    WatermarkCameraInput& operator=(const WatermarkCameraInput&) = delete;

    // The blit material's "_Scale" for a frame and watermark of these sizes at (x, y, scale):
    // (g / s, 1 / s, -g (x - 0.5) / s, -(y - 0.5) / s) with g = frame aspect / watermark aspect.
    static engine::Vector4 WatermarkScale(engine::Vector2Int frameSize, engine::Vector2Int watermarkSize,
                                          const engine::Vector3& position);

    const std::shared_ptr<engine::Material>& BlitMaterial() const { return _blitMaterial; }
    // Engine frames the capture routine has seen.
    int FrameCount() const { return _frameCount; }

    // Ends the capture; readbacks still in flight commit nothing. Harmless twice.
    void Dispose();
    bool IsDisposed() const;

private:
    void CaptureFrame();

    std::unique_ptr<CameraCapture> _capture;
    std::shared_ptr<engine::Texture> _watermark;
    engine::Ref<WatermarkCameraInputAttachment> _attachment;
    std::shared_ptr<engine::Material> _blitMaterial;
    int _frameCount = 0;
};

}  // namespace video
