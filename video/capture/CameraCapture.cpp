/*
 * Renders a list of cameras into one pooled texture and hands the pixels, with a timestamp, to a
 * recorder. A caller takes a target from GetFrameTexture, passes it to RenderCameras and then to
 * Commit, and releases it itself. Commit either queues an asynchronous readback or reads the
 * pixels at once; both ways end in Sink::Deliver, which copies the bytes into one reused buffer
 * and calls the recorder. The capture owns the sink and pending callbacks hold it weakly, so
 * Dispose cuts them off.
 */
#include "video/capture/CameraCapture.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/AsyncGPUReadback.h"
#include "engine/render/SystemInfo.h"

namespace video {

void CameraCapture::SortCameras(std::vector<engine::Camera*>& cameras) {
    // Exact depths, stable: a comparison that rounds depths to tenths would not be a strict
    // weak ordering (0 ~ 0.06 ~ 0.12 but 0 < 0.12) and could order cameras arbitrarily.
    std::stable_sort(cameras.begin(), cameras.end(), [](engine::Camera* a, engine::Camera* b) {
        // A null camera counts as depth 0: depths 5, null, -1 come out as -1, null, 5.
        const float da = a ? a->Depth() : 0.0f;
        const float db = b ? b->Depth() : 0.0f;
        return da < db;
    });
}

CameraCapture::CameraCapture(engine::IMediaRecorder& recorder, engine::IClock& clock,
                             std::vector<engine::Camera*>& cameras)
    : _clock(&clock), _sink(std::make_shared<Sink>()) {
    SortCameras(cameras);
    for (engine::Camera* c : cameras)
        if (c) _cameras.emplace_back(c);
    // The size is read once here; the target, the readback texture and the sink's buffer all
    // depend on it staying the same.
    const engine::Vector2Int size = recorder.FrameSize();
    _width = size.x;
    _height = size.y;
    // Commit picks its path by whether this texture exists, so it must stay null where
    // asynchronous readback is available.
    if (!engine::SystemInfo::SupportsAsyncGPUReadback() && _width > 0 && _height > 0)
        _readbackBuffer = std::make_shared<engine::Texture2D>(_width, _height, engine::TextureFormat::RGBA32, false);
    _sink->recorder = &recorder;
    // Negative sizes are clamped first, since they would turn into huge values as size_t. Four
    // bytes per pixel: 1280 x 720 gives 3,686,400.
    _sink->pixels.assign(size_t(_width > 0 ? _width : 0) * size_t(_height > 0 ? _height : 0) * 4, 0);
}

CameraCapture::~CameraCapture() { Dispose(); }

engine::RenderTexture* CameraCapture::GetFrameTexture() const {
    if (_width <= 0 || _height <= 0) return nullptr;
    return engine::RenderTexture::GetTemporary(_width, _height, 24, engine::TextureFormat::ARGB32);
}

void CameraCapture::RenderCameras(engine::RenderTexture* target,
                                  const engine::Delegate<void(engine::Camera&)>& beforeRender) {
    for (const engine::Ref<engine::Camera>& ref : _cameras) {
        engine::Camera* camera = ref.Get();
        if (!camera) continue;
        engine::RenderTexture* previous = camera->GetTargetTexture();
        camera->SetTargetTexture(target);
        // The target is already set at this point, so a handler sees the camera aimed at the
        // capture texture.
        if (beforeRender) beforeRender(*camera);
        // A handler may have destroyed the camera.
        if (ref.Get()) {
            camera->Render();
            camera->SetTargetTexture(previous);
        }
    }
}

void CameraCapture::Commit(engine::RenderTexture* target) { Commit(target, Timestamp()); }

void CameraCapture::Commit(engine::RenderTexture* target, int64_t timestamp) {
    if (!_sink || !target) return;
    if (!_readbackBuffer) {
        // The timestamp is captured by value, so a late readback still carries its own frame's
        // time.
        std::weak_ptr<Sink> weak = _sink;
        engine::AsyncGPUReadback::Request(target, 0, [weak, timestamp](engine::AsyncGPUReadbackRequest& request) {
            std::shared_ptr<Sink> sink = weak.lock();
            if (!sink || !sink->recorder) return;
            if (request.HasError()) {
                engine::Debug::LogError("Camera capture: a frame readback failed");
                return;
            }
            sink->Deliver(request.GetData(), timestamp);
        });
        return;
    }
    engine::RenderTexture* previous = engine::RenderTexture::Active();
    engine::RenderTexture::SetActive(target);
    _readbackBuffer->ReadPixels(engine::Rect(0, 0, static_cast<float>(_width), static_cast<float>(_height)), 0, 0, false);
    engine::RenderTexture::SetActive(previous);
    const std::vector<engine::Color32>& px = _readbackBuffer->Data();
    // The span only views the texture's data; Deliver copies it before returning.
    _sink->Deliver(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(px.data()), px.size() * 4), timestamp);
}

void CameraCapture::Sink::Deliver(std::span<const uint8_t> bytes, int64_t timestamp) {
    if (!recorder) return;
    if (bytes.size() != pixels.size()) {
        engine::Debug::LogError("Camera capture: a read-back frame of " + std::to_string(bytes.size()) +
                                " bytes does not fit the " + std::to_string(pixels.size()) + "-byte frame");
        return;
    }
    // With an empty frame size both sizes are 0 and pass the check above, so this stops a commit
    // without pixels.
    if (pixels.empty()) return;
    std::memcpy(pixels.data(), bytes.data(), bytes.size());
    recorder->CommitFrame(pixels, timestamp);
}

void CameraCapture::Dispose() {
    if (_sink) {
        // Clearing the recorder first makes Deliver a no-op even for a callback that has the sink
        // locked. A second Dispose finds everything already null or empty.
        _sink->recorder = nullptr;
        _sink->pixels.clear();
        _sink->pixels.shrink_to_fit();
    }
    _sink.reset();
    if (_readbackBuffer && engine::Engine::CurrentOrNull()) engine::Destroy(_readbackBuffer.get());
    _readbackBuffer.reset();
    _cameras.clear();
}

}  // namespace video
