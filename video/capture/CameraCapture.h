#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/media/IClock.h"
#include "engine/media/IMediaRecorder.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace video {

// What the camera capture inputs share: the cameras in render order, a frame-sized temporary
// target they render into, and the hand-over of its pixels to the recorder, by asynchronous
// readback where the device has it, else by a synchronous read into a CPU texture.
//
// Readbacks still in flight when the capture is disposed commit nothing: they hold only the
// shared sink, which disposal empties. Main thread.
class CameraCapture {
public:
    // Sorts `cameras` in place by exact depth, lowest first; equal depths keep their order.
    static void SortCameras(std::vector<engine::Camera*>& cameras);

    CameraCapture(engine::IMediaRecorder& recorder, engine::IClock& clock, std::vector<engine::Camera*>& cameras);
    ~CameraCapture();
    CameraCapture(const CameraCapture&) = delete;
    CameraCapture& operator=(const CameraCapture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsDisposed() const { return _sink == nullptr; }
    // The CPU texture of the synchronous path; null on devices with asynchronous readback.
    engine::Texture2D* ReadbackBuffer() const { return _readbackBuffer.get(); }

    // A temporary target of the frame size (24-bit depth), from the engine's pool.
    engine::RenderTexture* GetFrameTexture() const;
    // Renders every live camera once into `target`, raising `beforeRender` for each just before
    // it renders; each camera's own target is restored afterwards.
    void RenderCameras(engine::RenderTexture* target, const engine::Delegate<void(engine::Camera&)>& beforeRender);
    // Reads the clock (after rendering) and hands `target`'s pixels with that timestamp to the
    // recorder, now or when the readback arrives.
    void Commit(engine::RenderTexture* target);
    // Reads the clock; the timestamp for a frame just rendered.
    int64_t Timestamp() { return _clock ? _clock->Timestamp() : 0; }
    void Commit(engine::RenderTexture* target, int64_t timestamp);

    // Stops every later commit, frees the readback texture and the pixel buffer.
    void Dispose();

private:
    struct Sink {
        engine::IMediaRecorder* recorder = nullptr;
        std::vector<uint8_t> pixels;
        void Deliver(std::span<const uint8_t> bytes, int64_t timestamp);
    };

    engine::IClock* _clock;
    std::vector<engine::Ref<engine::Camera>> _cameras;
    int _width = 0;
    int _height = 0;
    std::shared_ptr<engine::Texture2D> _readbackBuffer;
    std::shared_ptr<Sink> _sink;
};

}  // namespace video
