#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Texture2D.h"
#include "video/frames/Frame.h"

namespace video {

// Shows a sequence of frames on a texture, one frame per engine frame, once or looping. The
// frames' timestamps are not used. The player owns its texture and a small scene object named
// "FramePlayerAttachment" that runs the playback; the frame pool is only read. Main thread.
class FramePlayer {
public:
    // Runs the playback routine; no behaviour of its own.
    class FramePlayerAttachment : public engine::Component {};

    FramePlayer(int frameWidth, int frameHeight, FrameSequence framePool);
    FramePlayer(int frameWidth, int frameHeight, std::shared_ptr<const std::vector<Frame>> framePool);
    ~FramePlayer();
    FramePlayer(const FramePlayer&) = delete;
    FramePlayer& operator=(const FramePlayer&) = delete;

    // While a playback routine runs.
    bool Playing() const;
    // RGBA32, no mip chain, of the frame size; null after Dispose.
    const std::shared_ptr<engine::Texture2D>& FrameTexture() const { return _texture; }

    // Stops a running playback and starts anew from the first frame, which shows at once. The
    // last and first frames of a loop follow on consecutive engine frames. A loop over a pool
    // that yields nothing ends the playback. A frame of the wrong size is logged and skipped.
    void Play(bool loop);
    // Harmless when nothing plays or the attachment is gone.
    void Stop();
    // Stop, then destroys the texture and the attachment object.
    void Dispose();

private:
    std::shared_ptr<engine::Texture2D> _texture;
    FrameSequence _framePool;
    engine::Ref<FramePlayerAttachment> _attachment;
    engine::RoutineHandle _playback;
};

}  // namespace video
