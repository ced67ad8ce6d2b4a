#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/media/IClock.h"
#include "engine/media/IMediaRecorder.h"

namespace engine {

class Camera;
class Engine;

// Records what cameras see: at the end of every engine frame (Render phase, after the frame's own
// rendering) it renders the cameras, lowest depth first (equal depths keep the given order), into
// a temporary render texture of the recorder's frame size and commits the pixels (engine row
// order) with the clock's timestamp, read after rendering. Each camera's own target texture is
// the same afterwards as before. A destroyed camera is skipped; with none left nothing is
// committed.
//
// Recorder and clock are not owned and must outlive the input or its `Dispose`. Disposal (or
// destruction) stops the commits at once; the recorder is neither finished nor disposed.
// Main thread only.
class CameraInput {
public:
    CameraInput(IMediaRecorder& recorder, IClock& clock, std::vector<Camera*> cameras);
    CameraInput(IMediaRecorder& recorder, IClock& clock, Camera* camera);
    ~CameraInput();
    CameraInput(const CameraInput&) = delete;
    CameraInput& operator=(const CameraInput&) = delete;

    // Frames left out between two captured frames (0: every frame).
    int FrameSkip() const { return _frameSkip; }
    void SetFrameSkip(int skip) { _frameSkip = skip < 0 ? 0 : skip; }
    // Frames committed so far.
    long long CommittedFrames() const { return _committed; }
    bool IsDisposed() const { return _hook == 0; }
    void Dispose();

private:
    void Capture();

    IMediaRecorder* _recorder;
    IClock* _clock;
    std::vector<Ref<Camera>> _cameras;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
    int _frameSkip = 0;
    long long _seen = 0;
    long long _committed = 0;
    int _hook = 0;
    Engine* _engine = nullptr;
};

}  // namespace engine
