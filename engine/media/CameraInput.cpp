/*
 * Films through a Render-phase hook: the constructor fixes the camera order and frame size and
 * allocates one byte buffer, then Capture draws the cameras into a temporary texture, copies it
 * into that buffer and commits it. A zero hook marks the input as inactive, whether it was
 * disposed or never got a usable frame size.
 */
#include "engine/media/CameraInput.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

static_assert(sizeof(Color32) == 4, "render texture pixels are copied as RGBA bytes");

CameraInput::CameraInput(IMediaRecorder& recorder, IClock& clock, Camera* camera)
    : CameraInput(recorder, clock, std::vector<Camera*>{camera}) {}

CameraInput::CameraInput(IMediaRecorder& recorder, IClock& clock, std::vector<Camera*> cameras)
    : _recorder(&recorder), _clock(&clock) {
    // Nulls must go first, because the sort below dereferences its elements.
    std::erase(cameras, nullptr);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (Camera* c : cameras) _cameras.emplace_back(c);
    const Vector2Int size = recorder.FrameSize();
    if (size.x <= 0 || size.y <= 0) {
        Debug::LogError("CameraInput: the recorder has no frame size; nothing will be recorded");
        return;
    }
    _width = size.x;
    _height = size.y;
    _pixels.assign(static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4, 0);
    _engine = &Engine::Current();
    _hook = _engine->AddPhaseHook(FramePhase::Render, [this] { Capture(); });
}

CameraInput::~CameraInput() {
    Dispose();
}

void CameraInput::Dispose() {
    // An input outliving its engine has nothing left to unhook.
    if (_hook && Engine::CurrentOrNull() == _engine) _engine->RemovePhaseHook(_hook);
    // Zero makes a second Dispose skip the unhooking and is what IsDisposed tests.
    _hook = 0;
    _engine = nullptr;
    _pixels.clear();
    _pixels.shrink_to_fit();
}

void CameraInput::Capture() {
    // With a skip of 2 the divisor is 3, so calls 0, 3 and 6 capture. The count also advances on
    // skipped calls, and the widening keeps the largest int skip from overflowing.
    if (_seen++ % (static_cast<long long>(_frameSkip) + 1) != 0) return;
    std::vector<Camera*> cameras;
    for (auto& ref : _cameras)
        if (Camera* c = ref.Get()) cameras.push_back(c);
    if (cameras.empty()) return;

    RenderTexture* target = RenderTexture::GetTemporary(_width, _height, 24);
    for (Camera* camera : cameras) {
        RenderTexture* previous = camera->GetTargetTexture();
        camera->SetTargetTexture(target);
        camera->Render();
        camera->SetTargetTexture(previous);
    }
    const int64_t timestamp = _clock->Timestamp();
    const auto& data = target->MutableData();
    // The texture counts pixels and the buffer counts bytes, hence the factor 4; the check keeps
    // the copy within both.
    if (data.size() * 4 == _pixels.size()) {
        std::memcpy(_pixels.data(), data.data(), _pixels.size());
        RenderTexture::ReleaseTemporary(target);
        _recorder->CommitFrame(_pixels, timestamp);
        ++_committed;
        return;
    }
    RenderTexture::ReleaseTemporary(target);
    Debug::LogError("CameraInput: the render target does not have the frame size");
}

}  // namespace engine
